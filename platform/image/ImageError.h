#pragma once

#include <stdexcept>
#include <string>

namespace image {

// Every failure of this library: unreadable or unwritable pictures and impossible thumbnails.
// what() is UTF-8 text meant for the user.
class ImageError : public std::runtime_error {
public:
    explicit ImageError(const std::string &message) : std::runtime_error(message) {}
};

} // namespace image
