// The picture last presented in the window, kept by both backends, and image
// files written from it (the screenshot option, tests).
#pragma once
#include <string_view>

#include "platform/display/bmp.h"
#include "platform/pixels.h"

namespace platform {

bool CapturePresentedFrame(DecodedBitmap& out);  // false until something was presented
// Called with every picture as it is presented, on either backend, so that
// tests can compare whole runs frame by frame; null stops it.
using PresentObserver = void (*)(const PixelBuffer& frame);
void SetPresentObserver(PresentObserver observer);
// Writes a picture as PNG or BMP, chosen by the name's ending (".png" or
// ".bmp", any case; another ending gives PNG); false when it cannot be written.
bool WriteImageFile(std::string_view path, const DecodedBitmap& picture);

}  // namespace platform
