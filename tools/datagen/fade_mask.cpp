#include <cmath>

#include "pictures.h"

namespace datagen {
namespace {

constexpr int kTile = 64, kTileHeight = 48, kTiles = 10, kCell = 8;

// Rank 0..63 of each pixel of an 8 x 8 cell: dots grow from the cell's centre as diamonds,
// so every tile covers what the tile before it covered and more.
int Rank(int x, int y) {
  const auto key = [](int cx, int cy) {
    const float dx = float(cx) - 3.5f, dy = float(cy) - 3.5f;
    return (std::fabs(dx) + std::fabs(dy)) * 100 + std::fabs(dx) * 10 +
           float(cy * kCell + cx) * 0.01f;
  };
  const float mine = key(x, y);
  int rank = 0;
  for (int cy = 0; cy < kCell; ++cy)
    for (int cx = 0; cx < kCell; ++cx) rank += key(cx, cy) < mine;
  return rank;
}

}  // namespace

Canvas PaintFadeMask() {
  // Covered pixels are a very dark blue, not black: black is the mask's transparent colour.
  const Rgb cover = FromHex(0x101018);
  Canvas canvas(kTile * kTiles, kTileHeight);
  for (int tile = 0; tile < kTiles; ++tile) {
    const int covered = (tile + 1) * kCell * kCell / kTiles;  // 6, 12, ... 64 pixels of each cell
    for (int y = 0; y < kTileHeight; ++y)
      for (int x = 0; x < kTile; ++x)
        if (Rank(x % kCell, y % kCell) < covered) canvas.At(tile * kTile + x, y) = cover;
  }
  return canvas;
}

}  // namespace datagen
