#pragma once
// The syntax tree the parser builds and the compiler turns into executable nodes.
//
// Layout of the children per kind (Empty marks an absent part):
//   Program     declarations..., main Block or Empty
//   ConstDecl   name; [type, value]
//   VarDecl     names; [type, initial value]
//   TypeDecl    name; [type]
//   Routine     name, flag = function; [Params, result type, Decls, body Block or Empty (forward)]
//   ParamGroup  names, op = Var/Const/Out or Ident (by value); [type or Empty, default or Empty]
//   TypeName    name.   ArrayType [element type, Subrange...] (no Subrange: dynamic).   SetType [type]
//   Subrange    [low, high]
//   Block       statements.   Assign [target, value].   CallStmt [expression]
//   If          [condition, then, else]
//   Case        [selector, CaseBranch..., else Block or Empty]; CaseBranch [Labels, statement]
//   For         flag = downto; [variable, from, to, body]
//   While       [condition, body].   Repeat [Block, condition].   With [objects..., body]
//   TryExcept   [body Block, Handlers, catch-all Block or Empty]; Handler name = variable, names[0] = class
//   TryFinally  [body Block, finally Block].   Raise [exception or Empty]
//   Member      name; [object].   Index [base, indices...].   Call [callee, arguments...]
//   Unary/Binary op; [operands].   SetCtor [elements or Range...].   Range [low, high]

#include "platform/script/Lexer.h"
#include "platform/script/Value.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace script {

enum class N {
    Program, ConstDecl, VarDecl, TypeDecl, Routine, Params, ParamGroup, Decls, TypeName, ArrayType, SetType, Subrange,
    Block, Assign, CallStmt, If, Case, CaseBranch, Labels, For, While, Repeat, With, TryExcept, Handlers, Handler,
    TryFinally, Raise, Empty,
    IntLit, FloatLit, StrLit, Nil, Ident, Member, Index, Call, Unary, Binary, SetCtor, Range
};

struct Node {
    N kind = N::Empty;
    int line = 0;
    int column = 0;
    QString name;
    QStringList names;
    Tok op = Tok::End;
    Value value;
    bool flag = false;
    std::vector<std::unique_ptr<Node>> kids;

    Node *kid(size_t i) const { return kids[i].get(); }
    bool isEmpty() const { return kind == N::Empty; }
};

using NodeP = std::unique_ptr<Node>;

} // namespace script
