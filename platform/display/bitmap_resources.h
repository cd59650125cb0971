// Bitmap resources of the program's own module: BMP files in the program's
// compiled-in resource table (type "BITMAP"), found by name, letter case not
// distinguishing names.
#pragma once
#include <string_view>

#include "platform/display/bmp.h"

namespace platform {

// Decodes the bitmap resource of that name; false when there is none or it is unreadable.
bool LoadBitmapResource(std::string_view name, DecodedBitmap& out);

}  // namespace platform
