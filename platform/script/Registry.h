#pragma once
// What a host offers to scripts: classes with constructors, methods and properties, procedures and
// functions declared by their Pascal signature, variables, objects and constants, kept in scopes.
//
// Name lookup goes from a script's own declarations to its interpreter's scope, then up the parent
// chain (normally the one shared scope), then the built-ins. Everything added through a Registrations
// object is withdrawn together when that object goes.

#include "platform/script/Value.h"

#include <QHash>
#include <typeinfo>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace script {

class Runtime;

enum class ParamMode { Value, Const, Var };

struct Param {
    QString name;
    QString typeName;   // as written: "Integer", "TStrings", "array of const"
    ParamMode mode = ParamMode::Value;
    bool hasDefault = false;
    Value defaultValue;
};

// A parsed Pascal heading: "procedure MoveProgBar(steps : integer)",
// "function FieldByName(const fieldname : string) : TFIBXSQLVAR", "property Items[i : Integer] : String; default".
struct Signature {
    enum class Kind { Procedure, Function, Constructor, Property };
    Kind kind = Kind::Procedure;
    QString name;
    std::vector<Param> params;
    QString resultType;     // functions and properties
    bool isDefault = false; // properties: the default indexed property

    static Signature parse(const QString &declaration); // throws CompileError
    QString text() const;                                // canonical text for hints
    int requiredCount() const;
};

// The arguments of a call into the host. Var parameters are written back after the call.
class CallArgs {
public:
    CallArgs(Runtime &runtime, Object *self, Value *args, int count)
        : runtime_(runtime), self_(self), args_(args), count_(count) {}

    Runtime &runtime() const { return runtime_; }
    Object *self() const { return self_; }
    template <class T> T &selfAs() const;
    int count() const { return count_; }
    Value &operator[](int i) const { return args_[i]; }

private:
    Runtime &runtime_;
    Object *self_;
    Value *args_;
    int count_;
};

using NativeFunction = std::function<Value(CallArgs &)>;

struct FunctionDef {
    Signature signature;
    NativeFunction function;
};

// Getter gets the index arguments; setter gets the index arguments followed by the new value.
struct PropertyDef {
    Signature signature;
    NativeFunction getter;
    NativeFunction setter; // empty: read-only
};

class ClassDef {
public:
    ClassDef(const QString &name, const QString &parentName);

    const QString &name() const { return name_; }
    const QString &parentName() const { return parentName_; }
    std::shared_ptr<const ClassDef> parent() const { return parent_; }

    ClassDef &constructor(const QString &signature, NativeFunction function);
    ClassDef &method(const QString &signature, NativeFunction function);
    ClassDef &property(const QString &declaration, NativeFunction getter, NativeFunction setter = {});

    // Search this class, then its ancestors.
    const FunctionDef *findConstructor(const QString &name) const;
    const FunctionDef *findMethod(const QString &name) const;
    const PropertyDef *findProperty(const QString &name) const;
    const PropertyDef *defaultProperty() const;
    bool inheritsFrom(const ClassDef &other) const;

    // Own members (without ancestors), for completion lists.
    std::vector<const Signature *> members() const;

private:
    friend class Scope;
    QString name_;
    QString parentName_;
    std::shared_ptr<const ClassDef> parent_;
    QHash<QString, std::shared_ptr<FunctionDef>> constructors_;
    QHash<QString, std::shared_ptr<FunctionDef>> methods_;
    QHash<QString, std::shared_ptr<PropertyDef>> properties_;
    std::shared_ptr<PropertyDef> default_;
};

// A name the engine knows, for completion lists and parameter hints.
struct NameInfo {
    QString name;
    QString kind;      // "procedure", "function", "class", "variable", "constant", "type", "property", "constructor"
    QString signature; // heading text, or "name : Type"
};

class Scope {
public:
    struct Entry {
        enum class Kind { Class, Function, Variable, Constant };
        Kind kind;
        QString name;
        const void *owner = nullptr;
        std::shared_ptr<ClassDef> cls;
        std::shared_ptr<const FunctionDef> function;
        std::shared_ptr<Value> cell; // variables and objects
        QString typeName;
        Value constant;
    };

    explicit Scope(Scope *parent = nullptr);
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

    Scope *parent() const { return parent_; }
    void setParent(Scope *parent) { parent_ = parent; }

    ClassDef &addClass(const QString &name, const QString &parentName = QStringLiteral("TObject"),
                       const void *owner = nullptr);
    void addFunction(const QString &signature, NativeFunction function, const void *owner = nullptr);
    std::shared_ptr<Value> addVariable(const QString &name, const QString &typeName, const Value &initial,
                                       const void *owner = nullptr);
    void addObject(const QString &name, const QString &className, std::shared_ptr<Object> object,
                   const void *owner = nullptr);
    void addConstant(const QString &name, const Value &value, const void *owner = nullptr);

    void withdraw(const void *owner);
    void clear();

    // This scope only, then with parents.
    const Entry *findHere(const QString &name) const;
    const Entry *find(const QString &name) const;
    std::shared_ptr<const ClassDef> findClass(const QString &name) const;
    std::shared_ptr<Value> variable(const QString &name) const;
    void collectNames(std::vector<NameInfo> &out) const;

private:
    Entry &add(Entry entry);
    void linkParents(const std::shared_ptr<ClassDef> &added);

    Scope *parent_;
    QHash<QString, std::vector<Entry>> entries_;
};

// The one scope every script sees as parent unless told otherwise, and the built-in library below it.
Scope &sharedScope();
Scope &builtinScope();

// Registrations made through this object leave their scope when it is destroyed.
class Registrations {
public:
    explicit Registrations(Scope &scope = sharedScope()) : scope_(scope) {}
    ~Registrations() { scope_.withdraw(this); }
    Registrations(const Registrations &) = delete;
    Registrations &operator=(const Registrations &) = delete;

    ClassDef &addClass(const QString &name, const QString &parentName = QStringLiteral("TObject"))
    { return scope_.addClass(name, parentName, this); }
    void addFunction(const QString &signature, NativeFunction function)
    { scope_.addFunction(signature, std::move(function), this); }
    std::shared_ptr<Value> addVariable(const QString &name, const QString &typeName, const Value &initial)
    { return scope_.addVariable(name, typeName, initial, this); }
    void addObject(const QString &name, const QString &className, std::shared_ptr<Object> object)
    { scope_.addObject(name, className, std::move(object), this); }
    void addConstant(const QString &name, const Value &value) { scope_.addConstant(name, value, this); }

private:
    Scope &scope_;
};

// An exception object of a built-in exception class ("Exception", "EConvertError", ...).
std::shared_ptr<Object> makeException(const QString &className, const QString &message);

[[noreturn]] void throwWrongObject();

template <class T> T &CallArgs::selfAs() const
{
    if (self_ && typeid(*self_) == typeid(T))
        return *static_cast<T *>(self_);
    auto *typed = dynamic_cast<T *>(self_);
    if (!typed)
        throwWrongObject();
    return *typed;
}

} // namespace script
