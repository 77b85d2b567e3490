#pragma once
// Internal: turns libjpeg's error exits into ImageError exceptions.
//
// libjpeg is C and reports fatal errors through error_exit(), whose default ends the process. Ours
// jumps back with longjmp to the guard below, which throws from C++ code. The guarded body must not
// hold objects with destructors while it calls into libjpeg, since longjmp skips them.

#include "platform/image/ImageError.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>

namespace image::detail {

enum class JpegTask { Reading, Writing };

class JpegErrorManager {
public:
    explicit JpegErrorManager(JpegTask task);
    jpeg_error_mgr *manager() { return &base_; }

    // Runs body; a libjpeg error inside it becomes an ImageError with a German message.
    template <class Body>
    void guarded(Body &&body)
    {
        if (setjmp(jump_) != 0)
            throw ImageError(message());
        body();
    }

private:
    static void errorExit(j_common_ptr cinfo);
    static void emitMessage(j_common_ptr cinfo, int level);
    static void outputMessage(j_common_ptr cinfo);
    std::string message() const;

    jpeg_error_mgr base_; // first member: libjpeg hands us a pointer to it
    std::jmp_buf jump_;
    JpegTask task_;
    int code_ = 0;
    char text_[JMSG_LENGTH_MAX] = {};
};

} // namespace image::detail
