#include "platform/richtext/RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace richtext {

namespace {
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

RtfToken RtfTokenizer::next()
{
    while (pos_ < input_.size()) {
        const char c = input_[pos_];
        switch (c) {
        case '{':
            ++pos_;
            return RtfToken(RtfToken::GroupStart);
        case '}':
            ++pos_;
            return RtfToken(RtfToken::GroupEnd);
        case '\\':
            return readControl();
        case '\r':
        case '\n':
        case '\0':
            ++pos_;
            continue;
        default:
            break;
        }
        // A run of text ends at the next character with a meaning of its own.
        const qsizetype start = pos_;
        while (pos_ < input_.size()) {
            const char t = input_[pos_];
            if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n' || t == '\0')
                break;
            ++pos_;
        }
        RtfToken token(RtfToken::Text);
        token.word = input_.sliced(start, pos_ - start);
        return token;
    }
    return RtfToken(RtfToken::End);
}

RtfToken RtfTokenizer::readControl()
{
    ++pos_; // the backslash
    if (pos_ >= input_.size())
        return RtfToken(RtfToken::End);
    const char c = input_[pos_];
    if (!isLetter(c)) {
        ++pos_;
        if (c == '\'') {
            const int high = pos_ < input_.size() ? hexValue(input_[pos_]) : -1;
            const int low = pos_ + 1 < input_.size() ? hexValue(input_[pos_ + 1]) : -1;
            if (high < 0 || low < 0) {
                // A broken escape stands for nothing; the bytes after it are read as usual.
                RtfToken none(RtfToken::ControlSymbol);
                none.symbol = '\'';
                return none;
            }
            pos_ += 2;
            RtfToken token(RtfToken::HexByte);
            token.parameter = high * 16 + low;
            return token;
        }
        RtfToken token(RtfToken::ControlSymbol);
        token.symbol = (c == '\r' || c == '\n') ? '\n' : c;
        return token;
    }

    const qsizetype start = pos_;
    while (pos_ < input_.size() && isLetter(input_[pos_]))
        ++pos_;
    RtfToken token(RtfToken::ControlWord);
    token.word = input_.sliced(start, pos_ - start);

    bool negative = false;
    if (pos_ + 1 < input_.size() && input_[pos_] == '-' && isDigit(input_[pos_ + 1])) {
        negative = true;
        ++pos_;
    }
    if (pos_ < input_.size() && isDigit(input_[pos_])) {
        long long value = 0;
        while (pos_ < input_.size() && isDigit(input_[pos_])) {
            value = std::min<long long>(value * 10 + (input_[pos_] - '0'), std::numeric_limits<int>::max());
            ++pos_;
        }
        token.hasParameter = true;
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    if (pos_ < input_.size() && input_[pos_] == ' ')
        ++pos_; // the delimiting space belongs to the control word
    return token;
}

QByteArrayView RtfTokenizer::takeBinary(int count)
{
    const qsizetype n = std::clamp<qsizetype>(count, 0, input_.size() - pos_);
    const QByteArrayView bytes = input_.sliced(pos_, n);
    pos_ += n;
    return bytes;
}

void RtfTokenizer::skipGroup()
{
    int depth = 1;
    while (pos_ < input_.size()) {
        const char c = input_[pos_++];
        if (c == '\\')
            ++pos_; // an escaped brace or backslash does not count
        else if (c == '{')
            ++depth;
        else if (c == '}' && --depth == 0)
            return;
    }
    pos_ = std::min(pos_, input_.size());
}

} // namespace richtext
