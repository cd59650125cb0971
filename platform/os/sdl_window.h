// Internal to platform/: the SDL window behind the main window, for the
// display presenter. Null when headless or before the window exists.
#pragma once

struct SDL_Window;

namespace os {

SDL_Window* SdlWindow();

}  // namespace os
