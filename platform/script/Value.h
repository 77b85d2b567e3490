#pragma once
// The values a script works with: a tagged union small enough to copy cheaply. Numbers, booleans and
// characters live inline; strings share their buffer (QString); objects, arrays and sets are shared handles.

#include <QString>
#include <bitset>
#include <cstdint>
#include <memory>
#include <vector>

namespace script {

class Object;
class ClassDef;
struct ArrayData;

enum class Kind : uint8_t { Empty, Null, Integer, Float, DateTime, Boolean, Char, String, Object, Array, Set, Ref };

using SetBits = std::bitset<256>;

class Value {
public:
    Value() : kind_(Kind::Empty), i_(0) {}
    Value(int v) : kind_(Kind::Integer), i_(v) {}
    Value(int64_t v) : kind_(Kind::Integer), i_(v) {}
    Value(double v) : kind_(Kind::Float), d_(v) {}
    Value(bool v) : kind_(Kind::Boolean), b_(v) {}
    Value(const QString &s) : kind_(Kind::String) { new (&s_) QString(s); }
    Value(QString &&s) : kind_(Kind::String) { new (&s_) QString(std::move(s)); }
    Value(const char *utf8) : Value(QString::fromUtf8(utf8)) {}
    Value(std::shared_ptr<Object> o) : kind_(Kind::Object) { new (&o_) std::shared_ptr<Object>(std::move(o)); }
    Value(std::shared_ptr<ArrayData> a) : kind_(Kind::Array) { new (&a_) std::shared_ptr<ArrayData>(std::move(a)); }

    static Value null() { Value v; v.kind_ = Kind::Null; return v; }
    static Value nil() { return Value(std::shared_ptr<Object>()); }
    static Value character(char16_t c) { Value v; v.kind_ = Kind::Char; v.i_ = c; return v; }
    static Value dateTime(double d) { Value v(d); v.kind_ = Kind::DateTime; return v; }
    static Value set(const SetBits &bits);
    static Value ref(Value *target) { Value v; v.kind_ = Kind::Ref; v.r_ = target; return v; }

    // Numbers, booleans and characters copy as plain bits; only shared kinds take the slow path.
    Value(const Value &o)
    {
        if (o.isShared())
            copyFrom(o);
        else {
            kind_ = o.kind_;
            i_ = o.i_;
        }
    }
    Value(Value &&o) noexcept
    {
        if (o.isShared())
            moveFrom(std::move(o));
        else {
            kind_ = o.kind_;
            i_ = o.i_;
        }
    }
    Value &operator=(const Value &o)
    {
        if (this != &o) {
            destroy();
            if (o.isShared())
                copyFrom(o);
            else {
                kind_ = o.kind_;
                i_ = o.i_;
            }
        }
        return *this;
    }
    Value &operator=(Value &&o) noexcept
    {
        if (this != &o) {
            destroy();
            if (o.isShared())
                moveFrom(std::move(o));
            else {
                kind_ = o.kind_;
                i_ = o.i_;
            }
        }
        return *this;
    }
    ~Value() { destroy(); }

    Kind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isNumeric() const { return kind_ == Kind::Integer || kind_ == Kind::Float || kind_ == Kind::DateTime; }
    bool isObject() const { return kind_ == Kind::Object; }

    // Unchecked access for code that knows the kind from the compiled types.
    int64_t rawInt() const { return i_; }
    double rawFloat() const { return d_; }
    bool rawBool() const { return b_; }
    const QString &rawString() const { return s_; }
    QString &rawString() { return s_; }
    const std::shared_ptr<Object> &rawObject() const { return o_; }
    const std::shared_ptr<ArrayData> &rawArray() const { return a_; }
    Value *rawRef() const { return r_; }
    void setInt(int64_t v) { if (kind_ != Kind::Integer) { destroy(); kind_ = Kind::Integer; } i_ = v; }
    void setFloat(double v) { if (kind_ != Kind::Float) { destroy(); kind_ = Kind::Float; } d_ = v; }
    void setBool(bool v) { if (kind_ != Kind::Boolean) { destroy(); kind_ = Kind::Boolean; } b_ = v; }

    // Checked conversions as Pascal's variants do them; a failure raises EConvertError.
    int64_t toInt() const;
    double toFloat() const;
    bool toBool() const;
    char16_t toChar() const;
    QString toString() const;
    std::shared_ptr<Object> toObject() const;        // nil for Empty/Null
    std::shared_ptr<ArrayData> toArray() const;
    SetBits toSet() const;

    // Text for debuggers and messages (strings quoted).
    QString describe() const;
    QString kindName() const;

private:
    bool isShared() const { return kind_ >= Kind::String && kind_ <= Kind::Set; }
    void destroy()
    {
        if (isShared())
            destroyShared();
        kind_ = Kind::Empty;
    }
    void destroyShared();
    void copyFrom(const Value &o);
    void moveFrom(Value &&o) noexcept;

    Kind kind_;
    union {
        int64_t i_;
        double d_;
        bool b_;
        QString s_;
        std::shared_ptr<Object> o_;
        std::shared_ptr<ArrayData> a_;
        std::shared_ptr<const SetBits> set_;
        Value *r_;
    };
};

// A script array. Static arrays keep their bounds; dynamic arrays start at 0 and are shared by reference,
// with a private copy made by SetLength when someone else still holds them (as Pascal does).
struct ArrayData {
    int64_t low = 0;
    bool dynamic = true;
    std::vector<Value> items;

    Value &at(int64_t index);
    int64_t high() const { return low + int64_t(items.size()) - 1; }
};

// Who may free a host object: objects the script constructed, never objects the host lent it.
enum class Ownership { Host, Script };

// Base of every object a script can hold. Bindings derive from it; the interpreter sets the script class.
class Object {
public:
    virtual ~Object();

    const std::shared_ptr<const ClassDef> &scriptClass() const { return class_; }
    void setScriptClass(std::shared_ptr<const ClassDef> cls) { class_ = std::move(cls); }
    Ownership ownership() const { return ownership_; }
    void setOwnership(Ownership o) { ownership_ = o; }
    bool isFreed() const { return freed_; }

    // The script's Free: releases what the script created; an object the host lent stays untouched.
    void free();

protected:
    // Release resources early; the C++ object itself lives until its last handle goes.
    virtual void onFree() {}

private:
    std::shared_ptr<const ClassDef> class_;
    Ownership ownership_ = Ownership::Host;
    bool freed_ = false;
};

// The object behind `Exception.Create(...)` and every runtime error.
class ExceptionObject : public Object {
public:
    explicit ExceptionObject(const QString &message) : message(message) {}
    QString message;
};

} // namespace script
