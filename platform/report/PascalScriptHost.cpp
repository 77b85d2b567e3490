/*
 * Hosts the report's Pascal script. start binds a ReportRuntime and fills a fresh scope with field
 * and page-number functions, classes for layout bands, objects and dialog controls, and one script
 * object for each named band, object, dialog page and control; it then compiles and runs the
 * layout's script in the main interpreter. evaluate compiles each distinct expression once into
 * its own interpreter over that scope, and runEvent calls a procedure of the main script with a
 * sender. finish drops the compiled expressions and the runtime. Script objects point into the
 * runtime's layout, so property setters change it directly. Compile and runtime errors are
 * rethrown as ReportError with the place and line.
 */
#include "platform/report/PascalScriptHost.h"

#include "platform/report/ReportError.h"
#include "platform/report/ScriptColor.h"
#include "platform/script/Errors.h"
#include "platform/script/Interpreter.h"
#include "platform/script/Registry.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>

namespace report {
namespace {

// Day zero of script date-times: a TDateTime counts whole days from here, with the time of day as
// the fraction.
const QDateTime PascalEpoch(QDate(1899, 12, 30), QTime(0, 0));

// Null stays null. Integer types become 64-bit, floats become double, and dates become day counts
// from the epoch. A time alone becomes a fraction of one day (06:00 is 0.25). Types not listed,
// such as 64-bit unsigned, reach scripts as their string.
script::Value toScript(const QVariant &v)
{
    if (v.isNull())
        return script::Value::null();
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Short:
    case QMetaType::UShort:
        return script::Value(int64_t(v.toLongLong()));
    case QMetaType::Double: case QMetaType::Float: return script::Value(v.toDouble());
    case QMetaType::Bool: return script::Value(v.toBool());
    case QMetaType::QDate:
        return script::Value::dateTime(double(PascalEpoch.date().daysTo(v.toDate())));
    case QMetaType::QTime:
        return script::Value::dateTime(v.toTime().msecsSinceStartOfDay() / 86400000.0);
    case QMetaType::QDateTime:
        return script::Value::dateTime(double(PascalEpoch.msecsTo(v.toDateTime())) / 86400000.0);
    default: return script::Value(v.toString());
    }
}

// Empty and Null both become an invalid QVariant.
QVariant fromScript(const script::Value &v)
{
    switch (v.kind()) {
    case script::Kind::Empty:
    case script::Kind::Null: return {};
    case script::Kind::Integer: return qlonglong(v.rawInt());
    case script::Kind::Float: return v.rawFloat();
    case script::Kind::DateTime: {
        // Adding 0.5 ms rounds to the nearest millisecond for values after the epoch. A result at
        // exactly midnight comes back as a QDate, so dates passed through scripts keep their type.
        const QDateTime dt = PascalEpoch.addMSecs(qint64(v.rawFloat() * 86400000.0 + 0.5));
        return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
    }
    case script::Kind::Boolean: return v.rawBool();
    default: return v.toString();
    }
}

// Makes a Pascal string literal by doubling inner quotes: it's becomes 'it''s'.
QString quoted(const QString &s) { return u'\'' + QString(s).replace(u'\'', QStringLiteral("''")) + u'\''; }

// Only valid inside a catch handler. It rethrows the current exception, turning script compile and
// runtime errors into a ReportError of the form "where, Zeile n: message". Any other exception
// passes through unchanged.
[[noreturn]] void rethrow(const QString &where)
{
    try {
        throw;
    } catch (const script::CompileError &e) {
        throw ReportError(QStringLiteral("%1, Zeile %2: %3").arg(where).arg(e.line()).arg(e.message()));
    } catch (const script::RuntimeError &e) {
        throw ReportError(QStringLiteral("%1, Zeile %2: %3").arg(where).arg(e.line()).arg(e.message()));
    }
}

// A band or object of the layout as a script sees it.
class LayoutItem : public script::Object {
public:
    // registerLayout sets exactly one of band and object. The pointers refer into the runtime's
    // layout and do not own it.
    LayoutItem(Band *band, ReportObject *object) : band(band), object(object) {}
    Band *band;
    ReportObject *object;
};

LayoutItem &item(script::CallArgs &a) { return a.selfAs<LayoutItem>(); }

// Checked access for object-only properties: on a band it raises the script exception EInvalidCast
// instead of dereferencing null.
ReportObject &view(script::CallArgs &a)
{
    ReportObject *o = item(a).object;
    if (!o)
        throw script::ScriptException(QStringLiteral("EInvalidCast"), QStringLiteral("Ein Band ist kein Berichtsobjekt."));
    return *o;
}

Band &layoutBand(script::CallArgs &a)
{
    Band *b = item(a).band;
    if (!b)
        throw script::ScriptException(QStringLiteral("EInvalidCast"), QStringLiteral("Ein Berichtsobjekt ist kein Band."));
    return *b;
}

// Only memos are registered as TfrxMemoView, only bar codes as TfrxBarCodeView.
TextObject &memo(script::CallArgs &a) { return static_cast<TextObject &>(view(a)); }
BarcodeObject &barcode(script::CallArgs &a) { return static_cast<BarcodeObject &>(view(a)); }

// The font of a memo and the frame of an object, as parts scripts reach through their owner
// (Memo1.Font.Color := clRed); they change the owner's working copy directly.
class FontItem : public script::Object {
public:
    explicit FontItem(Font *font) : font(font) {}
    Font *font;
};
class FrameItem : public script::Object {
public:
    explicit FrameItem(Frame *frame) : frame(frame) {}
    Frame *frame;
};

Font &font(script::CallArgs &a) { return *a.selfAs<FontItem>().font; }
Frame &frame(script::CallArgs &a) { return *a.selfAs<FrameItem>().frame; }

// Gives a freshly made part its script class, so lookups like Font.Color find the properties of
// TFont or TfrxFrame.
script::Value part(std::shared_ptr<script::Object> object, const std::shared_ptr<const script::ClassDef> &cls)
{
    object->setScriptClass(cls);
    return script::Value(std::move(object));
}

// Values that colorFromScript does not accept raise EConvertError, showing the number in
// upper-case hex.
QColor colorArgument(const script::Value &v)
{
    const int64_t n = v.toInt();
    if (const auto c = colorFromScript(n))
        return *c;
    throw script::ScriptException(QStringLiteral("EConvertError"),
                                  QStringLiteral("$%1 ist keine Farbe; erwartet wird $00BBGGRR oder clNone.")
                                      .arg(QString::number(n, 16).toUpper()));
}

// The frame lines of the set members ftLeft, ftRight, ftTop, ftBottom, in their order.
const int FrameTypeLines[] = {FrameLeft, FrameRight, FrameTop, FrameBottom};
// Enumerations by their ordinal: haLeft, haRight, haCenter, haBlock and vaTop, vaBottom, vaCenter.
const HAlign HAligns[] = {HAlign::Left, HAlign::Right, HAlign::Center, HAlign::Justify};
const VAlign VAligns[] = {VAlign::Top, VAlign::Bottom, VAlign::Center};

// Returns the value's index in the table. A value missing from the table yields N, one past the
// last ordinal.
template <class E, size_t N> script::Value ordinalOf(E value, const E (&values)[N])
{
    return script::Value(int64_t(std::find(values, values + N, value) - values));
}

// Ordinals outside 0..N-1 raise ERangeError naming the property. For HAlign, 3 gives
// HAlign::Justify.
template <class E, size_t N> E enumArgument(const script::Value &v, const E (&values)[N], const char *property)
{
    const int64_t i = v.toInt();
    if (i < 0 || i >= int64_t(N))
        throw script::ScriptException(QStringLiteral("ERangeError"),
                                      QStringLiteral("%1 ist kein gültiger Wert für %2.").arg(i).arg(QLatin1String(property)));
    return values[i];
}

// Style and Typ take sets; a single member without brackets is a common slip.
script::SetBits setArgument(const script::Value &v, const char *property, const char *example)
{
    // Only a Set value passes; a bare ordinal raises EConvertError quoting the bracketed example.
    if (v.kind() != script::Kind::Set)
        throw script::ScriptException(QStringLiteral("EConvertError"),
                                      QStringLiteral("%1 erwartet eine Menge in eckigen Klammern, z. B. %2.")
                                          .arg(QLatin1String(property), QLatin1String(example)));
    return v.toSet();
}

// Registers the colour names and the ordinals used by scripts. These numbers must stay equal to
// the positions in HAligns, VAligns and FrameTypeLines, and to the Font.Style bits, so a constant
// and its table must change together.
void addLookConstants(script::Scope &scope)
{
    for (const auto &c : ScriptColorNames)
        scope.addConstant(QLatin1String(c.name), script::Value(c.value));
    const std::pair<const char *, int> ordinals[] = {
        {"haLeft", 0},   {"haRight", 1}, {"haCenter", 2}, {"haBlock", 3},     {"vaTop", 0},       {"vaBottom", 1},
        {"vaCenter", 2}, {"fsBold", 0},  {"fsItalic", 1}, {"fsUnderline", 2}, {"fsStrikeOut", 3}, {"ftLeft", 0},
        {"ftRight", 1},  {"ftTop", 2},   {"ftBottom", 3}};
    for (const auto &[name, value] : ordinals)
        scope.addConstant(QLatin1String(name), script::Value(int64_t(value)));
}

// Style is a set of fsBold (0), fsItalic, fsUnderline, fsStrikeOut: Memo1.Font.Style := [fsBold].
void addFontClass(script::Scope &scope)
{
    scope.addClass(QStringLiteral("TFont"))
        .property(
            QStringLiteral("property Name: String"), [](script::CallArgs &a) { return script::Value(font(a).family); },
            [](script::CallArgs &a) {
                font(a).family = a[0].toString();
                return script::Value();
            })
        .property(
            QStringLiteral("property Size: Integer"),
            [](script::CallArgs &a) { return script::Value(int64_t(qRound(font(a).size))); },
            [](script::CallArgs &a) {
                // Size reads back rounded to whole points, so 10.5 reads as 11. Zero and negative
                // sizes are refused with ERangeError.
                const int64_t size = a[0].toInt();
                if (size <= 0)
                    throw script::ScriptException(QStringLiteral("ERangeError"),
                                                  QStringLiteral("Die Schriftgrösse %1 ist ungültig.").arg(size));
                font(a).size = double(size);
                return script::Value();
            })
        .property(
            QStringLiteral("property Color: Integer"), [](script::CallArgs &a) { return script::Value(colorToScript(font(a).color)); },
            [](script::CallArgs &a) {
                font(a).color = colorArgument(a[0]);
                return script::Value();
            })
        .property(
            QStringLiteral("property Style: Variant"),
            [](script::CallArgs &a) {
                const Font &f = font(a);
                script::SetBits bits;
                // The bit positions are the ordinals fsBold 0 to fsStrikeOut 3.
                bits[0] = f.bold;
                bits[1] = f.italic;
                bits[2] = f.underline;
                bits[3] = f.strikeOut;
                return script::Value::set(bits);
            },
            [](script::CallArgs &a) {
                const script::SetBits bits = setArgument(a[0], "Font.Style", "[fsBold, fsItalic]");
                Font &f = font(a);
                // Assigning replaces all four flags: [fsBold] also clears italic, underline and
                // strike-out.
                f.bold = bits[0];
                f.italic = bits[1];
                f.underline = bits[2];
                f.strikeOut = bits[3];
                return script::Value();
            });
}

// Typ is a set of ftLeft, ftRight, ftTop, ftBottom; Width is in millimetres like every measure.
void addFrameClass(script::Scope &scope)
{
    scope.addClass(QStringLiteral("TfrxFrame"))
        .property(
            QStringLiteral("property Typ: Variant"),
            [](script::CallArgs &a) {
                script::SetBits bits;
                // Set bit i stands for FrameTypeLines[i], so ftTop (2) reads FrameTop.
                for (size_t i = 0; i < std::size(FrameTypeLines); ++i)
                    bits[i] = (frame(a).lines & FrameTypeLines[i]) != 0;
                return script::Value::set(bits);
            },
            [](script::CallArgs &a) {
                const script::SetBits bits = setArgument(a[0], "Frame.Typ", "[ftLeft, ftBottom]");
                // Builds the mask from scratch: [ftLeft, ftBottom] gives FrameLeft | FrameBottom
                // and drops every other line.
                int lines = 0;
                for (size_t i = 0; i < std::size(FrameTypeLines); ++i)
                    if (bits[i])
                        lines |= FrameTypeLines[i];
                frame(a).lines = lines;
                return script::Value();
            })
        .property(
            QStringLiteral("property Color: Integer"), [](script::CallArgs &a) { return script::Value(colorToScript(frame(a).color)); },
            [](script::CallArgs &a) {
                frame(a).color = colorArgument(a[0]);
                return script::Value();
            })
        .property(
            QStringLiteral("property Width: Extended"), [](script::CallArgs &a) { return script::Value(frame(a).width); },
            [](script::CallArgs &a) {
                // Negative widths are stored as 0.
                frame(a).width = qMax(0.0, a[0].toFloat());
                return script::Value();
            });
}

// A boolean member of an object or band, read and written as it stands.
template <class Access> void booleanProperty(script::ClassDef &cls, const char *name, Access access)
{
    // access returns a reference to the member, so the same lambda serves both the getter and the
    // setter.
    cls.property(
        QStringLiteral("property %1: Boolean").arg(QLatin1String(name)),
        [access](script::CallArgs &a) { return script::Value(access(a)); },
        [access](script::CallArgs &a) {
            access(a) = a[0].toBool();
            return script::Value();
        });
}

// The classes of bands and objects below TfrxComponent, with what scripts change of their looks.
void addLookClasses(script::Scope &scope)
{
    // TFont and TfrxFrame are registered first so the Font and Frame getters below can capture
    // their class definitions. registerLayout adds TfrxComponent, which these classes name as
    // their base, before calling this.
    addLookConstants(scope);
    addFontClass(scope);
    addFrameClass(scope);
    const auto fontClass = scope.findClass(QStringLiteral("TFont"));
    const auto frameClass = scope.findClass(QStringLiteral("TfrxFrame"));

    booleanProperty(scope.addClass(QStringLiteral("TfrxBand"), QStringLiteral("TfrxComponent")), "StartNewPage",
                    [](script::CallArgs &a) -> bool & { return layoutBand(a).startNewPage; });

    // Color is the fill behind a view; clNone leaves it unfilled.
    scope.addClass(QStringLiteral("TfrxView"), QStringLiteral("TfrxComponent"))
        .property(
            QStringLiteral("property Color: Integer"),
            [](script::CallArgs &a) {
                const Fill &f = view(a).fill;
                // An unfilled view reads as ScriptColorNone rather than its stored colour.
                return script::Value(f.style == FillStyle::None ? ScriptColorNone : colorToScript(f.color));
            },
            [](script::CallArgs &a) {
                const QColor c = colorArgument(a[0]);
                Fill &f = view(a).fill;
                // A colour with alpha 0 clears the fill. Any other colour makes the fill solid, so
                // assigning a colour replaces a gradient.
                if (c.alpha() == 0) {
                    f.style = FillStyle::None;
                } else {
                    f.style = FillStyle::Solid;
                    f.color = c;
                }
                return script::Value();
            })
        .property(QStringLiteral("property Frame: TfrxFrame"), [frameClass](script::CallArgs &a) {
            // Each read makes a new part pointing at the view's own frame, so Memo1.Frame.Color :=
            // ... changes the object itself.
            return part(std::make_shared<FrameItem>(&view(a).frame), frameClass);
        });

    auto &memoClass =
        scope.addClass(QStringLiteral("TfrxMemoView"), QStringLiteral("TfrxView"))
            .property(
                QStringLiteral("property Text: String"), [](script::CallArgs &a) { return script::Value(memo(a).text); },
                [](script::CallArgs &a) {
                    memo(a).text = a[0].toString();
                    return script::Value();
                })
            .property(QStringLiteral("property Font: TFont"),
                      [fontClass](script::CallArgs &a) { return part(std::make_shared<FontItem>(&memo(a).font), fontClass); })
            .property(
                QStringLiteral("property HAlign: Integer"), [](script::CallArgs &a) { return ordinalOf(memo(a).hAlign, HAligns); },
                [](script::CallArgs &a) {
                    memo(a).hAlign = enumArgument(a[0], HAligns, "HAlign");
                    return script::Value();
                })
            .property(
                QStringLiteral("property VAlign: Integer"), [](script::CallArgs &a) { return ordinalOf(memo(a).vAlign, VAligns); },
                [](script::CallArgs &a) {
                    memo(a).vAlign = enumArgument(a[0], VAligns, "VAlign");
                    return script::Value();
                });
    booleanProperty(memoClass, "AllowHTMLTags", [](script::CallArgs &a) -> bool & { return memo(a).htmlTags; });
    booleanProperty(memoClass, "WordWrap", [](script::CallArgs &a) -> bool & { return memo(a).wordWrap; });

    // Expression is the value a bar code shows, without the brackets its text holds it in.
    scope.addClass(QStringLiteral("TfrxBarCodeView"), QStringLiteral("TfrxView"))
        .property(
            QStringLiteral("property Text: String"), [](script::CallArgs &a) { return script::Value(barcode(a).text); },
            [](script::CallArgs &a) {
                barcode(a).text = a[0].toString();
                return script::Value();
            })
        .property(
            QStringLiteral("property Expression: String"),
            [](script::CallArgs &a) {
                // Yields a value only when the whole text is one bracketed expression without
                // nested brackets. [a]+[b] and plain text read as an empty string.
                static const QRegularExpression single(QStringLiteral(R"(^\[([^\[\]]*)\]$)"));
                return script::Value(single.match(barcode(a).text).captured(1));
            },
            [](script::CallArgs &a) {
                const QString e = a[0].toString().trimmed();
                // The expression is trimmed first. An empty one empties the text; otherwise "
                // Total+1 " becomes [Total+1].
                barcode(a).text = e.isEmpty() ? QString() : u'[' + e + u']';
                return script::Value();
            });

    // A line is drawn with its frame's pen, so its colour is the frame's.
    scope.addClass(QStringLiteral("TfrxLineView"), QStringLiteral("TfrxView"))
        .property(
            QStringLiteral("property Color: Integer"), [](script::CallArgs &a) { return script::Value(colorToScript(view(a).frame.color)); },
            [](script::CallArgs &a) {
                view(a).frame.color = colorArgument(a[0]);
                return script::Value();
            });
    // These classes add no properties of their own; their objects still get TfrxView's Color and
    // Frame and TfrxComponent's members.
    for (const char *cls : {"TfrxPictureView", "TfrxShapeView", "TfrxRichView", "TfrxSubreport"})
        scope.addClass(QLatin1String(cls), QStringLiteral("TfrxView"));
}

QString className(const ReportObject &o)
{
    // The class an object is registered under decides which properties scripts can use on it.
    // TfrxView is returned only for a kind outside this switch.
    switch (o.kind) {
    case ReportObject::Kind::Text: return QStringLiteral("TfrxMemoView");
    case ReportObject::Kind::Picture: return QStringLiteral("TfrxPictureView");
    case ReportObject::Kind::Line: return QStringLiteral("TfrxLineView");
    case ReportObject::Kind::Shape: return QStringLiteral("TfrxShapeView");
    case ReportObject::Kind::Barcode: return QStringLiteral("TfrxBarCodeView");
    case ReportObject::Kind::RichText: return QStringLiteral("TfrxRichView");
    case ReportObject::Kind::Subreport: return QStringLiteral("TfrxSubreport");
    }
    return QStringLiteral("TfrxView");
}

// A dialog page or one of its controls (control null: the page).
class DialogItem : public script::Object {
public:
    DialogItem(DialogPage *page, DialogControl *control) : page(page), control(control) {}
    DialogPage *page;
    DialogControl *control;
};

// Pages are registered under TfrxDialogPage, which has no control properties, so control is set
// wherever this runs.
DialogControl &control(script::CallArgs &a) { return *a.selfAs<DialogItem>().control; }

QString controlClassName(DialogControl::Kind kind)
{
    switch (kind) {
    case DialogControl::Kind::Label: return QStringLiteral("TfrxLabelControl");
    case DialogControl::Kind::Edit: return QStringLiteral("TfrxEditControl");
    case DialogControl::Kind::Memo: return QStringLiteral("TfrxMemoControl");
    case DialogControl::Kind::CheckBox: return QStringLiteral("TfrxCheckBoxControl");
    case DialogControl::Kind::ComboBox: return QStringLiteral("TfrxComboBoxControl");
    case DialogControl::Kind::DateEdit: return QStringLiteral("TfrxDateEditControl");
    case DialogControl::Kind::Button: return QStringLiteral("TfrxButtonControl");
    }
    return QStringLiteral("TfrxDialogControl");
}

// A read-write String property of a control.
script::NativeFunction textGetter()
{
    return [](script::CallArgs &a) { return script::Value(control(a).text); };
}
script::NativeFunction textSetter()
{
    return [](script::CallArgs &a) {
        control(a).text = a[0].toString();
        return script::Value();
    };
}

} // namespace

QString scriptExpression(const QString &expression)
{
    // One scan rewrites report notation into Pascal. Quoted strings are matched first and copied
    // untouched, so brackets or # inside them survive. <DataSet."Field"> becomes
    // __Field('DataSet', 'Field'). Page#, TotalPages# and Line# lose their # and become calls to
    // the functions from registerRuntime, with Line turning into LineThrough. For example,
    // <Orders."Total"> * 2 becomes __Field('Orders', 'Total') * 2.
    static const QRegularExpression token(
        QStringLiteral(R"x('(?:[^']|'')*'|<\s*([A-Za-z_]\w*)\s*\.\s*"([^"]*)"\s*>|\b(Page|TotalPages|Line)#)x"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype at = 0;
    for (auto it = token.globalMatch(expression); it.hasNext();) {
        const auto m = it.next();
        // Copies the text between matches unchanged.
        out += expression.mid(at, m.capturedStart() - at);
        if (!m.captured(1).isEmpty())
            out += QStringLiteral("__Field(%1, %2)").arg(quoted(m.captured(1)), quoted(m.captured(2)));
        else if (!m.captured(3).isEmpty())
            out += m.captured(3).compare(QLatin1String("Line"), Qt::CaseInsensitive) == 0 ? QStringLiteral("LineThrough")
                                                                                         : m.captured(3);
        else
            out += m.captured(0);
        at = m.capturedEnd();
    }
    return out + expression.mid(at);
}

// The host scope is created over script::sharedScope(). The main interpreter starts empty and gets
// its source only in start.
PascalScriptHost::PascalScriptHost()
    : scope_(std::make_unique<script::Scope>(&script::sharedScope())), main_(std::make_unique<script::Interpreter>())
{
}

PascalScriptHost::~PascalScriptHost() = default;

void PascalScriptHost::registerRuntime()
{
    // The functions capture the runtime pointer, so they are registered anew on each start after
    // the scope is cleared.
    ReportRuntime *rt = runtime_;
    scope_->addFunction(QStringLiteral("function __Field(const DataSet: String; const FieldName: String): Variant"),
                        [rt](script::CallArgs &a) {
                            return toScript(rt->fieldValue(a[0].toString(), a[1].toString()));
                        });
    const std::pair<const char *, SystemValue> values[] = {{"Page", SystemValue::Page},
                                                           {"TotalPages", SystemValue::TotalPages},
                                                           {"Line", SystemValue::Line},
                                                           {"LineThrough", SystemValue::LineThrough}};
    // which = which copies the structured binding into the lambda, because structured bindings
    // cannot be captured directly before C++20.
    for (const auto &[name, which] : values)
        scope_->addFunction(QStringLiteral("function %1: Integer").arg(QLatin1String(name)),
                            [rt, which = which](script::CallArgs &) { return toScript(rt->systemValue(which)); });
}

void PascalScriptHost::registerLayout()
{
    auto &component = scope_->addClass(QStringLiteral("TfrxComponent"));
    component.property(QStringLiteral("property Name: String"), [](script::CallArgs &a) {
        const LayoutItem &i = item(a);
        // With band null, the item is an object.
        return script::Value(i.band ? i.band->name : i.object->name);
    });
    component.property(
        QStringLiteral("property Visible: Boolean"),
        [](script::CallArgs &a) {
            const LayoutItem &i = item(a);
            return script::Value(i.band ? i.band->visible : i.object->visible);
        },
        [](script::CallArgs &a) {
            // The conditional yields a reference to one of the two members, so a single assignment
            // writes the right one.
            LayoutItem &i = item(a);
            (i.band ? i.band->visible : i.object->visible) = a[0].toBool();
            return script::Value();
        });
    // One getter and setter pair per measure, told apart by the captured name.
    for (const QString &name : {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"), QStringLiteral("Height")}) {
        component.property(
            QStringLiteral("property %1: Extended").arg(name),
            [name](script::CallArgs &a) {
                const LayoutItem &i = item(a);
                // Bands have only a height. Left, Top and Width read 0 on a band, and setting them
                // is ignored.
                if (i.band)
                    return script::Value(name == QLatin1String("Height") ? i.band->height : 0.0);
                const QRectF &g = i.object->geometry;
                return script::Value(name == QLatin1String("Left") ? g.left()
                                     : name == QLatin1String("Top") ? g.top()
                                     : name == QLatin1String("Width") ? g.width() : g.height());
            },
            [name](script::CallArgs &a) {
                LayoutItem &i = item(a);
                const double v = a[0].toFloat();
                if (i.band) {
                    if (name == QLatin1String("Height"))
                        i.band->height = qMax(0.0, v);
                    return script::Value();
                }
                // Left and Top move the object and keep its size. Width and Height keep its
                // top-left, and negative values are stored as 0.
                QRectF &g = i.object->geometry;
                if (name == QLatin1String("Left")) g.moveLeft(v);
                else if (name == QLatin1String("Top")) g.moveTop(v);
                else if (name == QLatin1String("Width")) g.setWidth(qMax(0.0, v));
                else g.setHeight(qMax(0.0, v));
                return script::Value();
            });
    }
    addLookClasses(*scope_);

    // Only named bands and objects become script objects, each under the class of its kind.
    for (const auto &page : runtime_->layout().pages)
        for (const auto &band : page->bands) {
            if (!band->name.isEmpty())
                scope_->addObject(band->name, QStringLiteral("TfrxBand"), std::make_shared<LayoutItem>(band.get(), nullptr));
            for (const auto &o : band->objects)
                if (!o->name.isEmpty())
                    scope_->addObject(o->name, className(*o), std::make_shared<LayoutItem>(nullptr, o.get()));
        }
}

void PascalScriptHost::registerDialogs()
{
    auto &page = scope_->addClass(QStringLiteral("TfrxDialogPage"));
    page.property(QStringLiteral("property Name: String"),
                  [](script::CallArgs &a) { return script::Value(a.selfAs<DialogItem>().page->name); });
    page.property(QStringLiteral("property Caption: String"),
                  [](script::CallArgs &a) { return script::Value(a.selfAs<DialogItem>().page->caption); });

    auto &base = scope_->addClass(QStringLiteral("TfrxDialogControl"));
    base.property(QStringLiteral("property Name: String"), [](script::CallArgs &a) { return script::Value(control(a).name); });
    base.property(
        QStringLiteral("property Visible: Boolean"), [](script::CallArgs &a) { return script::Value(control(a).visible); },
        [](script::CallArgs &a) {
            control(a).visible = a[0].toBool();
            return script::Value();
        });
    for (const QString &which : {QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"), QStringLiteral("Height")}) {
        // Control geometry is read-only for scripts, in whole pixels; only getters are registered.
        base.property(QStringLiteral("property %1: Integer").arg(which), [which](script::CallArgs &a) {
            const QRect &g = control(a).geometry;
            return script::Value(int64_t(which == QLatin1String("Left")  ? g.left()
                                         : which == QLatin1String("Top") ? g.top()
                                         : which == QLatin1String("Width") ? g.width()
                                                                           : g.height()));
        });
    }
    // Edit and memo show the control's text as Text; label, button and check box show the same
    // member as Caption.
    for (const char *cls : {"TfrxEditControl", "TfrxMemoControl"})
        scope_->addClass(QLatin1String(cls), QStringLiteral("TfrxDialogControl"))
            .property(QStringLiteral("property Text: String"), textGetter(), textSetter());
    for (const char *cls : {"TfrxLabelControl", "TfrxButtonControl"})
        scope_->addClass(QLatin1String(cls), QStringLiteral("TfrxDialogControl"))
            .property(QStringLiteral("property Caption: String"), textGetter(), textSetter());
    scope_->addClass(QStringLiteral("TfrxCheckBoxControl"), QStringLiteral("TfrxDialogControl"))
        .property(QStringLiteral("property Caption: String"), textGetter(), textSetter())
        .property(
            QStringLiteral("property Checked: Boolean"), [](script::CallArgs &a) { return script::Value(control(a).checked); },
            [](script::CallArgs &a) {
                control(a).checked = a[0].toBool();
                return script::Value();
            });
    scope_->addClass(QStringLiteral("TfrxComboBoxControl"), QStringLiteral("TfrxDialogControl"))
        .property(QStringLiteral("property Text: String"), textGetter(), textSetter())
        .property(
            QStringLiteral("property ItemIndex: Integer"),
            [](script::CallArgs &a) { return script::Value(int64_t(control(a).itemIndex)); },
            [](script::CallArgs &a) {
                DialogControl &c = control(a);
                const int64_t i = a[0].toInt();
                // An index outside the items becomes -1 and empties Text. A valid index also
                // copies that item into Text: with items A and B, ItemIndex := 1 sets Text to B.
                c.itemIndex = i >= 0 && i < c.items.size() ? int(i) : -1;
                c.text = c.itemIndex >= 0 ? c.items.at(c.itemIndex) : QString();
                return script::Value();
            });
    scope_->addClass(QStringLiteral("TfrxDateEditControl"), QStringLiteral("TfrxDialogControl"))
        .property(
            QStringLiteral("property Date: TDateTime"), [](script::CallArgs &a) { return toScript(control(a).date); },
            [](script::CallArgs &a) {
                // A value with a time part comes out of fromScript as a QDateTime, and toDate
                // keeps only its date.
                control(a).date = fromScript(a[0]).toDate();
                return script::Value();
            });

    for (DialogPage &p : runtime_->layout().dialogs) {
        if (!p.name.isEmpty())
            scope_->addObject(p.name, QStringLiteral("TfrxDialogPage"), std::make_shared<DialogItem>(&p, nullptr));
        for (DialogControl &c : p.controls)
            if (!c.name.isEmpty())
                scope_->addObject(c.name, controlClassName(c.kind), std::make_shared<DialogItem>(&p, &c));
    }
}

void PascalScriptHost::start(ReportRuntime &runtime)
{
    // Everything from a previous run is reset before registering. Runtime functions come first,
    // then layout classes and objects, then dialogs.
    runtime_ = &runtime;
    expressions_.clear();
    scope_->clear();
    registerRuntime();
    registerLayout();
    registerDialogs();
    // The main interpreter is cleared and attached to the freshly filled scope.
    main_->clear();
    main_->setParentScope(scope_.get());
    main_->setScriptName(QStringLiteral("Berichtsskript"));
    const QString source = runtime.layout().script;
    // A blank script is neither compiled nor run.
    if (source.trimmed().isEmpty())
        return;
    // Scripts read fields with the same <DataSet."FIELD"> notation as texts.
    main_->setSource(scriptExpression(source));
    try {
        main_->compile();
        // run executes the script's main block once, so its top-level statements take effect
        // before any expression is evaluated or event is called.
        main_->run();
    } catch (const script::CompileError &) {
        rethrow(QStringLiteral("Fehler im Berichtsskript"));
    } catch (const script::RuntimeError &) {
        rethrow(QStringLiteral("Fehler im Berichtsskript"));
    }
}

QVariant PascalScriptHost::evaluate(const QString &expression)
{
    const QString where = QStringLiteral("Fehler im Ausdruck „%1“").arg(expression);
    try {
        // Each distinct expression text is compiled once into a function __Value and cached until
        // finish or the next start. operator[] inserts an empty slot; if compiling throws, the
        // slot stays empty and the next call compiles again.
        auto &in = expressions_[expression];
        if (!in) {
            auto compiled = std::make_shared<script::Interpreter>();
            compiled->setParentScope(scope_.get());
            compiled->setScriptName(expression);
            // 1 + 2 becomes the body Result := 1 + 2, after report notation has been rewritten.
            compiled->setSource(QStringLiteral("function __Value: Variant;\nbegin\n  Result := %1;\nend;\n\nbegin\nend.")
                                    .arg(scriptExpression(expression)));
            compiled->compile();
            in = std::move(compiled);
        }
        return fromScript(in->call(QStringLiteral("__Value")));
    } catch (const script::CompileError &) {
        rethrow(where);
    } catch (const script::RuntimeError &) {
        rethrow(where);
    }
}

void PascalScriptHost::runEvent(const QString &procedure, const QString &sender)
{
    // An uncompiled script or an unknown procedure raises ReportError before anything runs.
    if (!main_->isCompiled() || !main_->hasRoutine(procedure))
        throw ReportError(QStringLiteral("Das Berichtsskript hat keine Prozedur „%1“.").arg(procedure));
    // The sender is looked up only in the host scope. An unknown or unnamed sender is passed as
    // nil.
    const auto *entry = scope_->findHere(sender);
    const script::Value senderValue = entry && entry->cell ? *entry->cell : script::Value::nil();
    try {
        main_->call(procedure, {senderValue});
    } catch (const script::RuntimeError &) {
        rethrow(QStringLiteral("Fehler im Berichtsskript"));
    }
}

void PascalScriptHost::finish()
{
    // Drops the cached expression interpreters, which hold the host scope as their parent, and
    // forgets the runtime.
    expressions_.clear();
    runtime_ = nullptr;
}

} // namespace report
