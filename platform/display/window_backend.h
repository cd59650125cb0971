// What the display engine needs from the window it shows its pictures in;
// one implementation per backend (SDL renderer, or frames kept in memory).
#pragma once
#include "platform/pixels.h"

namespace platform::window_backend {

void DesktopSize(int& width, int& height);  // the desktop a windowed primary surface spans
bool Minimised();                           // the window is minimised or hidden
void Show(const PixelBuffer& frame,
          bool full_screen);  // presents the picture and keeps it for capture
void Close();                 // frees what presenting holds (the window stays)

}  // namespace platform::window_backend
