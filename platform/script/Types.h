#pragma once
// Static types the compiler knows. Variables always hold a value of their declared kind, so compiled code
// can read an Integer slot without checking; Variant is the escape hatch that converts at run time.

#include "platform/script/Value.h"

#include <QString>
#include <memory>

namespace script {

class ClassDef;

enum class TypeKind { Variant, Integer, Float, DateTime, Boolean, Char, String, Object, Array, Set, Void };

struct Type;
using TypeP = std::shared_ptr<const Type>;

struct Type {
    TypeKind kind = TypeKind::Variant;
    QString name;
    std::shared_ptr<const ClassDef> cls; // Object: null means "any object"
    TypeP element;                       // Array
    bool dynamic = true;                 // Array: dynamic or static with bounds
    int64_t low = 0, high = -1;          // Array bounds, Set element range

    bool isOrdinal() const { return kind == TypeKind::Integer || kind == TypeKind::Char || kind == TypeKind::Boolean; }
    bool isNumeric() const { return kind == TypeKind::Integer || kind == TypeKind::Float || kind == TypeKind::DateTime; }
    QString displayName() const;

    static TypeP variant();
    static TypeP integer();
    static TypeP floating();
    static TypeP dateTime();
    static TypeP boolean();
    static TypeP character();
    static TypeP string();
    static TypeP anyObject();
    static TypeP voidType();
    static TypeP set(int64_t low, int64_t high);
    static TypeP object(std::shared_ptr<const ClassDef> cls);
    static TypeP dynamicArray(TypeP element);
    static TypeP staticArray(TypeP element, int64_t low, int64_t high);

    // Built-in type names ("Integer", "Extended", "TDateTime", ...); null for anything else.
    static TypeP builtin(const QString &name);
};

// A fresh value of the type: 0, '', False, nil, a new static array.
Value defaultValue(const Type &type);

} // namespace script
