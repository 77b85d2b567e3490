#include "platform/script/Value.h"

#include "platform/script/Errors.h"
#include "platform/script/Registry.h"
#include "platform/script/Text.h"

namespace script {

namespace {
[[noreturn]] void cannotConvert(const Value &v, const char *target)
{
    throw ScriptException(QStringLiteral("EConvertError"),
                          QStringLiteral("%1 kann nicht in %2 umgewandelt werden")
                              .arg(v.describe(), QString::fromLatin1(target)));
}
}

Value Value::set(const SetBits &bits)
{
    Value v;
    v.kind_ = Kind::Set;
    new (&v.set_) std::shared_ptr<const SetBits>(std::make_shared<const SetBits>(bits));
    return v;
}

void Value::destroyShared()
{
    switch (kind_) {
    case Kind::String: s_.~QString(); break;
    case Kind::Object: o_.~shared_ptr(); break;
    case Kind::Array: a_.~shared_ptr(); break;
    case Kind::Set: set_.~shared_ptr(); break;
    default: break;
    }
}

void Value::copyFrom(const Value &o)
{
    kind_ = o.kind_;
    switch (kind_) {
    case Kind::String: new (&s_) QString(o.s_); break;
    case Kind::Object: new (&o_) std::shared_ptr<Object>(o.o_); break;
    case Kind::Array: new (&a_) std::shared_ptr<ArrayData>(o.a_); break;
    case Kind::Set: new (&set_) std::shared_ptr<const SetBits>(o.set_); break;
    default: i_ = o.i_; break;
    }
}

void Value::moveFrom(Value &&o) noexcept
{
    kind_ = o.kind_;
    switch (kind_) {
    case Kind::String: new (&s_) QString(std::move(o.s_)); break;
    case Kind::Object: new (&o_) std::shared_ptr<Object>(std::move(o.o_)); break;
    case Kind::Array: new (&a_) std::shared_ptr<ArrayData>(std::move(o.a_)); break;
    case Kind::Set: new (&set_) std::shared_ptr<const SetBits>(std::move(o.set_)); break;
    default: i_ = o.i_; break;
    }
}

int64_t Value::toInt() const
{
    switch (kind_) {
    case Kind::Integer: return i_;
    case Kind::Char: return i_;
    case Kind::Boolean: return b_ ? 1 : 0;
    case Kind::Empty: return 0;
    case Kind::Float:
    case Kind::DateTime:
        // Variants round to the nearest integer, halves to even, as Pascal does.
        if (d_ > -9.2e18 && d_ < 9.2e18)
            return int64_t(std::nearbyint(d_));
        break;
    case Kind::String:
        if (auto v = text::parseInt(s_))
            return *v;
        break;
    default: break;
    }
    cannotConvert(*this, "Integer");
}

double Value::toFloat() const
{
    switch (kind_) {
    case Kind::Integer: return double(i_);
    case Kind::Float:
    case Kind::DateTime: return d_;
    case Kind::Boolean: return b_ ? 1.0 : 0.0;
    case Kind::Empty: return 0.0;
    case Kind::String:
        if (auto v = text::parseFloat(s_))
            return *v;
        break;
    default: break;
    }
    cannotConvert(*this, "Double");
}

bool Value::toBool() const
{
    switch (kind_) {
    case Kind::Boolean: return b_;
    case Kind::Integer: return i_ != 0;
    case Kind::Float: return d_ != 0.0;
    case Kind::Empty: return false;
    case Kind::String: {
        const QString t = s_.trimmed().toLower();
        if (t == QLatin1String("true"))
            return true;
        if (t == QLatin1String("false"))
            return false;
        if (auto v = text::parseFloat(t))
            return *v != 0.0;
        break;
    }
    default: break;
    }
    cannotConvert(*this, "Boolean");
}

char16_t Value::toChar() const
{
    switch (kind_) {
    case Kind::Char: return char16_t(i_);
    case Kind::String:
        if (s_.size() == 1)
            return s_[0].unicode();
        break;
    case Kind::Integer:
        if (i_ >= 0 && i_ <= 0xFFFF)
            return char16_t(i_);
        break;
    default: break;
    }
    cannotConvert(*this, "Char");
}

QString Value::toString() const
{
    switch (kind_) {
    case Kind::String: return s_;
    case Kind::Char: return QString(QChar(char16_t(i_)));
    case Kind::Integer: return QString::number(i_);
    case Kind::Float: return text::floatToStr(d_);
    case Kind::DateTime: return text::dateTimeToStr(d_);
    case Kind::Boolean: return b_ ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Empty:
    case Kind::Null: return QString();
    default: break;
    }
    cannotConvert(*this, "String");
}

std::shared_ptr<Object> Value::toObject() const
{
    if (kind_ == Kind::Object)
        return o_;
    if (kind_ == Kind::Empty || kind_ == Kind::Null)
        return nullptr;
    cannotConvert(*this, "Objekt");
}

std::shared_ptr<ArrayData> Value::toArray() const
{
    if (kind_ == Kind::Array)
        return a_;
    cannotConvert(*this, "Array");
}

SetBits Value::toSet() const
{
    if (kind_ == Kind::Set)
        return *set_;
    if (kind_ == Kind::Empty)
        return SetBits();
    cannotConvert(*this, "Menge");
}

QString Value::kindName() const
{
    switch (kind_) {
    case Kind::Empty: return QStringLiteral("Unassigned");
    case Kind::Null: return QStringLiteral("Null");
    case Kind::Integer: return QStringLiteral("Integer");
    case Kind::Float: return QStringLiteral("Double");
    case Kind::DateTime: return QStringLiteral("TDateTime");
    case Kind::Boolean: return QStringLiteral("Boolean");
    case Kind::Char: return QStringLiteral("Char");
    case Kind::String: return QStringLiteral("String");
    case Kind::Object:
        if (o_ && o_->scriptClass())
            return o_->scriptClass()->name();
        return QStringLiteral("TObject");
    case Kind::Array: return QStringLiteral("Array");
    case Kind::Set: return QStringLiteral("Set");
    case Kind::Ref: return QStringLiteral("Ref");
    }
    return QString();
}

QString Value::describe() const
{
    switch (kind_) {
    case Kind::String: return QLatin1Char('\'') + QString(s_).replace(u'\'', QStringLiteral("''")) + QLatin1Char('\'');
    case Kind::Char: return QLatin1Char('\'') + QString(QChar(char16_t(i_))) + QLatin1Char('\'');
    case Kind::Empty: return QStringLiteral("Unassigned");
    case Kind::Null: return QStringLiteral("Null");
    case Kind::Object:
        if (!o_)
            return QStringLiteral("nil");
        return QStringLiteral("(%1)").arg(kindName());
    case Kind::Array: {
        QStringList parts;
        for (const Value &v : a_->items) {
            if (parts.size() >= 20) {
                parts << QStringLiteral("...");
                break;
            }
            parts << v.describe();
        }
        return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    case Kind::Set: {
        QStringList parts;
        for (int i = 0; i < 256; ++i)
            if (set_->test(size_t(i)))
                parts << QString::number(i);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Kind::Ref: return r_ ? r_->describe() : QString();
    default: return toString();
    }
}

Value &ArrayData::at(int64_t index)
{
    const int64_t i = index - low;
    if (i < 0 || i >= int64_t(items.size()))
        throw ScriptException(QStringLiteral("ERangeError"),
                              QStringLiteral("Index %1 außerhalb des Bereichs (%2..%3)").arg(index).arg(low).arg(high()));
    return items[size_t(i)];
}

Object::~Object() = default;

void Object::free()
{
    if (ownership_ != Ownership::Script || freed_)
        return;
    freed_ = true;
    onFree();
}

} // namespace script
