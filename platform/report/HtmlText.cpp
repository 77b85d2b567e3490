#include "platform/report/HtmlText.h"

#include <QColor>
#include <optional>

namespace report {
namespace {

constexpr double MinFontSize = 1;
constexpr double MaxFontSize = 500;

// An open tag and, for <font>, what it changes.
struct OpenTag {
    explicit OpenTag(QString tagName) : name(std::move(tagName)) {}
    QString name;
    std::optional<QColor> color;
    std::optional<double> size;
    bool relativeSize = false;
    std::optional<QString> face;
};

struct Attribute {
    QString name;
    QString value;
};

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

std::optional<QChar> entityChar(QStringView name)
{
    static const std::pair<const char16_t *, char16_t> entities[] = {
        {u"lt", u'<'}, {u"gt", u'>'}, {u"amp", u'&'}, {u"quot", u'"'}, {u"nbsp", u'\u00a0'}};
    for (const auto &[entity, c] : entities)
        if (name.compare(QStringView(entity), Qt::CaseInsensitive) == 0)
            return QChar(c);
    return std::nullopt;
}

// An entity at `pos` ('&'): its character and the position behind its ';'.
std::optional<std::pair<QChar, int>> entityAt(QStringView s, int pos)
{
    int end = pos + 1;
    while (end < s.size() && isAsciiLetter(s[end]))
        ++end;
    if (end >= s.size() || s[end] != u';')
        return std::nullopt;
    if (const auto c = entityChar(s.mid(pos + 1, end - pos - 1)))
        return std::pair{*c, end + 1};
    return std::nullopt;
}

QString decodeEntities(QStringView s)
{
    QString out;
    for (int i = 0; i < s.size();) {
        if (s[i] == u'&') {
            if (const auto e = entityAt(s, i)) {
                out += e->first;
                i = e->second;
                continue;
            }
        }
        out += s[i++];
    }
    return out;
}

// A tag as written, before its meaning is checked.
struct RawTag {
    QString name; // lower case
    bool closing = false;
    bool selfClosing = false;
    std::vector<Attribute> attributes;
    int end = 0; // position behind '>'
};

class TagScanner {
public:
    explicit TagScanner(QStringView s) : s_(s) {}

    // The tag starting at `pos` ('<'), or nothing when it is not written as a tag.
    std::optional<RawTag> scan(int pos)
    {
        p_ = pos + 1;
        RawTag tag;
        if (more() && s_[p_] == u'/') {
            tag.closing = true;
            ++p_;
        }
        tag.name = word().toLower();
        if (tag.name.isEmpty())
            return std::nullopt;
        while (true) {
            const bool spaced = skipSpaces();
            if (!more())
                return std::nullopt;
            if (s_[p_] == u'>') {
                tag.end = p_ + 1;
                return tag;
            }
            if (s_[p_] == u'/' && p_ + 1 < s_.size() && s_[p_ + 1] == u'>') {
                tag.selfClosing = true;
                tag.end = p_ + 2;
                return tag;
            }
            if (!spaced)
                return std::nullopt;
            Attribute a;
            a.name = word().toLower();
            skipSpaces();
            if (a.name.isEmpty() || !more() || s_[p_] != u'=')
                return std::nullopt;
            ++p_;
            skipSpaces();
            const auto value = attributeValue();
            if (!value)
                return std::nullopt;
            a.value = decodeEntities(*value);
            tag.attributes.push_back(std::move(a));
        }
    }

private:
    bool more() const { return p_ < s_.size(); }

    bool skipSpaces()
    {
        const int start = p_;
        while (more() && s_[p_].isSpace())
            ++p_;
        return p_ > start;
    }

    QString word()
    {
        const int start = p_;
        while (more() && isAsciiLetter(s_[p_]))
            ++p_;
        return s_.mid(start, p_ - start).toString();
    }

    std::optional<QStringView> attributeValue()
    {
        if (!more())
            return std::nullopt;
        const QChar quote = s_[p_];
        if (quote == u'"' || quote == u'\'') {
            const int close = int(s_.indexOf(quote, p_ + 1));
            if (close < 0)
                return std::nullopt;
            const QStringView value = s_.mid(p_ + 1, close - p_ - 1);
            p_ = close + 1;
            return value;
        }
        const int start = p_;
        while (more() && !s_[p_].isSpace() && s_[p_] != u'>' && s_[p_] != u'<' && s_[p_] != u'"' && s_[p_] != u'\'')
            ++p_;
        if (p_ == start)
            return std::nullopt;
        return s_.mid(start, p_ - start);
    }

    QStringView s_;
    int p_ = 0;
};

bool isStyleTag(const QString &name)
{
    return name == u"b" || name == u"i" || name == u"u" || name == u"s" || name == u"sub" || name == u"sup";
}

// The attributes of a <font> tag, or nothing when one of them cannot be read.
std::optional<OpenTag> fontTag(const std::vector<Attribute> &attributes)
{
    OpenTag tag(QStringLiteral("font"));
    for (const Attribute &a : attributes) {
        const QString value = a.value.trimmed();
        if (a.name == u"color") {
            const QColor c = QColor::fromString(value);
            if (!c.isValid())
                return std::nullopt;
            tag.color = c;
        } else if (a.name == u"size") {
            bool ok = false;
            const double size = value.toDouble(&ok);
            tag.relativeSize = value.startsWith(u'+') || value.startsWith(u'-');
            if (!ok || (!tag.relativeSize && (size < MinFontSize || size > MaxFontSize)) || qAbs(size) > MaxFontSize)
                return std::nullopt;
            tag.size = size;
        } else if (a.name == u"face") {
            if (value.isEmpty())
                return std::nullopt;
            tag.face = value;
        } else {
            return std::nullopt;
        }
    }
    return tag;
}

class HtmlReader {
public:
    HtmlReader(const QString &markup, const Font &base) : markup_(markup), base_(base) { restyle(); }

    StyledText read()
    {
        TagScanner scanner(markup_);
        for (int i = 0; i < markup_.size();) {
            const QChar c = markup_[i];
            if (c == u'<') {
                if (const auto tag = scanner.scan(i); tag && apply(*tag)) {
                    i = tag->end;
                    continue;
                }
            } else if (c == u'&') {
                if (const auto e = entityAt(markup_, i)) {
                    append(e->first);
                    i = e->second;
                    continue;
                }
            }
            append(c);
            ++i;
        }
        return std::move(out_);
    }

private:
    // Applies a tag that means something; false leaves it to be printed as written.
    bool apply(const RawTag &tag)
    {
        if (tag.name == u"br") {
            if (tag.closing || !tag.attributes.empty())
                return false;
            append(u'\n');
            return true;
        }
        if (tag.selfClosing)
            return false;
        if (tag.closing) {
            if (!tag.attributes.empty())
                return false;
            for (auto it = open_.rbegin(); it != open_.rend(); ++it)
                if (it->name == tag.name) {
                    open_.erase(std::next(it).base());
                    restyle();
                    return true;
                }
            return false;
        }
        if (isStyleTag(tag.name)) {
            if (!tag.attributes.empty())
                return false;
            open_.emplace_back(tag.name);
        } else if (tag.name == u"font") {
            auto font = fontTag(tag.attributes);
            if (!font)
                return false;
            open_.push_back(std::move(*font));
        } else {
            return false;
        }
        restyle();
        return true;
    }

    // The style in force: the base changed by the open tags, outermost first.
    void restyle()
    {
        font_ = base_;
        script_ = TextScript::Normal;
        for (const OpenTag &t : open_) {
            if (t.name == u"b")
                font_.bold = true;
            else if (t.name == u"i")
                font_.italic = true;
            else if (t.name == u"u")
                font_.underline = true;
            else if (t.name == u"s")
                font_.strikeOut = true;
            else if (t.name == u"sub")
                script_ = TextScript::Sub;
            else if (t.name == u"sup")
                script_ = TextScript::Super;
            if (t.color)
                font_.color = *t.color;
            if (t.size)
                font_.size = qBound(MinFontSize, t.relativeSize ? font_.size + *t.size : *t.size, MaxFontSize);
            if (t.face)
                font_.family = *t.face;
        }
    }

    void append(QChar c)
    {
        if (out_.runs.empty() || out_.runs.back().font != font_ || out_.runs.back().script != script_)
            out_.runs.push_back({int(out_.plain.size()), 0, font_, script_});
        out_.plain += c;
        ++out_.runs.back().length;
    }

    const QString &markup_;
    const Font &base_;
    std::vector<OpenTag> open_;
    Font font_;
    TextScript script_ = TextScript::Normal;
    StyledText out_;
};

} // namespace

StyledText readHtmlText(const QString &markup, const Font &base) { return HtmlReader(markup, base).read(); }

QString escapeHtmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'"') // safe inside a quoted attribute too
            out += QLatin1String("&quot;");
        else
            out += c;
    }
    return out;
}

} // namespace report
