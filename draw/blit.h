// Clears, the clipped blit of a picture object (or of the 3D surface) onto the
// Back surface, and the raster effects built from it line by line. Every blit
// is clipped against ClipLeft..ClipRight, ClipTop..ClipBottom; the clears are not.
#pragma once
#include <cstdint>

namespace DirectDraw {

void Clear();    // Back surface black
void Clear3D();  // 3D surface black
void ClearRect(int32_t left, int32_t top, int32_t right,
               int32_t bottom);  // a rectangle of Back black
void ClearWhite();               // Back surface white
void ClearRectWhite(int32_t left, int32_t top, int32_t right,
                    int32_t bottom);  // a rectangle of Back white

// The source rectangle (l, t, r, b) of picture n drawn at (x, y), with its key.
void Blit(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r, int32_t b);
void BlitOpaque(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r,
                int32_t b);  // without the key
void Blit3D(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r,
            int32_t b);  // the 3D surface, black keyed out
void Blit3DOpaque(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r,
                  int32_t b);  // the 3D surface, whole

// Lines shifted by cos(line / divisor + phase) * amplitude; alternate flips every other line.
void BlitWave(int32_t x, int32_t y, int32_t amplitude, int32_t divisor, float speed, int32_t n,
              int32_t l, int32_t t, int32_t r, int32_t b, int32_t alternate);
// The tile repeated over the whole screen, drifting by the two speeds.
void BlitTiles(float speed_x, float speed_y, int32_t n, int32_t l, int32_t t, int32_t r, int32_t b);
// The wave with the picture's lines rolling through it.
void BlitWaveRoll(int32_t x, int32_t y, int32_t amplitude, int32_t divisor, float wave_speed,
                  float roll_speed, int32_t n, int32_t l, int32_t t, int32_t r, int32_t b);
// Rolling, waving tiles across the screen rows first_row..end_row.
void BlitWaveTiles(int32_t first_row, int32_t end_row, int32_t amplitude, int32_t divisor,
                   float wave_speed, float roll_speed, int32_t n, int32_t l, int32_t t, int32_t r,
                   int32_t b);
// Every block_height-th line repeated block_height times (pixelated rows).
void BlitBlocks(int32_t x, int32_t y, int32_t block_height, int32_t n, int32_t l, int32_t t,
                int32_t r, int32_t b);
// The rectangle scaled to width x height at (x, y).
void BlitStretch(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r, int32_t b,
                 int32_t width, int32_t height);
// Mode 0 as is, 1 left-right, 2 upside down, 3 both, through the Buffer surface.
void BlitMirror(int32_t x, int32_t y, int32_t mode, int32_t n, int32_t l, int32_t t, int32_t r,
                int32_t b);
// Step n > 0: every n-th line; n < 0: lines at random gaps up to -n; 0: nothing.
void BlitSkipLines(int32_t x, int32_t y, int32_t step, int32_t n, int32_t l, int32_t t, int32_t r,
                   int32_t b);
// Every line shifted sideways at random by up to amount pixels.
void BlitJitter(int32_t x, int32_t y, int32_t amount, int32_t n, int32_t l, int32_t t, int32_t r,
                int32_t b);
// The picture wrapped around a turning drum, drawn without its key.
void BlitDrum(int32_t x, int32_t y, int32_t direction, float speed, int32_t n, int32_t l, int32_t t,
              int32_t r, int32_t b);

}  // namespace DirectDraw
