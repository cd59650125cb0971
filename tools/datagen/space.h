// Painted outer space: the deep background, nebulae, stars and a planet.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace datagen {

void PaintDeepSpace(Canvas& canvas, uint32_t seed);         // dark gradient with faint nebulae
void PaintStars(Canvas& canvas, int count, uint32_t seed);  // soft stars, a few with glints
void PaintGlint(Canvas& canvas, float x, float y, float length, Rgb colour,
                float strength);  // four-point star
void PaintStreak(Canvas& canvas, float x0, float y0, float x1, float y1,
                 Rgb colour);  // a craft's trail toward (x1, y1)
void PaintPlanet(Canvas& canvas, float cx, float cy, float radius,
                 uint32_t seed);  // lit from the upper left

}  // namespace datagen
