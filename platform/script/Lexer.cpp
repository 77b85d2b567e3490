#include "platform/script/Lexer.h"

#include "platform/script/Errors.h"

#include <QHash>

namespace script {

namespace {

const QHash<QString, Tok> &keywords()
{
    static const QHash<QString, Tok> map = {
        {"and", Tok::And}, {"array", Tok::Array}, {"as", Tok::As}, {"begin", Tok::Begin}, {"case", Tok::Case},
        {"const", Tok::Const}, {"constructor", Tok::Constructor}, {"div", Tok::Div}, {"do", Tok::Do},
        {"downto", Tok::Downto}, {"else", Tok::Else}, {"end", Tok::EndKw}, {"except", Tok::Except},
        {"finally", Tok::Finally}, {"for", Tok::For}, {"forward", Tok::Forward}, {"function", Tok::Function},
        {"if", Tok::If}, {"in", Tok::In}, {"is", Tok::Is}, {"mod", Tok::Mod}, {"nil", Tok::Nil},
        {"not", Tok::Not}, {"of", Tok::Of}, {"or", Tok::Or}, {"out", Tok::Out}, {"procedure", Tok::Procedure},
        {"program", Tok::Program}, {"property", Tok::Property}, {"raise", Tok::Raise}, {"repeat", Tok::Repeat},
        {"set", Tok::Set}, {"shl", Tok::Shl}, {"shr", Tok::Shr}, {"then", Tok::Then}, {"to", Tok::To},
        {"try", Tok::Try}, {"type", Tok::Type}, {"until", Tok::Until}, {"uses", Tok::Uses}, {"var", Tok::Var},
        {"while", Tok::While}, {"with", Tok::With}, {"xor", Tok::Xor}};
    return map;
}

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

class Lexer {
public:
    Lexer(const QString &src, const QString &name) : s_(src), name_(name) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        for (;;) {
            skipBlanksAndComments();
            Token t;
            t.line = line_;
            t.column = col();
            if (pos_ >= s_.size()) {
                out.push_back(t);
                return out;
            }
            scan(t);
            out.push_back(std::move(t));
        }
    }

private:
    int col() const { return int(pos_ - lineStart_) + 1; }
    QChar at(qsizetype i) const { return i < s_.size() ? s_[i] : QChar(); }

    [[noreturn]] void fail(int line, int column, const QString &msg) { throw CompileError(name_, line, column, msg); }

    void advance()
    {
        if (s_[pos_] == u'\n') {
            ++line_;
            lineStart_ = pos_ + 1;
        }
        ++pos_;
    }

    void skipBlanksAndComments()
    {
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_];
            if (c.isSpace()) {
                advance();
            } else if (c == u'/' && at(pos_ + 1) == u'/') {
                while (pos_ < s_.size() && s_[pos_] != u'\n')
                    ++pos_;
            } else if (c == u'{') {
                skipUntil(QStringLiteral("}"));
            } else if (c == u'(' && at(pos_ + 1) == u'*') {
                skipUntil(QStringLiteral("*)"));
            } else {
                return;
            }
        }
    }

    void skipUntil(const QString &close)
    {
        const int line = line_, column = col();
        while (pos_ < s_.size()) {
            if (s_[pos_] == close[0] && (close.size() == 1 || at(pos_ + 1) == close[1])) {
                pos_ += close.size();
                return;
            }
            advance();
        }
        fail(line, column, QStringLiteral("Kommentar wird nicht geschlossen"));
    }

    void scan(Token &t)
    {
        const QChar c = s_[pos_];
        if (isIdentStart(c)) {
            const qsizetype start = pos_;
            while (pos_ < s_.size() && isIdentPart(s_[pos_]))
                ++pos_;
            t.text = s_.mid(start, pos_ - start);
            t.lower = t.text.toLower();
            t.type = keywords().value(t.lower, Tok::Ident);
            return;
        }
        if (c.isDigit() || (c == u'$' && isHex(at(pos_ + 1)))) {
            scanNumber(t);
            return;
        }
        if (c == u'\'' || c == u'#') {
            scanString(t);
            return;
        }
        ++pos_;
        auto two = [&](QChar next, Tok yes, Tok no) {
            if (at(pos_) == next) {
                ++pos_;
                t.type = yes;
            } else {
                t.type = no;
            }
        };
        switch (c.unicode()) {
        case '+': t.type = Tok::Plus; break;
        case '-': t.type = Tok::Minus; break;
        case '*': t.type = Tok::Star; break;
        case '/': t.type = Tok::Slash; break;
        case '=': t.type = Tok::Eq; break;
        case '<':
            if (at(pos_) == u'>') {
                ++pos_;
                t.type = Tok::NotEq;
            } else {
                two(u'=', Tok::LessEq, Tok::Less);
            }
            break;
        case '>': two(u'=', Tok::GreaterEq, Tok::Greater); break;
        case ':': two(u'=', Tok::Assign, Tok::Colon); break;
        case '(': t.type = Tok::LParen; break;
        case ')': t.type = Tok::RParen; break;
        case '[': t.type = Tok::LBracket; break;
        case ']': t.type = Tok::RBracket; break;
        case ',': t.type = Tok::Comma; break;
        case ';': t.type = Tok::Semicolon; break;
        case '.': two(u'.', Tok::DotDot, Tok::Dot); break;
        case '^': t.type = Tok::Caret; break;
        case '@': t.type = Tok::At; break;
        default:
            fail(t.line, t.column, QStringLiteral("Unerwartetes Zeichen '%1'").arg(c));
        }
    }

    static bool isHex(QChar c) { return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f'); }

    void scanNumber(Token &t)
    {
        const qsizetype start = pos_;
        if (s_[pos_] == u'$') {
            ++pos_;
            while (pos_ < s_.size() && isHex(s_[pos_]))
                ++pos_;
            bool ok = false;
            t.intValue = int64_t(s_.mid(start + 1, pos_ - start - 1).toULongLong(&ok, 16));
            if (!ok)
                fail(t.line, t.column, QStringLiteral("Ungültige Zahl"));
            t.type = Tok::IntLit;
            return;
        }
        while (pos_ < s_.size() && s_[pos_].isDigit())
            ++pos_;
        bool isFloat = false;
        if (at(pos_) == u'.' && at(pos_ + 1).isDigit()) {
            isFloat = true;
            ++pos_;
            while (pos_ < s_.size() && s_[pos_].isDigit())
                ++pos_;
        }
        if (at(pos_).toLower() == u'e') {
            qsizetype p = pos_ + 1;
            if (at(p) == u'+' || at(p) == u'-')
                ++p;
            if (at(p).isDigit()) {
                isFloat = true;
                pos_ = p;
                while (pos_ < s_.size() && s_[pos_].isDigit())
                    ++pos_;
            }
        }
        const QString text = s_.mid(start, pos_ - start);
        bool ok = false;
        if (isFloat) {
            t.type = Tok::FloatLit;
            t.floatValue = text.toDouble(&ok);
        } else {
            t.type = Tok::IntLit;
            t.intValue = text.toLongLong(&ok);
            if (!ok) { // too large for an integer: Pascal reads it as a real constant
                t.type = Tok::FloatLit;
                t.floatValue = text.toDouble(&ok);
            }
        }
        if (!ok)
            fail(t.line, t.column, QStringLiteral("Ungültige Zahl"));
    }

    // 'it''s' #13#10 'next' form one literal.
    void scanString(Token &t)
    {
        t.type = Tok::StrLit;
        for (;;) {
            const QChar c = at(pos_);
            if (c == u'\'') {
                ++pos_;
                for (;;) {
                    if (pos_ >= s_.size() || s_[pos_] == u'\n')
                        fail(t.line, t.column, QStringLiteral("Zeichenkette wird nicht geschlossen"));
                    if (s_[pos_] == u'\'') {
                        if (at(pos_ + 1) == u'\'') {
                            t.text += u'\'';
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    t.text += s_[pos_++];
                }
            } else if (c == u'#') {
                ++pos_;
                const qsizetype start = pos_;
                bool ok = false;
                uint code = 0;
                if (at(pos_) == u'$') {
                    ++pos_;
                    while (pos_ < s_.size() && isHex(s_[pos_]))
                        ++pos_;
                    code = s_.mid(start + 1, pos_ - start - 1).toUInt(&ok, 16);
                } else {
                    while (pos_ < s_.size() && s_[pos_].isDigit())
                        ++pos_;
                    code = s_.mid(start, pos_ - start).toUInt(&ok);
                }
                if (!ok || code > 0xFFFF)
                    fail(t.line, t.column, QStringLiteral("Ungültiger Zeichencode"));
                t.text += QChar(char16_t(code));
            } else {
                return;
            }
        }
    }

    const QString &s_;
    QString name_;
    qsizetype pos_ = 0;
    qsizetype lineStart_ = 0;
    int line_ = 1;
};

} // namespace

std::vector<Token> tokenize(const QString &source, const QString &scriptName)
{
    return Lexer(source, scriptName).run();
}

QString tokenName(Tok type)
{
    switch (type) {
    case Tok::End: return QStringLiteral("Ende des Skripts");
    case Tok::Ident: return QStringLiteral("Bezeichner");
    case Tok::IntLit: case Tok::FloatLit: return QStringLiteral("Zahl");
    case Tok::StrLit: return QStringLiteral("Zeichenkette");
    case Tok::Plus: return "'+'";
    case Tok::Minus: return "'-'";
    case Tok::Star: return "'*'";
    case Tok::Slash: return "'/'";
    case Tok::Eq: return "'='";
    case Tok::NotEq: return "'<>'";
    case Tok::Less: return "'<'";
    case Tok::Greater: return "'>'";
    case Tok::LessEq: return "'<='";
    case Tok::GreaterEq: return "'>='";
    case Tok::Assign: return "':='";
    case Tok::LParen: return "'('";
    case Tok::RParen: return "')'";
    case Tok::LBracket: return "'['";
    case Tok::RBracket: return "']'";
    case Tok::Comma: return "','";
    case Tok::Semicolon: return "';'";
    case Tok::Colon: return "':'";
    case Tok::Dot: return "'.'";
    case Tok::DotDot: return "'..'";
    case Tok::Caret: return "'^'";
    case Tok::At: return "'@'";
    default:
        break;
    }
    for (auto it = keywords().begin(); it != keywords().end(); ++it)
        if (it.value() == type)
            return QLatin1Char('\'') + it.key() + QLatin1Char('\'');
    return QString();
}

} // namespace script
