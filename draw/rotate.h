// Software rotation, ripple and zoom on locked surface memory. The rotation
// members draw the source rectangle (sl, st, sr, sb) of picture n centred in
// the destination rectangle (dl, dt, dr, db) of the Back surface, turned
// counter-clockwise by a whole angle in degrees, writing only inside the clip
// rectangle and leaving the Back pixel under every source pixel of value 0.
// Every member answers 1 when it ran (also when clipping left nothing to do)
// and 0 when a surface could not be locked.
#pragma once
#include <cstdint>

namespace DirectDraw {

int32_t DrawRotate(int32_t dl, int32_t dt, int32_t dr, int32_t db, int32_t angle, int32_t n,
                   int32_t sl, int32_t st, int32_t sr, int32_t sb);  // the picture turned
int32_t DrawRotateTile(
    int32_t dl, int32_t dt, int32_t dr, int32_t db, int32_t angle, int32_t n, int32_t sl,
    int32_t st, int32_t sr,
    int32_t sb);  // turned and repeated (mirrored about its origin) over the destination
int32_t DrawRotateZoom(int32_t dl, int32_t dt, int32_t dr, int32_t db, int32_t angle, float zoom,
                       int32_t n, int32_t sl, int32_t st, int32_t sr,
                       int32_t sb);  // turned and scaled about its top-left corner
int32_t DrawRotateZoomTile(int32_t dl, int32_t dt, int32_t dr, int32_t db, int32_t angle,
                           float zoom, int32_t n, int32_t sl, int32_t st, int32_t sr,
                           int32_t sb);  // turned, scaled and repeated
// Turned and repeated with a horizontal and a vertical zoom that grow by
// their steps after every destination row, each level times its factor.
int32_t DrawRotateZoomTileShade(int32_t dl, int32_t dt, int32_t dr, int32_t db, int32_t angle,
                                float zoom_x, float step_x, float zoom_y, float step_y, float red,
                                float green, float blue, int32_t n, int32_t sl, int32_t st,
                                int32_t sr, int32_t sb);

// The picture's pixels (0 included) scattered to (x, y) plus a cosine ripple
// of the given amplitude and frequency, every step-th row and column, the
// positions sheared and scaled.
int32_t DrawRipple(int32_t x, int32_t y, int32_t amplitude, int32_t frequency, int32_t step,
                   float scale, float shear, int32_t n, int32_t l, int32_t t, int32_t r, int32_t b);

// The Back rectangle (x, y, width, height) enlarged two or four times in place
// through the Buffer surface; mode 0 fills whole blocks, others only a quarter
// of each block, showing what the Buffer held in the rest.
int32_t Zoom2(int32_t x, int32_t y, int32_t width, int32_t height, int32_t mode);
int32_t Zoom4(int32_t x, int32_t y, int32_t width, int32_t height, int32_t mode);

}  // namespace DirectDraw
