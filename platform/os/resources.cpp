#include "platform/os/resources.h"

#include <strings.h>

#include <array>

namespace os {

namespace {

// The program icon: a ship seen from above, pointing up, with its two fangs.
constexpr int kIconSize = 32;
constexpr const char* kIconArt[kIconSize] = {
    "................................", "...............ww...............",
    "..............wccw..............", "..............wccw..............",
    ".............wcbbcw.............", ".............wcbbcw.............",
    "............wcbbbbcw............", "............wcbyybcw............",
    "...........wcbbyybbcw...........", "...........wcbbbbbbcw...........",
    "..........wcbbbbbbbbcw..........", "..w.......wcbbbbbbbbcw.......w..",
    "..ww.....wcbbbbbbbbbbcw.....ww..", "..wcw....wcbbbbbbbbbbcw....wcw..",
    "..wcbw..wcbbbbbbbbbbbbcw..wbcw..", "..wcbbwwcbbbbbbbbbbbbbbcwwbbcw..",
    "..wcbbbcbbbbbbbbbbbbbbbbcbbbcw..", "..wcbbbbbbbbbbbbbbbbbbbbbbbbcw..",
    "..wcbbbbbbbbbbbbbbbbbbbbbbbbcw..", "..wcbbbbbbbbbbbbbbbbbbbbbbbbcw..",
    "..wcbbbbbbbcwwwwwwwwcbbbbbbbcw..", "..wcbbbbbcw........wcbbbbbcw....",
    "..wcbbbcw............wcbbbcw....", "..wcbbw................wbbcw....",
    "..wcbw..................wbcw....", "..wcw....................wcw....",
    "..ww......rr......rr......ww....", "..w......rooo....ooor......w....",
    ".........roor....roor...........", "..........rr......rr............",
    "................................", "................................",
};

constexpr std::array<uint8_t, 4> Colour(char c) {
  switch (c) {
    case 'w':
      return {0xF0, 0xF4, 0xFF, 0xFF};  // outline
    case 'c':
      return {0x60, 0xB0, 0xF0, 0xFF};  // hull edge
    case 'b':
      return {0x20, 0x48, 0xA0, 0xFF};  // hull
    case 'y':
      return {0xFF, 0xE0, 0x30, 0xFF};  // canopy
    case 'r':
      return {0xE0, 0x30, 0x20, 0xFF};  // exhaust
    case 'o':
      return {0xFF, 0x90, 0x20, 0xFF};  // flame
    default:
      return {0, 0, 0, 0};  // clear
  }
}

// "ICON" data: width and height in one byte each, then RGBA pixels, top row first.
constexpr auto MakeIcon() {
  std::array<uint8_t, 2 + kIconSize * kIconSize * 4> data{};
  data[0] = kIconSize;
  data[1] = kIconSize;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      auto rgba = Colour(kIconArt[y][x]);
      for (int i = 0; i < 4; ++i) data[2 + (y * kIconSize + x) * 4 + i] = rgba[i];
    }
  return data;
}

constexpr auto kMainIcon = MakeIcon();

// "BITMAP" data: the same picture as a 24-bit BMP file on black, bottom row first.
constexpr auto MakeBitmap() {
  constexpr int kRowBytes = kIconSize * 3, kPixelBytes = kRowBytes * kIconSize,
                kFileBytes = 54 + kPixelBytes;
  std::array<uint8_t, kFileBytes> data{};
  auto put32 = [&data](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) data[at + i] = uint8_t(v >> (8 * i));
  };
  data[0] = 'B';
  data[1] = 'M';
  put32(2, kFileBytes);
  put32(10, 54);
  put32(14, 40);
  put32(18, kIconSize);
  put32(22, kIconSize);
  data[26] = 1;   // planes
  data[28] = 24;  // bits per pixel
  put32(34, kPixelBytes);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      auto rgba = Colour(kIconArt[kIconSize - 1 - y][x]);
      for (int i = 0; i < 3; ++i) data[54 + y * kRowBytes + x * 3 + i] = rgba[2 - i];
    }
  return data;
}

constexpr auto kMainBitmap = MakeBitmap();

const Resource kResources[] = {
    {"ICON", "MAIN", kMainIcon},
    {"BITMAP", "MAIN", kMainBitmap},
};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

const Resource* FindResource(std::string_view name, std::string_view type) {
  for (const Resource& r : kResources)
    if (SameName(r.name, name) && SameName(r.type, type)) return &r;
  return nullptr;
}

}  // namespace os
