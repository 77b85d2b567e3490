#include "platform/richtext/RtfReader.h"

#include "platform/richtext/CodePage.h"
#include "platform/richtext/DocumentBuilder.h"
#include "platform/richtext/ImageResources.h"
#include "platform/richtext/RtfListTable.h"
#include "platform/richtext/RtfPicture.h"
#include "platform/richtext/RtfState.h"
#include "platform/richtext/RtfTokenizer.h"

#include <QColor>
#include <QHash>
#include <QTextDocument>
#include <QUrl>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace richtext {

namespace {

// Nesting beyond this depth is not real RTF; deeper groups share the state of the last one.
constexpr std::size_t kMaxDepth = 500;

enum class Destination {
    Normal,
    FontTable,
    ColorTable,
    ListTable,
    ListOverrideTable,
    Picture,
    FieldInstruction,
    ListNumbering, // {\*\pn ...}
    ListMarker,    // {\pntxtb ...}
};

struct GroupState {
    CharState chr;
    ParaState para;
    Destination destination = Destination::Normal;
    int unicodeSkip = 1; // \uc
    int fieldLink = -1;  // the hyperlink of the field this group belongs to
};

enum class Kw {
    // document
    Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, UnicodeSkip, Unicode, Bin,
    // destinations
    FontTable, ColorTable, ListTable, ListOverrideTable, Pict, ShapePicture, FieldInstruction,
    FieldResult, Pn, PnTextBefore, Skipped,
    // tables of the header
    Red, Green, Blue, FontCharset, List, ListLevel, LevelNfc, ListId, ListOverride,
    // character formatting
    Plain, Font, FontSize, Bold, Italic, Underline, UnderlineNone, Strike, Super, Sub, NoSuperSub,
    Up, Down, ForeColor, BackColor, Hidden,
    // paragraph formatting
    Pard, Par, Line, Tab, AlignLeft, AlignCenter, AlignRight, AlignJustify, LeftIndent,
    RightIndent, FirstIndent, SpaceBefore, SpaceAfter, LineSpacing, LineMultiple, InTable,
    ListNumber, ListLevelNumber,
    // older list paragraphs
    PnBullet, PnBody, PnContinue, PnOutline, PnDecimal, PnUpperLetter, PnLowerLetter,
    PnUpperRoman, PnLowerRoman,
    // tables
    RowDefaults, CellRight, RowLeft, RowGap, RowPadding, RowPaddingUnit, CellBorder, NoBorder,
    CellPadding, CellPaddingUnit, Cell, Row, NestedCell, NestedRow,
    // pictures
    PngBlip, JpegBlip, OtherPicture, PicGoalWidth, PicGoalHeight, PicScaleX, PicScaleY,
    // characters
    EmDash, EnDash, EmSpace, EnSpace, Bullet, LeftQuote, RightQuote, LeftDoubleQuote,
    RightDoubleQuote, QuarterEmSpace,
};

const std::unordered_map<std::string_view, Kw> &keywords()
{
    static const std::unordered_map<std::string_view, Kw> table = {
        {"ansi", Kw::Ansi}, {"mac", Kw::Mac}, {"pc", Kw::Pc}, {"pca", Kw::Pca},
        {"ansicpg", Kw::AnsiCodePage}, {"deff", Kw::DefaultFont}, {"uc", Kw::UnicodeSkip},
        {"u", Kw::Unicode}, {"bin", Kw::Bin},
        {"fonttbl", Kw::FontTable}, {"colortbl", Kw::ColorTable}, {"listtable", Kw::ListTable},
        {"listoverridetable", Kw::ListOverrideTable}, {"pict", Kw::Pict},
        {"shppict", Kw::ShapePicture}, {"fldinst", Kw::FieldInstruction},
        {"fldrslt", Kw::FieldResult}, {"pn", Kw::Pn}, {"pntxtb", Kw::PnTextBefore},
        {"red", Kw::Red}, {"green", Kw::Green}, {"blue", Kw::Blue}, {"fcharset", Kw::FontCharset},
        {"list", Kw::List}, {"listlevel", Kw::ListLevel}, {"levelnfc", Kw::LevelNfc},
        {"levelnfcn", Kw::LevelNfc}, {"listid", Kw::ListId}, {"listoverride", Kw::ListOverride},
        {"plain", Kw::Plain}, {"f", Kw::Font}, {"fs", Kw::FontSize}, {"b", Kw::Bold},
        {"i", Kw::Italic}, {"ul", Kw::Underline}, {"uld", Kw::Underline}, {"uldb", Kw::Underline},
        {"ulw", Kw::Underline}, {"ulwave", Kw::Underline}, {"uldash", Kw::Underline},
        {"uldashd", Kw::Underline}, {"uldashdd", Kw::Underline}, {"ulth", Kw::Underline},
        {"ulhwave", Kw::Underline}, {"ulldash", Kw::Underline}, {"ulthd", Kw::Underline},
        {"ulnone", Kw::UnderlineNone}, {"strike", Kw::Strike}, {"striked", Kw::Strike},
        {"super", Kw::Super}, {"sub", Kw::Sub}, {"nosupersub", Kw::NoSuperSub}, {"up", Kw::Up},
        {"dn", Kw::Down}, {"cf", Kw::ForeColor}, {"cb", Kw::BackColor},
        {"highlight", Kw::BackColor}, {"chcbpat", Kw::BackColor}, {"v", Kw::Hidden},
        {"pard", Kw::Pard}, {"par", Kw::Par}, {"sect", Kw::Par}, {"line", Kw::Line},
        {"tab", Kw::Tab}, {"ql", Kw::AlignLeft}, {"qc", Kw::AlignCenter}, {"qr", Kw::AlignRight},
        {"qj", Kw::AlignJustify}, {"qd", Kw::AlignJustify}, {"li", Kw::LeftIndent},
        {"lin", Kw::LeftIndent}, {"ri", Kw::RightIndent}, {"rin", Kw::RightIndent},
        {"fi", Kw::FirstIndent}, {"sb", Kw::SpaceBefore}, {"sa", Kw::SpaceAfter},
        {"sl", Kw::LineSpacing}, {"slmult", Kw::LineMultiple}, {"intbl", Kw::InTable},
        {"ls", Kw::ListNumber}, {"ilvl", Kw::ListLevelNumber},
        {"pnlvlblt", Kw::PnBullet}, {"pnlvlbody", Kw::PnBody}, {"pnlvlcont", Kw::PnContinue},
        {"pnlvl", Kw::PnOutline}, {"pndec", Kw::PnDecimal}, {"pnucltr", Kw::PnUpperLetter},
        {"pnlcltr", Kw::PnLowerLetter}, {"pnucrm", Kw::PnUpperRoman}, {"pnlcrm", Kw::PnLowerRoman},
        {"trowd", Kw::RowDefaults}, {"cellx", Kw::CellRight}, {"trleft", Kw::RowLeft},
        {"trgaph", Kw::RowGap}, {"trpaddt", Kw::RowPadding}, {"trpaddl", Kw::RowPadding},
        {"trpaddb", Kw::RowPadding}, {"trpaddr", Kw::RowPadding}, {"trpaddft", Kw::RowPaddingUnit},
        {"trpaddfl", Kw::RowPaddingUnit}, {"trpaddfb", Kw::RowPaddingUnit},
        {"trpaddfr", Kw::RowPaddingUnit}, {"clbrdrt", Kw::CellBorder}, {"clbrdrb", Kw::CellBorder},
        {"clbrdrl", Kw::CellBorder}, {"clbrdrr", Kw::CellBorder}, {"brdrnone", Kw::NoBorder},
        {"brdrnil", Kw::NoBorder}, {"clpadt", Kw::CellPadding}, {"clpadl", Kw::CellPadding},
        {"clpadb", Kw::CellPadding}, {"clpadr", Kw::CellPadding}, {"clpadft", Kw::CellPaddingUnit},
        {"clpadfl", Kw::CellPaddingUnit}, {"clpadfb", Kw::CellPaddingUnit},
        {"clpadfr", Kw::CellPaddingUnit}, {"cell", Kw::Cell}, {"row", Kw::Row},
        {"nestcell", Kw::NestedCell}, {"nestrow", Kw::NestedRow},
        {"pngblip", Kw::PngBlip}, {"jpegblip", Kw::JpegBlip}, {"emfblip", Kw::OtherPicture},
        {"wmetafile", Kw::OtherPicture}, {"macpict", Kw::OtherPicture},
        {"pmmetafile", Kw::OtherPicture}, {"dibitmap", Kw::OtherPicture},
        {"wbitmap", Kw::OtherPicture}, {"picwgoal", Kw::PicGoalWidth},
        {"pichgoal", Kw::PicGoalHeight}, {"picscalex", Kw::PicScaleX},
        {"picscaley", Kw::PicScaleY},
        {"emdash", Kw::EmDash}, {"endash", Kw::EnDash}, {"emspace", Kw::EmSpace},
        {"enspace", Kw::EnSpace}, {"bullet", Kw::Bullet}, {"lquote", Kw::LeftQuote},
        {"rquote", Kw::RightQuote}, {"ldblquote", Kw::LeftDoubleQuote},
        {"rdblquote", Kw::RightDoubleQuote}, {"qmspace", Kw::QuarterEmSpace},
        // Destinations whose content is not part of the shown text.
        {"stylesheet", Kw::Skipped}, {"info", Kw::Skipped}, {"header", Kw::Skipped},
        {"footer", Kw::Skipped}, {"headerl", Kw::Skipped}, {"headerr", Kw::Skipped},
        {"headerf", Kw::Skipped}, {"footerl", Kw::Skipped}, {"footerr", Kw::Skipped},
        {"footerf", Kw::Skipped}, {"footnote", Kw::Skipped}, {"annotation", Kw::Skipped},
        {"pntext", Kw::Skipped}, {"listtext", Kw::Skipped}, {"pntxta", Kw::Skipped},
        {"nonshppict", Kw::Skipped}, {"xe", Kw::Skipped}, {"tc", Kw::Skipped},
        {"txe", Kw::Skipped}, {"rxe", Kw::Skipped}, {"template", Kw::Skipped},
        {"filetbl", Kw::Skipped}, {"revtbl", Kw::Skipped}, {"rsidtbl", Kw::Skipped},
        {"themedata", Kw::Skipped}, {"colorschememapping", Kw::Skipped},
        {"latentstyles", Kw::Skipped}, {"datastore", Kw::Skipped}, {"xmlnstbl", Kw::Skipped},
        {"generator", Kw::Skipped}, {"private", Kw::Skipped}, {"pgdsctbl", Kw::Skipped},
        {"leveltext", Kw::Skipped}, {"levelnumbers", Kw::Skipped}, {"listname", Kw::Skipped},
        {"objdata", Kw::Skipped}, {"objclass", Kw::Skipped}, {"shpinst", Kw::Skipped},
        {"shptxt", Kw::Skipped}, {"sp", Kw::Skipped}, {"sn", Kw::Skipped}, {"sv", Kw::Skipped},
        {"ftnsep", Kw::Skipped}, {"ftnsepc", Kw::Skipped}, {"aftnsep", Kw::Skipped},
        {"aftnsepc", Kw::Skipped}, {"do", Kw::Skipped}, {"bkmkstart", Kw::Skipped},
        {"bkmkend", Kw::Skipped}, {"comment", Kw::Skipped}, {"doccomm", Kw::Skipped},
        {"docvar", Kw::Skipped}, {"userprops", Kw::Skipped}, {"panose", Kw::Skipped},
        {"falt", Kw::Skipped}, {"atnid", Kw::Skipped}, {"atnauthor", Kw::Skipped},
    };
    return table;
}

std::optional<Kw> lookup(QByteArrayView word)
{
    const auto &table = keywords();
    const auto found = table.find(std::string_view(word.data(), static_cast<std::size_t>(word.size())));
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

// The side a border or padding keyword speaks of: its last letter (\clbrdrt, \clpadfl, \trpaddr ...).
CellSide sideOf(QByteArrayView word)
{
    switch (word.isEmpty() ? 't' : word.back()) {
    case 'l': return CellSide::Left;
    case 'b': return CellSide::Bottom;
    case 'r': return CellSide::Right;
    default: return CellSide::Top;
    }
}

// Characters that would change the structure of the document rather than show as text.
bool isStructural(char16_t c)
{
    return (c < 0x20 && c != u'\t') || c == 0x2029 || c == 0xFFFC || c == 0xFDD0 || c == 0xFDD1;
}

QString cleaned(const QString &text)
{
    bool clean = true;
    for (QChar c : text)
        if (isStructural(c.unicode())) {
            clean = false;
            break;
        }
    if (clean)
        return text;
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() == 0x2029)
            result.append(QChar::LineSeparator);
        else if (!isStructural(c.unicode()))
            result.append(c);
    }
    return result;
}

bool isPlainAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80 || (c < 0x20 && c != '\t'))
            return false;
    return true;
}

// The target of a HYPERLINK field instruction; empty for other fields.
QString hyperlinkTarget(const QString &instruction)
{
    QString rest = instruction.trimmed();
    if (!rest.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    rest = rest.mid(9).trimmed();
    QString prefix;
    if (rest.startsWith(QLatin1String("\\l"))) {
        prefix = QStringLiteral("#");
        rest = rest.mid(2).trimmed();
    }
    if (!rest.startsWith(QLatin1Char('"')))
        return prefix + rest.section(QLatin1Char(' '), 0, 0);
    // Within quotes a backslash takes the next character as it is.
    QString target = prefix;
    for (qsizetype i = 1; i < rest.size() && rest.at(i) != QLatin1Char('"'); ++i) {
        if (rest.at(i) == QLatin1Char('\\') && i + 1 < rest.size())
            ++i;
        target.append(rest.at(i));
    }
    return target;
}

class Reader {
public:
    Reader(QByteArrayView rtf, QTextDocument &document)
        : tokenizer_(rtf), document_(document), builder_(document)
    {
        stack_.emplace_back(); // the state outside every group
    }

    void read();

private:
    GroupState &state() { return stack_.back(); }
    bool inDocumentGroup() const { return stack_.size() >= 2; }

    void openGroup();
    void closeGroup();
    void endDestination(const GroupState &closed);
    void handleWord(const RtfToken &token);
    void handleFormatting(Kw keyword, const RtfToken &token);
    bool handleHeaderWord(Kw keyword, int value);
    void handleSymbol(char symbol);
    void handleText(QByteArrayView bytes);
    void handleByte(int byte);
    void enterDestination(Destination destination);
    void skipDestination();

    void appendText(const QString &text);
    void appendUnicode(int code);
    void flushBytes();
    void flushRun();
    void finish();

    void commitFont();
    void commitColor();
    void insertPicture();
    ParaState resolved(const ParaState &para) const;
    QTextCharFormat charFormat(const CharState &chr);
    QColor color(int index) const;
    int codePageNow() const;
    CodePage &codePage(int number);

    RtfTokenizer tokenizer_;
    QTextDocument &document_;
    DocumentBuilder builder_;
    std::vector<GroupState> stack_;
    int overflowDepth_ = 0;
    bool ignorable_ = false;  // \* came before the next control word
    int skipChars_ = 0;       // fallback characters still to drop after \u
    char16_t highSurrogate_ = 0;
    bool finished_ = false;

    int documentCodePage_ = 1252;
    int defaultFont_ = 0;
    struct Font {
        QString name;
        int codePage = 0;
    };
    QHash<int, Font> fonts_;
    int fontNumber_ = 0;
    int fontCharset_ = 0;
    QString fontName_;
    QList<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool colorSet_ = false;
    RtfListTable lists_;
    QStringList links_;
    QString fieldInstruction_;
    QString listMarker_;
    RtfPicture picture_;
    int imageCount_ = 0;
    std::map<int, CodePage> codePages_;

    QByteArray pendingBytes_; // \'hh and 8-bit text, decoded together in the code page
    QString run_;
    CharState runState_;
    CharState formatState_;
    QTextCharFormat format_;
    bool formatCached_ = false;
};

void Reader::read()
{
    while (!finished_) {
        const RtfToken token = tokenizer_.next();
        if (token.kind != RtfToken::HexByte && token.kind != RtfToken::Text)
            flushBytes();
        if (token.kind != RtfToken::ControlWord && token.kind != RtfToken::ControlSymbol)
            ignorable_ = false;
        switch (token.kind) {
        case RtfToken::End:
            finish();
            return;
        case RtfToken::GroupStart:
            openGroup();
            break;
        case RtfToken::GroupEnd:
            closeGroup();
            break;
        case RtfToken::ControlWord:
            if (inDocumentGroup())
                handleWord(token);
            break;
        case RtfToken::ControlSymbol:
            if (inDocumentGroup())
                handleSymbol(token.symbol);
            break;
        case RtfToken::HexByte:
            if (inDocumentGroup())
                handleByte(token.parameter);
            break;
        case RtfToken::Text:
            if (inDocumentGroup())
                handleText(token.word);
            break;
        }
    }
}

void Reader::openGroup()
{
    skipChars_ = 0;
    if (stack_.size() >= kMaxDepth) {
        ++overflowDepth_;
        return;
    }
    GroupState inner = state();
    stack_.push_back(std::move(inner));
}

void Reader::closeGroup()
{
    skipChars_ = 0;
    if (overflowDepth_ > 0) {
        --overflowDepth_;
        return;
    }
    if (stack_.size() <= 1)
        return; // a stray brace before the document
    if (stack_.size() == 2) {
        finish(); // the document group ends; what follows it is not part of the document
        return;
    }
    const GroupState closed = std::move(stack_.back());
    stack_.pop_back();
    endDestination(closed);
}

void Reader::endDestination(const GroupState &closed)
{
    const Destination outer = state().destination;
    switch (closed.destination) {
    case Destination::FontTable:
        if (!fontName_.trimmed().isEmpty())
            commitFont(); // an entry without its semicolon
        break;
    case Destination::Picture:
        if (outer != Destination::Picture)
            insertPicture();
        break;
    case Destination::FieldInstruction:
        if (outer != Destination::FieldInstruction) {
            const QString target = hyperlinkTarget(fieldInstruction_);
            if (!target.isEmpty()) {
                links_.append(target);
                state().fieldLink = static_cast<int>(links_.size() - 1);
            }
        }
        break;
    case Destination::ListNumbering:
        if (outer == Destination::Normal)
            state().para.list = closed.para.list;
        break;
    case Destination::ListMarker:
        if (outer == Destination::ListNumbering && state().para.list.kind == ListState::Bullet) {
            const QString marker = listMarker_.trimmed();
            if (marker == QLatin1String("o"))
                state().para.list.style = QTextListFormat::ListCircle;
            else if (marker == QStringLiteral("\u00A7") || marker == QLatin1String("n"))
                state().para.list.style = QTextListFormat::ListSquare;
        }
        break;
    default:
        break;
    }
}

void Reader::enterDestination(Destination destination)
{
    state().destination = destination;
}

void Reader::skipDestination()
{
    // The group that holds the destination is left at once; the document group itself is
    // never skipped, so a misplaced destination word cannot swallow the whole text.
    if (stack_.size() <= 2 && overflowDepth_ == 0)
        return;
    tokenizer_.skipGroup();
    if (overflowDepth_ > 0)
        --overflowDepth_;
    else
        stack_.pop_back();
}

void Reader::handleWord(const RtfToken &token)
{
    const std::optional<Kw> keyword = lookup(token.word);
    const int value = token.parameter;
    if (keyword == Kw::Bin) {
        // The raw bytes are taken even when they are not wanted, so they are never read as RTF.
        const QByteArrayView bytes = tokenizer_.takeBinary(token.hasParameter ? value : 0);
        if (state().destination == Destination::Picture && skipChars_ == 0)
            picture_.binary = bytes.toByteArray();
        return;
    }
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    const bool ignorable = ignorable_;
    ignorable_ = false;
    if (!keyword) {
        if (ignorable)
            skipDestination();
        return;
    }

    switch (*keyword) {
    case Kw::FontTable:
    case Kw::ColorTable:
    case Kw::ListTable:
    case Kw::ListOverrideTable:
    case Kw::Pict:
    case Kw::FieldInstruction:
    case Kw::Pn:
    case Kw::PnTextBefore:
        // Outside a group of its own, a destination would swallow the rest of the document.
        if (stack_.size() <= 2)
            return;
        break;
    default:
        break;
    }

    switch (*keyword) {
    case Kw::FontTable:
        enterDestination(Destination::FontTable);
        return;
    case Kw::ColorTable:
        enterDestination(Destination::ColorTable);
        return;
    case Kw::ListTable:
        enterDestination(Destination::ListTable);
        return;
    case Kw::ListOverrideTable:
        enterDestination(Destination::ListOverrideTable);
        return;
    case Kw::Pict:
        picture_ = RtfPicture();
        enterDestination(Destination::Picture);
        return;
    case Kw::ShapePicture:
        return; // its \pict is read like any other
    case Kw::FieldInstruction:
        fieldInstruction_.clear();
        enterDestination(Destination::FieldInstruction);
        return;
    case Kw::FieldResult:
        enterDestination(Destination::Normal);
        state().chr.link = state().fieldLink;
        return;
    case Kw::Pn:
        state().para.list = ListState();
        enterDestination(Destination::ListNumbering);
        return;
    case Kw::PnTextBefore:
        listMarker_.clear();
        enterDestination(Destination::ListMarker);
        return;
    case Kw::Skipped:
        skipDestination();
        return;
    default:
        break;
    }
    if (ignorable) {
        skipDestination(); // a destination we do not read
        return;
    }
    if (handleHeaderWord(*keyword, value))
        return;
    const Destination destination = state().destination;
    if (destination == Destination::Normal || destination == Destination::ListNumbering)
        handleFormatting(*keyword, token);
    else if (destination == Destination::Picture) {
        switch (*keyword) {
        case Kw::PngBlip: picture_.kind = RtfPicture::Png; break;
        case Kw::JpegBlip: picture_.kind = RtfPicture::Jpeg; break;
        case Kw::OtherPicture: picture_.kind = RtfPicture::Unsupported; break;
        case Kw::PicGoalWidth: picture_.goalWidth = value; break;
        case Kw::PicGoalHeight: picture_.goalHeight = value; break;
        case Kw::PicScaleX: picture_.scaleX = value; break;
        case Kw::PicScaleY: picture_.scaleY = value; break;
        default: break;
        }
    }
}

// Words of the document header and its tables; true when the word was one of them.
bool Reader::handleHeaderWord(Kw keyword, int value)
{
    const Destination destination = state().destination;
    switch (keyword) {
    case Kw::Ansi: documentCodePage_ = 1252; return true;
    case Kw::Mac: documentCodePage_ = 10000; return true;
    case Kw::Pc: documentCodePage_ = 437; return true;
    case Kw::Pca: documentCodePage_ = 850; return true;
    case Kw::AnsiCodePage: documentCodePage_ = codePage(value).number(); return true;
    case Kw::DefaultFont: defaultFont_ = value; formatCached_ = false; return true;
    case Kw::UnicodeSkip: state().unicodeSkip = qBound(0, value, 16); return true;
    case Kw::Unicode:
        appendUnicode(value);
        skipChars_ = state().unicodeSkip;
        return true;
    default:
        break;
    }
    if (destination == Destination::FontTable) {
        if (keyword == Kw::Font) {
            if (!fontName_.trimmed().isEmpty())
                commitFont();
            fontNumber_ = value;
            fontCharset_ = 0;
            fontName_.clear();
        } else if (keyword == Kw::FontCharset) {
            fontCharset_ = value;
        }
        return true;
    }
    if (destination == Destination::ColorTable) {
        switch (keyword) {
        case Kw::Red: red_ = qBound(0, value, 255); colorSet_ = true; break;
        case Kw::Green: green_ = qBound(0, value, 255); colorSet_ = true; break;
        case Kw::Blue: blue_ = qBound(0, value, 255); colorSet_ = true; break;
        default: break;
        }
        return true;
    }
    if (destination == Destination::ListTable) {
        switch (keyword) {
        case Kw::List: lists_.beginList(); break;
        case Kw::ListLevel: lists_.beginLevel(); break;
        case Kw::LevelNfc: lists_.setLevelFormat(value); break;
        case Kw::ListId: lists_.setListId(value); break;
        default: break;
        }
        return true;
    }
    if (destination == Destination::ListOverrideTable) {
        switch (keyword) {
        case Kw::ListOverride: lists_.beginOverride(); break;
        case Kw::ListId: lists_.setOverrideList(value); break;
        case Kw::ListNumber: lists_.setOverrideNumber(value); break;
        default: break;
        }
        return true;
    }
    return false;
}

void Reader::handleFormatting(Kw keyword, const RtfToken &token)
{
    const int value = token.parameter;
    const bool on = !token.hasParameter || value != 0;
    CharState &chr = state().chr;
    ParaState &para = state().para;
    ListState &pn = para.list;
    switch (keyword) {
    // characters
    case Kw::Plain: {
        const int link = chr.link;
        chr = CharState();
        chr.link = link; // a field's link survives \plain inside its result
        break;
    }
    case Kw::Font: chr.font = value; break;
    case Kw::FontSize: chr.halfPoints = (token.hasParameter && value > 0) ? qMin(value, 3276) : 24; break;
    case Kw::Bold: chr.bold = on; break;
    case Kw::Italic: chr.italic = on; break;
    case Kw::Underline: chr.underline = on; break;
    case Kw::UnderlineNone: chr.underline = false; break;
    case Kw::Strike: chr.strike = on; break;
    case Kw::Super: chr.vertical = CharState::Super; break;
    case Kw::Sub: chr.vertical = CharState::Sub; break;
    case Kw::NoSuperSub: chr.vertical = CharState::Baseline; break;
    case Kw::Up: chr.vertical = on ? CharState::Super : CharState::Baseline; break;
    case Kw::Down: chr.vertical = on ? CharState::Sub : CharState::Baseline; break;
    case Kw::ForeColor: chr.foreground = value; break;
    case Kw::BackColor: chr.background = value; break;
    case Kw::Hidden: chr.hidden = on; break;
    // paragraphs
    case Kw::Pard: para = ParaState(); break;
    case Kw::Par:
        if (state().destination == Destination::Normal) {
            flushRun();
            builder_.endParagraph(resolved(para), charFormat(chr));
        }
        break;
    case Kw::Line: appendText(QString(QChar::LineSeparator)); break;
    case Kw::Tab: appendText(QStringLiteral("\t")); break;
    case Kw::AlignLeft: para.alignment = Qt::AlignLeft; break;
    case Kw::AlignCenter: para.alignment = Qt::AlignHCenter; break;
    case Kw::AlignRight: para.alignment = Qt::AlignRight; break;
    case Kw::AlignJustify: para.alignment = Qt::AlignJustify; break;
    case Kw::LeftIndent: para.leftIndent = value; break;
    case Kw::RightIndent: para.rightIndent = value; break;
    case Kw::FirstIndent: para.firstIndent = value; break;
    case Kw::SpaceBefore: para.spaceBefore = value; break;
    case Kw::SpaceAfter: para.spaceAfter = value; break;
    case Kw::LineSpacing: para.lineSpacing = value; break;
    case Kw::LineMultiple: para.lineMultiple = on; break;
    case Kw::InTable: para.inTable = true; break;
    case Kw::ListNumber: para.listOverride = value; break;
    case Kw::ListLevelNumber: para.listLevel = qBound(0, value, 8); break;
    // older list paragraphs, inside {\*\pn ...}
    case Kw::PnBullet: pn.kind = ListState::Bullet; pn.style = QTextListFormat::ListDisc; break;
    case Kw::PnBody:
    case Kw::PnOutline:
        if (pn.kind != ListState::Numbered) {
            pn.kind = ListState::Numbered;
            pn.style = QTextListFormat::ListDecimal;
        }
        break;
    case Kw::PnContinue: pn = ListState(); break;
    case Kw::PnDecimal: pn.kind = ListState::Numbered; pn.style = QTextListFormat::ListDecimal; break;
    case Kw::PnUpperLetter: pn.kind = ListState::Numbered; pn.style = QTextListFormat::ListUpperAlpha; break;
    case Kw::PnLowerLetter: pn.kind = ListState::Numbered; pn.style = QTextListFormat::ListLowerAlpha; break;
    case Kw::PnUpperRoman: pn.kind = ListState::Numbered; pn.style = QTextListFormat::ListUpperRoman; break;
    case Kw::PnLowerRoman: pn.kind = ListState::Numbered; pn.style = QTextListFormat::ListLowerRoman; break;
    // tables
    case Kw::RowDefaults: builder_.rowDefinition() = RtfTableRow(); break;
    case Kw::CellRight: builder_.rowDefinition().endCell(value); break;
    case Kw::RowLeft: builder_.rowDefinition().setLeft(value); break;
    case Kw::RowGap: builder_.rowDefinition().setGap(value); break;
    case Kw::RowPadding:
        builder_.rowDefinition().setPadding(RtfTableRow::Scope::Row, sideOf(token.word), value);
        break;
    case Kw::RowPaddingUnit:
        builder_.rowDefinition().setPaddingUnit(RtfTableRow::Scope::Row, sideOf(token.word), value);
        break;
    case Kw::CellPadding:
        builder_.rowDefinition().setPadding(RtfTableRow::Scope::Cell, sideOf(token.word), value);
        break;
    case Kw::CellPaddingUnit:
        builder_.rowDefinition().setPaddingUnit(RtfTableRow::Scope::Cell, sideOf(token.word), value);
        break;
    case Kw::CellBorder: builder_.rowDefinition().addBorder(sideOf(token.word)); break;
    case Kw::NoBorder: builder_.rowDefinition().removeBorder(); break;
    case Kw::Cell:
        if (state().destination != Destination::Normal)
            break;
        if (!para.inTable && !builder_.hasOpenTable()) {
            appendText(QStringLiteral("\t")); // a cell needs a table paragraph to begin a table
            break;
        }
        flushRun();
        builder_.endCell(resolved(para), charFormat(chr));
        break;
    case Kw::Row:
        if (state().destination == Destination::Normal) {
            flushRun();
            builder_.endRow();
        }
        break;
    case Kw::NestedCell: appendText(QStringLiteral("\t")); break;
    case Kw::NestedRow: appendText(QString(QChar::LineSeparator)); break;
    // characters by name
    case Kw::EmDash: appendText(QStringLiteral("\u2014")); break;
    case Kw::EnDash: appendText(QStringLiteral("\u2013")); break;
    case Kw::EmSpace: appendText(QStringLiteral("\u2003")); break;
    case Kw::EnSpace: appendText(QStringLiteral("\u2002")); break;
    case Kw::QuarterEmSpace: appendText(QStringLiteral("\u2005")); break;
    case Kw::Bullet: appendText(QStringLiteral("\u2022")); break;
    case Kw::LeftQuote: appendText(QStringLiteral("\u2018")); break;
    case Kw::RightQuote: appendText(QStringLiteral("\u2019")); break;
    case Kw::LeftDoubleQuote: appendText(QStringLiteral("\u201C")); break;
    case Kw::RightDoubleQuote: appendText(QStringLiteral("\u201D")); break;
    default: break;
    }
}

void Reader::handleSymbol(char symbol)
{
    if (skipChars_ > 0 && symbol != '*') {
        --skipChars_;
        return;
    }
    switch (symbol) {
    case '*':
        ignorable_ = true;
        return;
    case '\\':
    case '{':
    case '}':
        appendText(QString(QLatin1Char(symbol)));
        break;
    case '~': appendText(QStringLiteral("\u00A0")); break;
    case '-': appendText(QStringLiteral("\u00AD")); break;
    case '_': appendText(QStringLiteral("\u2011")); break;
    case '\t': appendText(QStringLiteral("\t")); break;
    case '\n':
        if (state().destination == Destination::Normal) {
            flushRun();
            builder_.endParagraph(resolved(state().para), charFormat(state().chr));
        }
        break;
    default:
        break; // \| \: and the like mark formulas and index entries
    }
    ignorable_ = false;
}

void Reader::handleText(QByteArrayView bytes)
{
    if (skipChars_ > 0) {
        const qsizetype skipped = qMin<qsizetype>(skipChars_, bytes.size());
        skipChars_ -= static_cast<int>(skipped);
        bytes = bytes.sliced(skipped);
        if (bytes.isEmpty())
            return;
    }
    if (state().destination == Destination::Picture) {
        picture_.hex.append(bytes.data(), bytes.size());
        return;
    }
    if (isPlainAscii(bytes)) {
        flushBytes();
        appendText(QString::fromLatin1(bytes.data(), bytes.size()));
    } else {
        pendingBytes_.append(bytes.data(), bytes.size());
    }
}

void Reader::handleByte(int byte)
{
    if (skipChars_ > 0) {
        --skipChars_;
        return;
    }
    if (state().destination != Destination::Picture)
        pendingBytes_.append(static_cast<char>(byte));
}

void Reader::flushBytes()
{
    if (pendingBytes_.isEmpty())
        return;
    const QString text = codePage(codePageNow()).decode(pendingBytes_);
    pendingBytes_.clear();
    appendText(text);
}

void Reader::appendUnicode(int code)
{
    const auto unit = static_cast<char16_t>(code < 0 ? code + 65536 : qMin(code, 0xFFFF));
    if (QChar::isHighSurrogate(unit)) {
        highSurrogate_ = unit;
        return;
    }
    if (QChar::isLowSurrogate(unit)) {
        if (highSurrogate_) {
            const char16_t pair[2] = {highSurrogate_, unit};
            appendText(QString(reinterpret_cast<const QChar *>(pair), 2));
        }
        highSurrogate_ = 0; // a half pair stands for nothing
        return;
    }
    appendText(QString(QChar(unit)));
}

void Reader::appendText(const QString &text)
{
    highSurrogate_ = 0;
    if (text.isEmpty())
        return;
    GroupState &current = state();
    switch (current.destination) {
    case Destination::Normal:
        if (current.chr.hidden)
            return;
        if (!run_.isEmpty() && !(runState_ == current.chr))
            flushRun();
        if (run_.isEmpty())
            runState_ = current.chr;
        run_.append(text);
        break;
    case Destination::FontTable:
        for (QChar c : text) {
            if (c == QLatin1Char(';'))
                commitFont();
            else
                fontName_.append(c);
        }
        break;
    case Destination::ColorTable:
        for (QChar c : text)
            if (c == QLatin1Char(';'))
                commitColor();
        break;
    case Destination::FieldInstruction:
        fieldInstruction_.append(text);
        break;
    case Destination::ListMarker:
        listMarker_.append(text);
        break;
    default:
        break;
    }
}

void Reader::flushRun()
{
    if (run_.isEmpty())
        return;
    builder_.insertText(cleaned(run_), charFormat(runState_), state().para.inTable);
    run_.clear();
}

void Reader::finish()
{
    if (finished_)
        return;
    flushBytes();
    flushRun();
    builder_.finish(resolved(state().para), charFormat(state().chr));
    finished_ = true;
}

void Reader::commitFont()
{
    Font font;
    font.name = fontName_.trimmed();
    font.codePage = CodePage::forCharset(fontCharset_);
    fonts_.insert(fontNumber_, font);
    fontName_.clear();
    formatCached_ = false;
}

void Reader::commitColor()
{
    colors_.append(colorSet_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    colorSet_ = false;
    formatCached_ = false;
}

void Reader::insertPicture()
{
    const QByteArray bytes = picture_.data();
    const QImage image = picture_.decode(bytes);
    if (image.isNull())
        return;
    flushRun();
    const QString name = QStringLiteral("rtf-image-%1").arg(++imageCount_);
    document_.addResource(QTextDocument::ImageResource, QUrl(name), image);
    document_.addResource(kEncodedImageResource, encodedImageName(name), bytes);
    builder_.insertImage(name, picture_.displaySize(image.size()), state().para.inTable);
    picture_ = RtfPicture();
}

ParaState Reader::resolved(const ParaState &para) const
{
    ParaState result = para;
    if (para.listOverride > 0)
        result.list = lists_.listFor(para.listOverride, para.listLevel);
    else if (para.list.kind != ListState::None)
        result.list.level = para.listLevel;
    return result;
}

QTextCharFormat Reader::charFormat(const CharState &chr)
{
    if (formatCached_ && chr == formatState_)
        return format_;
    QTextCharFormat format;
    const auto font = fonts_.constFind(chr.font < 0 ? defaultFont_ : chr.font);
    if (font != fonts_.constEnd() && !font->name.isEmpty())
        format.setFontFamilies({font->name});
    format.setFontPointSize(qMax(2, chr.halfPoints) / 2.0);
    if (chr.bold)
        format.setFontWeight(QFont::Bold);
    if (chr.italic)
        format.setFontItalic(true);
    if (chr.underline)
        format.setFontUnderline(true);
    if (chr.strike)
        format.setFontStrikeOut(true);
    if (chr.vertical == CharState::Super)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (chr.vertical == CharState::Sub)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (const QColor foreground = color(chr.foreground); foreground.isValid())
        format.setForeground(foreground);
    if (const QColor background = color(chr.background); background.isValid())
        format.setBackground(background);
    if (chr.link >= 0 && chr.link < links_.size()) {
        format.setAnchor(true);
        format.setAnchorHref(links_.at(chr.link));
    }
    formatState_ = chr;
    format_ = format;
    formatCached_ = true;
    return format;
}

QColor Reader::color(int index) const
{
    return index > 0 && index < colors_.size() ? colors_.at(index) : QColor();
}

int Reader::codePageNow() const
{
    const GroupState &current = stack_.back();
    int number = 0;
    if (current.destination == Destination::FontTable) {
        number = CodePage::forCharset(fontCharset_);
    } else {
        const auto font = fonts_.constFind(current.chr.font < 0 ? defaultFont_ : current.chr.font);
        if (font != fonts_.constEnd())
            number = font->codePage;
    }
    return number ? number : documentCodePage_;
}

CodePage &Reader::codePage(int number)
{
    auto found = codePages_.find(number);
    if (found == codePages_.end())
        found = codePages_.emplace(number, CodePage(number)).first;
    return found->second;
}

} // namespace

void readRtf(QByteArrayView rtf, QTextDocument &document)
{
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    Reader(rtf, document).read();
    document.setUndoRedoEnabled(undo);
}

} // namespace richtext
