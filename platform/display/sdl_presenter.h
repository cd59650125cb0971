// Presentation on SDL: the picture keeps its 4:3 shape with black bars, scaled
// to the window (full screen or not) by the chosen filter. Frames go through
// the GPU where there is one, else through the window's own surface; each
// present waits for the refresh unless vsync is off.
#pragma once
#include <string>

#include "platform/display/present_driver.h"
#include "platform/pixels.h"

namespace platform::sdl_presenter {

void SetOptions(const PresentOptions& options);  // taken at the next present
bool Minimised();                                // the window is minimised or hidden
void Show(const PixelBuffer& frame);             // scales and presents the picture
void Close();                                    // frees what presenting holds
// How frames are presented: the driver's name ("gpu", "surface" or
// "renderer"), empty before the first present or when none works.
std::string DriverName();

}  // namespace platform::sdl_presenter
