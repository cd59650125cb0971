// DirectDraw::GrabScreen: a rectangle of the Back surface copied into a picture.
#include "draw/gdi.h"
#include "draw/picture.h"
#include "draw/screen.h"

void DirectDraw::GrabScreen(int32_t object, int32_t left, int32_t top, int32_t right,
                            int32_t bottom) {
  platform::Surface* picture = PictureSurface(object);
  if (!picture || !BackSurface) return;
  if (picture->BltFast(0, 0, *BackSurface, {left, top, right, bottom}, false) ==
      platform::kSurfaceLost)
    Restore();
}
