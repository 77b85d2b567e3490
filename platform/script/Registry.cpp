#include "platform/script/Registry.h"

#include "platform/script/Errors.h"
#include "platform/script/Parser.h"

namespace script {

void registerBuiltins(Scope &scope); // Builtins.cpp

namespace {

Scope *builtins = nullptr; // set before the built-in library registers itself

QString typeText(const Node *t)
{
    if (!t || t->isEmpty())
        return QString();
    if (t->kind == N::TypeName)
        return t->name;
    if (t->kind == N::ArrayType && t->kids.size() == 1)
        return QStringLiteral("array of ") + typeText(t->kid(0));
    throw CompileError(QString(), t->line, t->column, QStringLiteral("Nur Typnamen und 'array of' erlaubt"));
}

Value literalValue(const Node *n)
{
    switch (n->kind) {
    case N::IntLit:
    case N::FloatLit:
    case N::StrLit: return n->value;
    case N::Nil: return Value::nil();
    case N::Ident:
        if (n->name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return Value(true);
        if (n->name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return Value(false);
        break;
    case N::Unary:
        if (n->op == Tok::Minus && n->kid(0)->kind == N::IntLit)
            return Value(-n->kid(0)->value.rawInt());
        if (n->op == Tok::Minus && n->kid(0)->kind == N::FloatLit)
            return Value(-n->kid(0)->value.rawFloat());
        break;
    default: break;
    }
    throw CompileError(QString(), n->line, n->column, QStringLiteral("Vorgabewert muss eine Konstante sein"));
}

} // namespace

Signature Signature::parse(const QString &declaration)
{
    const NodeP r = parseHeading(declaration);
    Signature sig;
    sig.name = r->name;
    switch (r->op) {
    case Tok::Function: sig.kind = Kind::Function; break;
    case Tok::Constructor: sig.kind = Kind::Constructor; break;
    case Tok::Property: sig.kind = Kind::Property; break;
    default: sig.kind = Kind::Procedure; break;
    }
    for (const auto &g : r->kid(0)->kids) {
        for (const QString &name : g->names) {
            Param p;
            p.name = name;
            p.typeName = typeText(g->kid(0));
            p.mode = g->op == Tok::Var || g->op == Tok::Out ? ParamMode::Var
                : g->op == Tok::Const                       ? ParamMode::Const
                                                            : ParamMode::Value;
            if (!g->kid(1)->isEmpty()) {
                p.hasDefault = true;
                p.defaultValue = literalValue(g->kid(1));
            }
            sig.params.push_back(std::move(p));
        }
    }
    sig.resultType = typeText(r->kid(1));
    sig.isDefault = r->names.contains(QStringLiteral("default"));
    return sig;
}

QString Signature::text() const
{
    QStringList parts;
    for (const Param &p : params) {
        QString s = p.mode == ParamMode::Var ? QStringLiteral("var ") : p.mode == ParamMode::Const ? QStringLiteral("const ") : QString();
        s += p.name;
        if (!p.typeName.isEmpty())
            s += QStringLiteral(" : ") + p.typeName;
        if (p.hasDefault)
            s += QStringLiteral(" = ") + p.defaultValue.describe();
        parts << s;
    }
    const QString list = parts.join(QStringLiteral("; "));
    switch (kind) {
    case Kind::Property:
        return QStringLiteral("property ") + name + (list.isEmpty() ? QString() : QLatin1Char('[') + list + QLatin1Char(']'))
            + QStringLiteral(" : ") + resultType + (isDefault ? QStringLiteral("; default") : QString());
    case Kind::Function:
        return QStringLiteral("function ") + name + QLatin1Char('(') + list + QStringLiteral(") : ") + resultType;
    case Kind::Constructor:
        return QStringLiteral("constructor ") + name + QLatin1Char('(') + list + QLatin1Char(')');
    case Kind::Procedure:
        break;
    }
    return QStringLiteral("procedure ") + name + QLatin1Char('(') + list + QLatin1Char(')');
}

int Signature::requiredCount() const
{
    int n = 0;
    for (const Param &p : params)
        if (!p.hasDefault)
            ++n;
    return n;
}

// --- ClassDef

ClassDef::ClassDef(const QString &name, const QString &parentName) : name_(name), parentName_(parentName) {}

ClassDef &ClassDef::constructor(const QString &signature, NativeFunction function)
{
    auto f = std::make_shared<FunctionDef>(FunctionDef{Signature::parse(signature), std::move(function)});
    f->signature.kind = Signature::Kind::Constructor;
    constructors_.insert(f->signature.name.toLower(), f);
    return *this;
}

ClassDef &ClassDef::method(const QString &signature, NativeFunction function)
{
    auto f = std::make_shared<FunctionDef>(FunctionDef{Signature::parse(signature), std::move(function)});
    methods_.insert(f->signature.name.toLower(), f);
    return *this;
}

ClassDef &ClassDef::property(const QString &declaration, NativeFunction getter, NativeFunction setter)
{
    QString decl = declaration.trimmed();
    if (!decl.startsWith(QLatin1String("property"), Qt::CaseInsensitive))
        decl.prepend(QStringLiteral("property "));
    auto p = std::make_shared<PropertyDef>(PropertyDef{Signature::parse(decl), std::move(getter), std::move(setter)});
    properties_.insert(p->signature.name.toLower(), p);
    if (p->signature.isDefault)
        default_ = p;
    return *this;
}

const FunctionDef *ClassDef::findConstructor(const QString &name) const
{
    int guard = 0;
    for (const ClassDef *c = this; c && guard < 100; c = c->parent_.get(), ++guard)
        if (auto it = c->constructors_.find(name.toLower()); it != c->constructors_.end())
            return it->get();
    return nullptr;
}

const FunctionDef *ClassDef::findMethod(const QString &name) const
{
    int guard = 0;
    for (const ClassDef *c = this; c && guard < 100; c = c->parent_.get(), ++guard)
        if (auto it = c->methods_.find(name.toLower()); it != c->methods_.end())
            return it->get();
    return nullptr;
}

const PropertyDef *ClassDef::findProperty(const QString &name) const
{
    int guard = 0;
    for (const ClassDef *c = this; c && guard < 100; c = c->parent_.get(), ++guard)
        if (auto it = c->properties_.find(name.toLower()); it != c->properties_.end())
            return it->get();
    return nullptr;
}

const PropertyDef *ClassDef::defaultProperty() const
{
    int guard = 0;
    for (const ClassDef *c = this; c && guard < 100; c = c->parent_.get(), ++guard)
        if (c->default_)
            return c->default_.get();
    return nullptr;
}

bool ClassDef::inheritsFrom(const ClassDef &other) const
{
    int guard = 0;
    for (const ClassDef *c = this; c && guard < 100; c = c->parent_.get(), ++guard)
        if (c == &other || c->name_.compare(other.name_, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::vector<const Signature *> ClassDef::members() const
{
    std::vector<const Signature *> out;
    for (const auto &f : constructors_)
        out.push_back(&f->signature);
    for (const auto &f : methods_)
        out.push_back(&f->signature);
    for (const auto &p : properties_)
        out.push_back(&p->signature);
    return out;
}

// --- Scope

Scope::Scope(Scope *parent) : parent_(parent) {}

Scope::Entry &Scope::add(Entry entry)
{
    auto &list = entries_[entry.name.toLower()];
    list.push_back(std::move(entry));
    return list.back();
}

void Scope::linkParents(const std::shared_ptr<ClassDef> &added)
{
    if (!added->parentName_.isEmpty() && added->parentName_.compare(added->name_, Qt::CaseInsensitive) != 0) {
        auto parent = findClass(added->parentName_);
        if (!parent && builtins && this != builtins)
            parent = builtins->findClass(added->parentName_);
        if (parent && !parent->inheritsFrom(*added))
            added->parent_ = parent;
    }
    // Classes registered earlier may name this one as their parent.
    for (auto &list : entries_)
        for (Entry &e : list)
            if (e.kind == Entry::Kind::Class && e.cls != added && !e.cls->parent_
                && e.cls->parentName_.compare(added->name_, Qt::CaseInsensitive) == 0 && !added->inheritsFrom(*e.cls))
                e.cls->parent_ = added;
}

ClassDef &Scope::addClass(const QString &name, const QString &parentName, const void *owner)
{
    Entry e{Entry::Kind::Class, name, owner, std::make_shared<ClassDef>(name, parentName), {}, {}, name, {}};
    Entry &added = add(std::move(e));
    auto cls = added.cls;
    linkParents(cls);
    return *cls;
}

void Scope::addFunction(const QString &signature, NativeFunction function, const void *owner)
{
    auto f = std::make_shared<FunctionDef>(FunctionDef{Signature::parse(signature), std::move(function)});
    const QString name = f->signature.name;
    add(Entry{Entry::Kind::Function, name, owner, {}, std::move(f), {}, {}, {}});
}

std::shared_ptr<Value> Scope::addVariable(const QString &name, const QString &typeName, const Value &initial,
                                          const void *owner)
{
    auto cell = std::make_shared<Value>(initial);
    add(Entry{Entry::Kind::Variable, name, owner, {}, {}, cell, typeName, {}});
    return cell;
}

void Scope::addObject(const QString &name, const QString &className, std::shared_ptr<Object> object, const void *owner)
{
    if (object && !object->scriptClass())
        object->setScriptClass(findClass(className));
    addVariable(name, className, Value(std::move(object)), owner);
}

void Scope::addConstant(const QString &name, const Value &value, const void *owner)
{
    add(Entry{Entry::Kind::Constant, name, owner, {}, {}, {}, {}, value});
}

void Scope::withdraw(const void *owner)
{
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto &list = it.value();
        list.erase(std::remove_if(list.begin(), list.end(), [owner](const Entry &e) { return e.owner == owner; }),
                   list.end());
        it = list.empty() ? entries_.erase(it) : std::next(it);
    }
}

void Scope::clear() { entries_.clear(); }

const Scope::Entry *Scope::findHere(const QString &name) const
{
    auto it = entries_.find(name.toLower());
    return it == entries_.end() || it->empty() ? nullptr : &it->back();
}

const Scope::Entry *Scope::find(const QString &name) const
{
    int guard = 0;
    for (const Scope *s = this; s && guard < 100; s = s->parent_, ++guard)
        if (const Entry *e = s->findHere(name))
            return e;
    return nullptr;
}

std::shared_ptr<const ClassDef> Scope::findClass(const QString &name) const
{
    const Entry *e = find(name);
    return e && e->kind == Entry::Kind::Class ? e->cls : nullptr;
}

std::shared_ptr<Value> Scope::variable(const QString &name) const
{
    const Entry *e = find(name);
    return e && e->kind == Entry::Kind::Variable ? e->cell : nullptr;
}

void Scope::collectNames(std::vector<NameInfo> &out) const
{
    for (const auto &list : entries_) {
        if (list.empty())
            continue;
        const Entry &e = list.back();
        switch (e.kind) {
        case Entry::Kind::Class:
            out.push_back({e.name, QStringLiteral("class"), QStringLiteral("class ") + e.name
                               + (e.cls->parentName().isEmpty() ? QString() : QStringLiteral("(") + e.cls->parentName() + QStringLiteral(")"))});
            break;
        case Entry::Kind::Function: {
            const Signature &s = e.function->signature;
            out.push_back({s.name, s.kind == Signature::Kind::Function ? QStringLiteral("function") : QStringLiteral("procedure"), s.text()});
            break;
        }
        case Entry::Kind::Variable:
            out.push_back({e.name, QStringLiteral("variable"), e.name + QStringLiteral(" : ") + e.typeName});
            break;
        case Entry::Kind::Constant:
            out.push_back({e.name, QStringLiteral("constant"), e.name + QStringLiteral(" = ") + e.constant.describe()});
            break;
        }
    }
}

Scope &builtinScope()
{
    static Scope *scope = [] {
        auto *s = new Scope(nullptr); // lives for the whole process, like the built-in library itself
        builtins = s;
        registerBuiltins(*s);
        return s;
    }();
    return *scope;
}

Scope &sharedScope()
{
    static Scope scope(&builtinScope());
    return scope;
}

std::shared_ptr<Object> makeException(const QString &className, const QString &message)
{
    auto e = std::make_shared<ExceptionObject>(message);
    auto cls = builtinScope().findClass(className);
    e->setScriptClass(cls ? cls : builtinScope().findClass(QStringLiteral("Exception")));
    return e;
}

void throwWrongObject()
{
    throw ScriptException(QStringLiteral("Exception"), QStringLiteral("Objekt hat nicht die erwartete Klasse"));
}

} // namespace script
