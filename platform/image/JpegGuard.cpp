#include "platform/image/JpegGuard.h"

#include <jerror.h>
#include <string>
#include <type_traits>

namespace image::detail {

static_assert(std::is_standard_layout_v<JpegErrorManager>, "libjpeg's pointer to base_ must convert back");

namespace {
JpegErrorManager *owner(j_common_ptr cinfo)
{
    return reinterpret_cast<JpegErrorManager *>(cinfo->err);
}
}

JpegErrorManager::JpegErrorManager(JpegTask task) : task_(task)
{
    jpeg_std_error(&base_);
    base_.error_exit = &JpegErrorManager::errorExit;
    base_.emit_message = &JpegErrorManager::emitMessage;
    base_.output_message = &JpegErrorManager::outputMessage;
}

void JpegErrorManager::errorExit(j_common_ptr cinfo)
{
    JpegErrorManager *self = owner(cinfo);
    self->code_ = cinfo->err->msg_code;
    cinfo->err->format_message(cinfo, self->text_);
    std::longjmp(self->jump_, 1);
}

void JpegErrorManager::emitMessage(j_common_ptr cinfo, int level)
{
    // Warnings about damaged data are tolerated (many cameras write a few stray bytes), but a
    // picture whose data ends early would otherwise be padded with grey and stored as if whole.
    const int code = cinfo->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER))
        errorExit(cinfo);
}

void JpegErrorManager::outputMessage(j_common_ptr)
{
    // libjpeg would print to stderr; errors reach the user as exceptions instead.
}

std::string JpegErrorManager::message() const
{
    switch (code_) {
    case JERR_INPUT_EMPTY:
        return "Die Datei ist leer.";
    case JERR_NO_SOI:
        return "Die Datei ist kein JPEG-Bild.";
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JERR_INPUT_EOF:
        return "Das JPEG-Bild ist unvollständig: die Bilddaten enden vorzeitig.";
    case JERR_NO_IMAGE:
        return "Die JPEG-Datei enthält kein Bild.";
    case JERR_EMPTY_IMAGE:
        return "Das JPEG-Bild hat eine Breite oder Höhe von 0 Pixeln.";
    case JERR_IMAGE_TOO_BIG:
        return "Das JPEG-Bild ist zu gross: Breite und Höhe dürfen höchstens " + std::to_string(JPEG_MAX_DIMENSION) +
               " Pixel betragen.";
    case JERR_BAD_PRECISION:
        return "Das JPEG-Bild hat eine nicht unterstützte Farbtiefe (" + std::string(text_) + ").";
    case JERR_CONVERSION_NOTIMPL:
    case JERR_BAD_J_COLORSPACE:
        return "Das JPEG-Bild hat ein nicht unterstütztes Farbmodell (" + std::string(text_) + ").";
    case JERR_SOF_UNSUPPORTED:
        return "Diese Art von JPEG-Bild wird nicht unterstützt (" + std::string(text_) + ").";
    case JERR_OUT_OF_MEMORY:
    case JERR_NO_BACKING_STORE: // the working memory limit was reached
        return "Für das JPEG-Bild reicht der Arbeitsspeicher nicht.";
    default:
        break;
    }
    if (task_ == JpegTask::Writing)
        return "Das JPEG-Bild kann nicht geschrieben werden (" + std::string(text_) + ").";
    return "Das JPEG-Bild ist fehlerhaft (" + std::string(text_) + ").";
}

} // namespace image::detail
