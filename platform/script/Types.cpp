#include "platform/script/Types.h"

#include "platform/script/Registry.h"

#include <QHash>

namespace script {

namespace {
TypeP makeType(TypeKind kind, const char *name)
{
    auto t = std::make_shared<Type>();
    t->kind = kind;
    t->name = QString::fromLatin1(name);
    return t;
}
}

TypeP Type::variant() { static const TypeP t = makeType(TypeKind::Variant, "Variant"); return t; }
TypeP Type::integer() { static const TypeP t = makeType(TypeKind::Integer, "Integer"); return t; }
TypeP Type::floating() { static const TypeP t = makeType(TypeKind::Float, "Double"); return t; }
TypeP Type::dateTime() { static const TypeP t = makeType(TypeKind::DateTime, "TDateTime"); return t; }
TypeP Type::boolean() { static const TypeP t = makeType(TypeKind::Boolean, "Boolean"); return t; }
TypeP Type::character() { static const TypeP t = makeType(TypeKind::Char, "Char"); return t; }
TypeP Type::string() { static const TypeP t = makeType(TypeKind::String, "String"); return t; }
TypeP Type::anyObject() { static const TypeP t = makeType(TypeKind::Object, "TObject"); return t; }
TypeP Type::voidType() { static const TypeP t = makeType(TypeKind::Void, ""); return t; }

TypeP Type::set(int64_t low, int64_t high)
{
    auto t = std::make_shared<Type>();
    t->kind = TypeKind::Set;
    t->name = QStringLiteral("set");
    t->low = low;
    t->high = high;
    return t;
}

TypeP Type::object(std::shared_ptr<const ClassDef> cls)
{
    if (!cls)
        return anyObject();
    auto t = std::make_shared<Type>();
    t->kind = TypeKind::Object;
    t->name = cls->name();
    t->cls = std::move(cls);
    return t;
}

TypeP Type::dynamicArray(TypeP element)
{
    auto t = std::make_shared<Type>();
    t->kind = TypeKind::Array;
    t->name = QStringLiteral("array of ") + element->displayName();
    t->element = std::move(element);
    return t;
}

TypeP Type::staticArray(TypeP element, int64_t low, int64_t high)
{
    auto t = std::make_shared<Type>();
    t->kind = TypeKind::Array;
    t->name = QStringLiteral("array[%1..%2] of %3").arg(low).arg(high).arg(element->displayName());
    t->element = std::move(element);
    t->dynamic = false;
    t->low = low;
    t->high = high;
    return t;
}

QString Type::displayName() const { return name; }

TypeP Type::builtin(const QString &name)
{
    static const QHash<QString, TypeP> map = [] {
        QHash<QString, TypeP> m;
        for (const char *n : {"integer", "int64", "longint", "cardinal", "longword", "byte", "word", "smallint",
                              "shortint", "uint64", "nativeint"})
            m.insert(QString::fromLatin1(n), integer());
        for (const char *n : {"double", "extended", "real", "single", "currency", "comp"})
            m.insert(QString::fromLatin1(n), floating());
        for (const char *n : {"tdatetime", "tdate", "ttime"})
            m.insert(QString::fromLatin1(n), dateTime());
        for (const char *n : {"string", "ansistring", "widestring", "unicodestring", "shortstring", "tcaption"})
            m.insert(QString::fromLatin1(n), Type::string());
        for (const char *n : {"char", "ansichar", "widechar"})
            m.insert(QString::fromLatin1(n), character());
        m.insert(QStringLiteral("boolean"), boolean());
        m.insert(QStringLiteral("bool"), boolean());
        m.insert(QStringLiteral("variant"), variant());
        m.insert(QStringLiteral("olevariant"), variant());
        m.insert(QStringLiteral("const"), variant()); // "array of const"
        return m;
    }();
    return map.value(name.toLower());
}

Value defaultValue(const Type &type)
{
    switch (type.kind) {
    case TypeKind::Integer: return Value(int64_t(0));
    case TypeKind::Float: return Value(0.0);
    case TypeKind::DateTime: return Value::dateTime(0.0);
    case TypeKind::Boolean: return Value(false);
    case TypeKind::Char: return Value::character(0);
    case TypeKind::String: return Value(QString());
    case TypeKind::Object: return Value::nil();
    case TypeKind::Set: return Value::set(SetBits());
    case TypeKind::Array: {
        auto a = std::make_shared<ArrayData>();
        if (!type.dynamic) {
            a->dynamic = false;
            a->low = type.low;
            a->items.reserve(size_t(type.high - type.low + 1));
            for (int64_t i = type.low; i <= type.high; ++i)
                a->items.push_back(defaultValue(*type.element));
        }
        return Value(a);
    }
    case TypeKind::Variant:
    case TypeKind::Void:
        break;
    }
    return Value();
}

} // namespace script
