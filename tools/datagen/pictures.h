// The game's pictures, each painted from scratch.
#pragma once

#include "canvas.h"

namespace datagen {

Canvas PaintTitle();     // 640 x 480: space, planet, SKYFANG logo, a panel for the menu
Canvas PaintLoading();   // 368 x 60: the loading banner
Canvas PaintNumbers();   // 160 x 32: digits 0..9 in 16 x 16 cells, STAGE below them
Canvas PaintFadeMask();  // 640 x 48: ten 64 x 48 tiles from sparse to full, black between
Canvas PaintEnemyTexture(int type);  // 64 x 64 hull texture of enemy type 0..3
Canvas PaintBossTexture();           // 128 x 128 hull texture of the boss
Canvas PaintBulletTexture();         // 32 x 32 glowing plasma of the enemy bullets

}  // namespace datagen
