// Image files written from a decoded picture (the screenshot option, tests).
#pragma once
#include <string_view>

#include "platform/display/bmp.h"

namespace platform {

// Writes a picture as PNG or BMP, chosen by the name's ending (".png" or
// ".bmp", any case; another ending gives PNG); false when it cannot be written.
bool WriteImageFile(std::string_view path, const DecodedBitmap& picture);

}  // namespace platform
