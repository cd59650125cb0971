// Internal to platform/: the SDL window behind the main window, for the
// display presenter, and where the client picture stands in it.
#pragma once

struct SDL_Window;

namespace os {

SDL_Window* SdlWindow();  // null when headless or before the window exists

// The client picture's place in the window: fitted whole with its shape kept,
// centred, black bars around it.
struct PictureArea {
  int x = 0, y = 0, width = 0, height = 0;  // in window pixels
  int window_width = 0, window_height = 0;
};
// Fits a picture of that size into a window of that size.
PictureArea FitPicture(int picture_width, int picture_height, int window_width, int window_height);
// Fits the picture into the SDL window as it is now, and remembers the area so
// that pointer positions are told in picture pixels.
PictureArea PlacePicture(int picture_width, int picture_height);

}  // namespace os
