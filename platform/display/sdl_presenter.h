// Presentation on SDL: a renderer and a streaming texture on the program's
// window. The picture keeps 4:3 with black bars, scaled to the full-screen
// desktop or to the window's integer scale; presenting waits for the refresh.
#pragma once
#include "platform/pixels.h"

namespace platform::sdl_presenter {

bool Minimised();                                       // the window is minimised or hidden
void Show(const PixelBuffer& frame, bool full_screen);  // uploads and presents the picture
void Close();                                           // frees the renderer and texture

}  // namespace platform::sdl_presenter
