// What the display engine needs from the window it shows its pictures in;
// one table of functions per backend (SDL presenter, or frames kept in memory).
#pragma once
#include "platform/display/present_driver.h"
#include "platform/pixels.h"

namespace platform::window_backend {

void DesktopSize(int& width, int& height);  // the desktop a windowed primary surface spans
bool Minimised();                           // the window is minimised or hidden
void Show(const PixelBuffer& frame);        // presents the picture and keeps it for capture
void Close();                               // frees what presenting holds (the window stays)
void SetPresentOptions(const PresentOptions& options);  // filter and vsync, from the next present

}  // namespace platform::window_backend
