#include "platform/script/Parser.h"

#include "platform/script/Errors.h"

namespace script {

namespace {

constexpr int maxNesting = 200; // deeper nesting is surely a broken or hostile script

class Parser {
public:
    Parser(const QString &source, const QString &name) : name_(name), toks_(tokenize(source, name)) {}

    NodeP program()
    {
        auto prog = make(N::Program);
        if (accept(Tok::Program)) {
            expectIdent();
            expect(Tok::Semicolon);
        }
        if (accept(Tok::Uses)) {
            do
                expectIdent();
            while (accept(Tok::Comma));
            expect(Tok::Semicolon);
        }
        declarations(prog.get(), true);
        if (peek() == Tok::Begin) {
            prog->kids.push_back(block());
            accept(Tok::Dot);
        } else {
            prog->kids.push_back(make(N::Empty));
        }
        if (peek() != Tok::End)
            unexpected(QStringLiteral("'begin'"));
        return prog;
    }

    NodeP expressionOnly()
    {
        auto e = expression();
        if (peek() != Tok::End)
            unexpected(tokenName(Tok::End));
        return e;
    }

    NodeP heading()
    {
        if (peek() == Tok::Property) {
            auto r = make(N::Routine);
            next();
            r->op = Tok::Property;
            r->name = expectIdent();
            auto params = make(N::Params);
            if (accept(Tok::LBracket)) {
                paramGroups(params.get(), Tok::RBracket);
                expect(Tok::RBracket);
            }
            r->kids.push_back(std::move(params));
            expect(Tok::Colon);
            r->kids.push_back(typeSpec());
            if (accept(Tok::Semicolon) && peek() == Tok::Ident && cur().lower == QLatin1String("default")) {
                next();
                r->names << QStringLiteral("default");
            }
            accept(Tok::Semicolon);
            if (peek() != Tok::End)
                unexpected(tokenName(Tok::End));
            return r;
        }
        auto r = routineHeading();
        accept(Tok::Semicolon);
        if (peek() != Tok::End)
            unexpected(tokenName(Tok::End));
        return r;
    }

private:
    // --- token access
    const Token &cur() const { return toks_[pos_]; }
    Tok peek(size_t ahead = 0) const { return toks_[std::min(pos_ + ahead, toks_.size() - 1)].type; }
    void next() { if (pos_ + 1 < toks_.size()) ++pos_; }
    bool accept(Tok t)
    {
        if (peek() != t)
            return false;
        next();
        return true;
    }
    [[noreturn]] void fail(const QString &msg) { throw CompileError(name_, cur().line, cur().column, msg); }
    [[noreturn]] void unexpected(const QString &expected)
    {
        QString found = tokenName(cur().type);
        if (cur().type == Tok::Ident)
            found = QLatin1Char('\'') + cur().text + QLatin1Char('\'');
        fail(QStringLiteral("%1 erwartet, aber %2 gefunden").arg(expected, found));
    }
    void expect(Tok t)
    {
        if (!accept(t))
            unexpected(tokenName(t));
    }
    QString expectIdent()
    {
        if (peek() != Tok::Ident)
            unexpected(tokenName(Tok::Ident));
        QString s = cur().text;
        next();
        return s;
    }
    NodeP make(N kind) const
    {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->line = cur().line;
        n->column = cur().column;
        return n;
    }

    struct Depth {
        explicit Depth(Parser &p) : p(p)
        {
            if (++p.depth_ > maxNesting)
                p.fail(QStringLiteral("Zu tief verschachtelt"));
        }
        ~Depth() { --p.depth_; }
        Parser &p;
    };

    // --- declarations
    void declarations(Node *into, bool topLevel)
    {
        for (;;) {
            switch (peek()) {
            case Tok::Const:
                next();
                do
                    into->kids.push_back(constDecl());
                while (peek() == Tok::Ident);
                break;
            case Tok::Var:
                next();
                do
                    into->kids.push_back(varDecl());
                while (peek() == Tok::Ident);
                break;
            case Tok::Type:
                next();
                do
                    into->kids.push_back(typeDecl());
                while (peek() == Tok::Ident);
                break;
            case Tok::Procedure:
            case Tok::Function:
                if (!topLevel)
                    fail(QStringLiteral("Verschachtelte Prozeduren werden nicht unterstützt"));
                into->kids.push_back(routine());
                break;
            default:
                return;
            }
        }
    }

    NodeP constDecl()
    {
        auto d = make(N::ConstDecl);
        d->name = expectIdent();
        if (accept(Tok::Colon))
            d->kids.push_back(typeSpec());
        else
            d->kids.push_back(make(N::Empty));
        expect(Tok::Eq);
        d->kids.push_back(expression());
        expect(Tok::Semicolon);
        return d;
    }

    NodeP varDecl()
    {
        auto d = make(N::VarDecl);
        do
            d->names << expectIdent();
        while (accept(Tok::Comma));
        expect(Tok::Colon);
        d->kids.push_back(typeSpec());
        if (accept(Tok::Eq))
            d->kids.push_back(expression());
        else
            d->kids.push_back(make(N::Empty));
        expect(Tok::Semicolon);
        return d;
    }

    NodeP typeDecl()
    {
        auto d = make(N::TypeDecl);
        d->name = expectIdent();
        expect(Tok::Eq);
        d->kids.push_back(typeSpec());
        expect(Tok::Semicolon);
        return d;
    }

    NodeP typeSpec()
    {
        Depth depth(*this);
        if (peek() == Tok::Array) {
            auto a = make(N::ArrayType);
            next();
            std::vector<NodeP> ranges;
            if (accept(Tok::LBracket)) {
                do {
                    auto r = make(N::Subrange);
                    r->kids.push_back(simpleExpression());
                    expect(Tok::DotDot);
                    r->kids.push_back(simpleExpression());
                    ranges.push_back(std::move(r));
                } while (accept(Tok::Comma));
                expect(Tok::RBracket);
            }
            expect(Tok::Of);
            if (peek() == Tok::Const) {
                auto t = make(N::TypeName);
                t->name = QStringLiteral("const");
                next();
                a->kids.push_back(std::move(t));
            } else {
                a->kids.push_back(typeSpec());
            }
            for (auto &r : ranges)
                a->kids.push_back(std::move(r));
            return a;
        }
        if (peek() == Tok::Set) {
            auto s = make(N::SetType);
            next();
            expect(Tok::Of);
            s->kids.push_back(typeSpec());
            return s;
        }
        if (peek() == Tok::Ident && peek(1) != Tok::DotDot) {
            auto t = make(N::TypeName);
            t->name = expectIdent();
            return t;
        }
        auto r = make(N::Subrange);
        r->kids.push_back(simpleExpression());
        expect(Tok::DotDot);
        r->kids.push_back(simpleExpression());
        return r;
    }

    NodeP routineHeading()
    {
        auto r = make(N::Routine);
        r->op = peek();
        if (!accept(Tok::Procedure) && !accept(Tok::Function) && !accept(Tok::Constructor))
            unexpected(QStringLiteral("'procedure' oder 'function'"));
        r->flag = r->op == Tok::Function;
        r->name = expectIdent();
        auto params = make(N::Params);
        if (accept(Tok::LParen)) {
            if (peek() != Tok::RParen)
                paramGroups(params.get(), Tok::RParen);
            expect(Tok::RParen);
        }
        r->kids.push_back(std::move(params));
        if (r->flag) {
            expect(Tok::Colon);
            r->kids.push_back(typeSpec());
        } else {
            r->kids.push_back(make(N::Empty));
        }
        return r;
    }

    void paramGroups(Node *params, Tok close)
    {
        do {
            if (peek() == close)
                break;
            auto g = make(N::ParamGroup);
            g->op = Tok::Ident;
            if (peek() == Tok::Var || peek() == Tok::Const || peek() == Tok::Out) {
                g->op = peek();
                next();
            }
            do
                g->names << expectIdent();
            while (accept(Tok::Comma));
            if (accept(Tok::Colon))
                g->kids.push_back(typeSpec());
            else
                g->kids.push_back(make(N::Empty)); // untyped: a variant
            if (accept(Tok::Eq))
                g->kids.push_back(expression());
            else
                g->kids.push_back(make(N::Empty));
            params->kids.push_back(std::move(g));
        } while (accept(Tok::Semicolon));
    }

    NodeP routine()
    {
        auto r = routineHeading();
        expect(Tok::Semicolon);
        auto decls = make(N::Decls);
        if (accept(Tok::Forward)) {
            expect(Tok::Semicolon);
            r->kids.push_back(std::move(decls));
            r->kids.push_back(make(N::Empty));
            return r;
        }
        declarations(decls.get(), false);
        r->kids.push_back(std::move(decls));
        r->kids.push_back(block());
        expect(Tok::Semicolon);
        return r;
    }

    // --- statements
    NodeP block()
    {
        Depth depth(*this);
        auto b = make(N::Block);
        expect(Tok::Begin);
        statementList(b.get(), Tok::EndKw);
        expect(Tok::EndKw);
        return b;
    }

    void statementList(Node *into, Tok end1, Tok end2 = Tok::End, Tok end3 = Tok::End)
    {
        for (;;) {
            const Tok t = peek();
            if (t == end1 || (end2 != Tok::End && t == end2) || (end3 != Tok::End && t == end3))
                return;
            into->kids.push_back(statement());
            if (!accept(Tok::Semicolon)) {
                const Tok after = peek();
                if (after != end1 && (end2 == Tok::End || after != end2) && (end3 == Tok::End || after != end3))
                    unexpected(tokenName(Tok::Semicolon));
                return;
            }
        }
    }

    NodeP statement()
    {
        Depth depth(*this);
        switch (peek()) {
        case Tok::Begin: return block();
        case Tok::If: {
            auto s = make(N::If);
            next();
            s->kids.push_back(expression());
            expect(Tok::Then);
            s->kids.push_back(statement());
            s->kids.push_back(accept(Tok::Else) ? statement() : make(N::Empty));
            return s;
        }
        case Tok::Case: return caseStatement();
        case Tok::For: {
            auto s = make(N::For);
            next();
            auto v = make(N::Ident);
            v->name = expectIdent();
            s->kids.push_back(std::move(v));
            expect(Tok::Assign);
            s->kids.push_back(expression());
            if (accept(Tok::Downto))
                s->flag = true;
            else
                expect(Tok::To);
            s->kids.push_back(expression());
            expect(Tok::Do);
            s->kids.push_back(statement());
            return s;
        }
        case Tok::While: {
            auto s = make(N::While);
            next();
            s->kids.push_back(expression());
            expect(Tok::Do);
            s->kids.push_back(statement());
            return s;
        }
        case Tok::Repeat: {
            auto s = make(N::Repeat);
            next();
            auto body = make(N::Block);
            statementList(body.get(), Tok::Until);
            expect(Tok::Until);
            s->kids.push_back(std::move(body));
            s->kids.push_back(expression());
            return s;
        }
        case Tok::With: {
            auto s = make(N::With);
            next();
            do
                s->kids.push_back(expression());
            while (accept(Tok::Comma));
            expect(Tok::Do);
            s->kids.push_back(statement());
            return s;
        }
        case Tok::Try: return tryStatement();
        case Tok::Raise: {
            auto s = make(N::Raise);
            next();
            const Tok t = peek();
            const bool bare = t == Tok::Semicolon || t == Tok::EndKw || t == Tok::Else || t == Tok::Except
                || t == Tok::Finally || t == Tok::Until || t == Tok::End;
            s->kids.push_back(bare ? make(N::Empty) : expression());
            return s;
        }
        case Tok::Semicolon:
        case Tok::EndKw:
        case Tok::Else:
        case Tok::Until:
        case Tok::Except:
        case Tok::Finally:
            return make(N::Empty);
        default:
            break;
        }
        auto target = designatorOrExpression();
        if (peek() == Tok::Assign) {
            auto s = make(N::Assign);
            s->line = target->line;
            s->column = target->column;
            next();
            s->kids.push_back(std::move(target));
            s->kids.push_back(expression());
            return s;
        }
        auto s = make(N::CallStmt);
        s->line = target->line;
        s->column = target->column;
        s->kids.push_back(std::move(target));
        return s;
    }

    NodeP designatorOrExpression()
    {
        if (peek() != Tok::Ident && peek() != Tok::LParen)
            unexpected(QStringLiteral("Anweisung"));
        return expression();
    }

    NodeP caseStatement()
    {
        auto s = make(N::Case);
        next();
        s->kids.push_back(expression());
        expect(Tok::Of);
        while (peek() != Tok::Else && peek() != Tok::EndKw) {
            auto br = make(N::CaseBranch);
            auto labels = make(N::Labels);
            do
                labels->kids.push_back(valueOrRange());
            while (accept(Tok::Comma));
            expect(Tok::Colon);
            br->kids.push_back(std::move(labels));
            br->kids.push_back(statement());
            s->kids.push_back(std::move(br));
            if (!accept(Tok::Semicolon))
                break;
        }
        if (accept(Tok::Else)) {
            auto e = make(N::Block);
            statementList(e.get(), Tok::EndKw);
            s->kids.push_back(std::move(e));
        } else {
            s->kids.push_back(make(N::Empty));
        }
        expect(Tok::EndKw);
        return s;
    }

    NodeP tryStatement()
    {
        auto start = make(N::TryFinally);
        next();
        auto body = make(N::Block);
        statementList(body.get(), Tok::Except, Tok::Finally);
        if (accept(Tok::Finally)) {
            auto fin = make(N::Block);
            statementList(fin.get(), Tok::EndKw);
            expect(Tok::EndKw);
            start->kids.push_back(std::move(body));
            start->kids.push_back(std::move(fin));
            return start;
        }
        expect(Tok::Except);
        start->kind = N::TryExcept;
        auto handlers = make(N::Handlers);
        NodeP catchAll = make(N::Empty);
        if (peek() == Tok::Ident && cur().lower == QLatin1String("on")) {
            while (peek() == Tok::Ident && cur().lower == QLatin1String("on")) {
                auto h = make(N::Handler);
                next();
                QString first = expectIdent();
                if (accept(Tok::Colon)) {
                    h->name = first;
                    h->names << expectIdent();
                } else {
                    h->names << first;
                }
                expect(Tok::Do);
                h->kids.push_back(statement());
                handlers->kids.push_back(std::move(h));
                if (!accept(Tok::Semicolon))
                    break;
            }
            if (accept(Tok::Else)) {
                catchAll = make(N::Block);
                statementList(catchAll.get(), Tok::EndKw);
            }
        } else {
            catchAll = make(N::Block);
            statementList(catchAll.get(), Tok::EndKw);
        }
        expect(Tok::EndKw);
        start->kids.push_back(std::move(body));
        start->kids.push_back(std::move(handlers));
        start->kids.push_back(std::move(catchAll));
        return start;
    }

    // --- expressions
    static bool isRelational(Tok t)
    {
        return t == Tok::Eq || t == Tok::NotEq || t == Tok::Less || t == Tok::Greater || t == Tok::LessEq
            || t == Tok::GreaterEq || t == Tok::In || t == Tok::Is;
    }

    NodeP binary(Tok op, NodeP l, NodeP r, int line, int column)
    {
        auto b = make(N::Binary);
        b->op = op;
        b->line = line;
        b->column = column;
        b->kids.push_back(std::move(l));
        b->kids.push_back(std::move(r));
        return b;
    }

    // A case label or set element: a value, or "low..high".
    NodeP valueOrRange()
    {
        auto low = expression();
        if (peek() != Tok::DotDot)
            return low;
        auto range = make(N::Range);
        next();
        range->kids.push_back(std::move(low));
        range->kids.push_back(expression());
        return range;
    }

    NodeP expression()
    {
        Depth depth(*this);
        auto l = simpleExpression();
        while (isRelational(peek())) {
            const Token op = cur();
            next();
            l = binary(op.type, std::move(l), simpleExpression(), op.line, op.column);
        }
        return l;
    }

    NodeP simpleExpression()
    {
        auto l = term();
        while (peek() == Tok::Plus || peek() == Tok::Minus || peek() == Tok::Or || peek() == Tok::Xor) {
            const Token op = cur();
            next();
            l = binary(op.type, std::move(l), term(), op.line, op.column);
        }
        return l;
    }

    NodeP term()
    {
        auto l = factor();
        for (;;) {
            const Tok t = peek();
            if (t != Tok::Star && t != Tok::Slash && t != Tok::Div && t != Tok::Mod && t != Tok::And && t != Tok::Shl
                && t != Tok::Shr && t != Tok::As)
                return l;
            const Token op = cur();
            next();
            l = binary(op.type, std::move(l), factor(), op.line, op.column);
        }
    }

    NodeP factor()
    {
        Depth depth(*this);
        switch (peek()) {
        case Tok::IntLit: {
            auto n = make(N::IntLit);
            n->value = Value(cur().intValue);
            next();
            return n;
        }
        case Tok::FloatLit: {
            auto n = make(N::FloatLit);
            n->value = Value(cur().floatValue);
            next();
            return n;
        }
        case Tok::StrLit: {
            auto n = make(N::StrLit);
            n->value = Value(cur().text);
            next();
            return designatorTail(std::move(n));
        }
        case Tok::Nil: {
            auto n = make(N::Nil);
            next();
            return n;
        }
        case Tok::LParen: {
            next();
            auto e = expression();
            expect(Tok::RParen);
            return designatorTail(std::move(e));
        }
        case Tok::Not:
        case Tok::Minus:
        case Tok::Plus: {
            auto u = make(N::Unary);
            u->op = peek();
            next();
            u->kids.push_back(factor());
            return u;
        }
        case Tok::At:
            next();
            return factor();
        case Tok::LBracket: {
            auto s = make(N::SetCtor);
            next();
            if (peek() != Tok::RBracket) {
                do
                    s->kids.push_back(valueOrRange());
                while (accept(Tok::Comma));
            }
            expect(Tok::RBracket);
            return s;
        }
        case Tok::Ident: {
            auto n = make(N::Ident);
            n->name = cur().text;
            next();
            return designatorTail(std::move(n));
        }
        default:
            unexpected(QStringLiteral("Ausdruck"));
        }
    }

    NodeP designatorTail(NodeP base)
    {
        for (;;) {
            if (peek() == Tok::Dot) {
                auto m = make(N::Member);
                next();
                m->name = expectIdent();
                m->kids.push_back(std::move(base));
                base = std::move(m);
            } else if (peek() == Tok::LBracket) {
                auto ix = make(N::Index);
                next();
                ix->kids.push_back(std::move(base));
                do
                    ix->kids.push_back(expression());
                while (accept(Tok::Comma));
                expect(Tok::RBracket);
                base = std::move(ix);
            } else if (peek() == Tok::LParen) {
                auto c = make(N::Call);
                c->line = base->line;
                c->column = base->column;
                next();
                c->kids.push_back(std::move(base));
                if (peek() != Tok::RParen) {
                    do
                        c->kids.push_back(expression());
                    while (accept(Tok::Comma));
                }
                expect(Tok::RParen);
                base = std::move(c);
            } else if (peek() == Tok::Caret) {
                next();
            } else {
                return base;
            }
        }
    }

    QString name_;
    std::vector<Token> toks_;
    size_t pos_ = 0;
    int depth_ = 0;
};

} // namespace

NodeP parseProgram(const QString &source, const QString &scriptName)
{
    return Parser(source, scriptName).program();
}

NodeP parseExpression(const QString &source)
{
    return Parser(source, QString()).expressionOnly();
}

NodeP parseHeading(const QString &declaration)
{
    return Parser(declaration, QString()).heading();
}

} // namespace script
