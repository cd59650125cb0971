// Image files written from a decoded picture (the screenshot option, tests).
#pragma once
#include <string>
#include <string_view>

#include "platform/display/bmp.h"

namespace platform {

// Writes a picture as PNG or BMP, chosen by the name's ending (".png" or
// ".bmp", any case; another ending gives PNG), whole or not at all; false (with
// the reason when asked for) when it cannot be written.
bool WriteImageFile(std::string_view path, const DecodedBitmap& picture,
                    std::string* reason = nullptr);

}  // namespace platform
