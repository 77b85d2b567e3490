#include "platform/richtext/CodePage.h"

#include "platform/codec/Cp1252.h"

namespace richtext {

namespace {
QByteArray converterName(int number)
{
    switch (number) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 10000: return "macintosh";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 874: return "windows-874";
    default: return "windows-" + QByteArray::number(number);
    }
}
} // namespace



CodePage::CodePage(int number)
    : number_(number)
{
    if (number_ == 1252)
        return;
    QStringDecoder decoder(converterName(number_).constData());
    if (decoder.isValid())
        decoder_.emplace(std::move(decoder));
    else
        number_ = 1252;
}

QString CodePage::decode(const QByteArray &bytes)
{
    if (!decoder_)
        return ::cp1252::decode(bytes);
    QString text = decoder_->decode(bytes);
    decoder_->resetState();
    return text;
}

int CodePage::forCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
    }
}

} // namespace richtext
