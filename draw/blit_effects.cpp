// The raster effects: each draws a picture line by line (or tile by tile)
// through the clipped blit, so each honours the clip rectangle and the key.
// A zero divisor or an empty tile, which the effects would divide by, draws nothing.
#include <cmath>
#include <cstdlib>

#include "app/application.h"
#include "draw/blit.h"
#include "draw/effect_phases.h"
#include "draw/gdi_stretch.h"
#include "draw/picture.h"
#include "draw/screen.h"

EffectPhases Phases;

namespace {

constexpr double kPi = 3.141592653589793;

double CosDegrees(double a) { return std::cos(a * kPi * 2.0 / 360.0); }

int32_t WaveOffset(double angle, int32_t amplitude) {
  return static_cast<int32_t>(CosDegrees(angle) * amplitude);
}

void AdvancePhase(float& phase, float speed) {
  phase += FrameSeconds * speed;
  if (phase >= 360.0f) phase -= 360.0f;
}

void AdvanceRoll(float& roll, float speed, int32_t lines) {
  roll -= FrameSeconds * speed;
  if (roll < 0.0f) roll += static_cast<float>(lines);
  if (roll >= static_cast<float>(lines)) roll -= static_cast<float>(lines);
}

// Keeps a tile offset in [-size, 0].
void WrapOffset(float& offset, int32_t size) {
  if (offset < static_cast<float>(-size)) offset += static_cast<float>(size);
  if (offset > 0.0f) offset -= static_cast<float>(size);
}

// One line of picture n, columns l..r, drawn at (x, y) through the clipped blit.
void Line(int32_t x, int32_t y, int32_t n, int32_t l, int32_t line, int32_t r) {
  DirectDraw::Blit(x, y, n, l, line, r, line + 1);
}

}  // namespace

void DirectDraw::BlitWave(int32_t x, int32_t y, int32_t amplitude, int32_t divisor, float speed,
                          int32_t n, int32_t l, int32_t t, int32_t r, int32_t b,
                          int32_t alternate) {
  if (divisor == 0) return;
  for (int32_t line = t; line < b; ++line) {
    const float angle = static_cast<float>(line / divisor) + Phases.wave_phase;
    int32_t offset = WaveOffset(angle, amplitude);
    if (alternate) {
      offset *= Phases.wave_sign;
      Phases.wave_sign = -Phases.wave_sign;
    }
    Line(x + offset, y + (line - t), n, l, line, r);
  }
  AdvancePhase(Phases.wave_phase, speed);
}

void DirectDraw::BlitTiles(float speed_x, float speed_y, int32_t n, int32_t l, int32_t t, int32_t r,
                           int32_t b) {
  const int32_t w = r - l, h = b - t;
  if (w <= 0 || h <= 0) return;
  for (int32_t row = 0; row <= ScreenHeight / h + 1; ++row)
    for (int32_t column = 0; column <= ScreenWidth / w + 1; ++column)
      Blit(column * w + static_cast<int32_t>(Phases.tile_offset_x),
           row * h + static_cast<int32_t>(Phases.tile_offset_y), n, l, t, r, b);
  Phases.tile_offset_x += FrameSeconds * speed_x;
  Phases.tile_offset_y += FrameSeconds * speed_y;
  WrapOffset(Phases.tile_offset_x, w);
  WrapOffset(Phases.tile_offset_y, h);
}

void DirectDraw::BlitWaveRoll(int32_t x, int32_t y, int32_t amplitude, int32_t divisor,
                              float wave_speed, float roll_speed, int32_t n, int32_t l, int32_t t,
                              int32_t r, int32_t b) {
  if (divisor == 0 || b <= t) return;
  for (int32_t line = t; line < b; ++line) {
    const float angle = static_cast<float>(line / divisor) + Phases.wave_roll.phase;
    int32_t source = line + static_cast<int32_t>(Phases.wave_roll.roll);
    if (source >= b) source = t + (source - b);
    Line(x + WaveOffset(angle, amplitude), y + (line - t), n, l, source, r);
  }
  AdvancePhase(Phases.wave_roll.phase, wave_speed);
  AdvanceRoll(Phases.wave_roll.roll, roll_speed, b - t);
}

void DirectDraw::BlitWaveTiles(int32_t first_row, int32_t end_row, int32_t amplitude,
                               int32_t divisor, float wave_speed, float roll_speed, int32_t n,
                               int32_t l, int32_t t, int32_t r, int32_t b) {
  const int32_t w = r - l, h = b - t;
  if (divisor == 0 || w <= 0 || h <= 0) return;
  for (int32_t k = 0; k < end_row - first_row; ++k) {
    int32_t u = k % h + static_cast<int32_t>(Phases.wave_tiles.roll);
    if (u > h - 1) u -= h;
    const int32_t angle = k / divisor + static_cast<int32_t>(Phases.wave_tiles.phase);
    const int32_t offset = WaveOffset(angle, amplitude);
    for (int32_t column = 0; column <= ScreenWidth / w + 1; ++column)
      Line(column * w + offset - amplitude, first_row + k, n, l, t + u, r);
  }
  AdvancePhase(Phases.wave_tiles.phase, wave_speed);
  AdvanceRoll(Phases.wave_tiles.roll, roll_speed, h);
}

void DirectDraw::BlitBlocks(int32_t x, int32_t y, int32_t block_height, int32_t n, int32_t l,
                            int32_t t, int32_t r, int32_t b) {
  if (block_height <= 0) return;  // no block would ever end
  for (int32_t start = t; start < b; start += block_height)
    for (int32_t line = start; line < start + block_height; ++line)
      Line(x, y + (line - t), n, l, start, r);
}

void DirectDraw::BlitStretch(int32_t x, int32_t y, int32_t n, int32_t l, int32_t t, int32_t r,
                             int32_t b, int32_t width, int32_t height) {
  platform::Surface* source = PictureSurface(n);
  if (CanStretch) {
    if (BackSurface != nullptr && source != nullptr)
      BackSurface->Stretch({x, y, x + width, y + height}, *source, {l, t, r, b});
    return;
  }
  StretchThroughDc(PictureTable[0].surface, {0, 0, width, height}, source, {l, t, r - l, b - t});
  Blit(x, y, 0, 0, 0, width, height);
}

void DirectDraw::BlitMirror(int32_t x, int32_t y, int32_t mode, int32_t n, int32_t l, int32_t t,
                            int32_t r, int32_t b) {
  const int32_t w = r - l, h = b - t;
  const StretchArea sources[4] = {
      {l, t, w, h}, {r - 1, t, -w, h}, {l, b - 1, w, -h}, {r - 1, b - 1, -w, -h}};
  if (mode >= 0 && mode <= 3)
    StretchThroughDc(PictureTable[0].surface, {0, 0, w, h}, PictureSurface(n), sources[mode]);
  Blit(x, y, 0, 0, 0, w, h);
}

void DirectDraw::BlitSkipLines(int32_t x, int32_t y, int32_t step, int32_t n, int32_t l, int32_t t,
                               int32_t r, int32_t b) {
  if (step > 0) {
    for (int32_t line = t + step; line < b; line += step) Line(x, y + (line - t), n, l, line, r);
  } else if (step < 0) {
    for (int32_t line = t + 1 + std::rand() % -step; line < b; line += 1 + std::rand() % -step)
      Line(x, y + (line - t), n, l, line, r);
  }
}

void DirectDraw::BlitJitter(int32_t x, int32_t y, int32_t amount, int32_t n, int32_t l, int32_t t,
                            int32_t r, int32_t b) {
  if (amount < 1) {
    Blit(x, y, n, l, t, r, b);
    return;
  }
  for (int32_t line = t; line < b; ++line)
    Line(x + std::rand() % (2 * amount) - amount, y + (line - t), n, l, line, r);
}

void DirectDraw::BlitDrum(int32_t x, int32_t y, int32_t direction, float speed, int32_t n,
                          int32_t l, int32_t t, int32_t r, int32_t b) {
  const int32_t h = b - t;
  if (h < 2) return;
  // The first row not yet drawn starts at the drum's top in every call, so
  // later calls draw their first lines as the first call does.
  int32_t next = 0;
  for (int32_t i = 0; i < h; ++i) {
    const int32_t p = static_cast<int32_t>(
        std::cos((i + Phases.drum_phase) * kPi * 2 / (h - 1)) * (h / 2) + (h / 2));
    for (int32_t row = next; row <= p; ++row) BlitOpaque(x, y + row, n, l, t + i, r, t + i + 1);
    next = p + 1;
  }
  if (direction == 0) {
    Phases.drum_phase -= FrameSeconds * speed;
    if (Phases.drum_phase < 0.0f) Phases.drum_phase += static_cast<float>(h);
  } else {
    Phases.drum_phase += FrameSeconds * speed;
    if (Phases.drum_phase >= static_cast<float>(h)) Phases.drum_phase -= static_cast<float>(h);
  }
}
