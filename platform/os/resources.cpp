#include "platform/os/resources.h"

#include <strings.h>

#include <array>

namespace os {

namespace {

// The program icon: a ship seen from above, pointing up, with its two fangs.
constexpr int kIconSize = 32;
constexpr const char* kIconArt[kIconSize] = {
    "................................",
    "...............ww...............",
    "..............wccw..............",
    "..............wccw..............",
    ".............wcbbcw.............",
    ".............wcbbcw.............",
    "............wcbbbbcw............",
    "............wcbyybcw............",
    "...........wcbbyybbcw...........",
    "...........wcbbbbbbcw...........",
    "..........wcbbbbbbbbcw..........",
    "..w.......wcbbbbbbbbcw.......w..",
    "..ww.....wcbbbbbbbbbbcw.....ww..",
    "..wcw....wcbbbbbbbbbbcw....wcw..",
    "..wcbw..wcbbbbbbbbbbbbcw..wbcw..",
    "..wcbbwwcbbbbbbbbbbbbbbcwwbbcw..",
    "..wcbbbcbbbbbbbbbbbbbbbbcbbbcw..",
    "..wcbbbbbbbbbbbbbbbbbbbbbbbbcw..",
    "..wcbbbbbbbbbbbbbbbbbbbbbbbbcw..",
    "..wcbbbbbbbbbbbbbbbbbbbbbbbbcw..",
    "..wcbbbbbbbcwwwwwwwwcbbbbbbbcw..",
    "..wcbbbbbcw........wcbbbbbcw....",
    "..wcbbbcw............wcbbbcw....",
    "..wcbbw................wbbcw....",
    "..wcbw..................wbcw....",
    "..wcw....................wcw....",
    "..ww......rr......rr......ww....",
    "..w......rooo....ooor......w....",
    ".........roor....roor...........",
    "..........rr......rr............",
    "................................",
    "................................",
};

constexpr std::array<uint8_t, 4> Colour(char c) {
  switch (c) {
    case 'w': return {0xF0, 0xF4, 0xFF, 0xFF};  // outline
    case 'c': return {0x60, 0xB0, 0xF0, 0xFF};  // hull edge
    case 'b': return {0x20, 0x48, 0xA0, 0xFF};  // hull
    case 'y': return {0xFF, 0xE0, 0x30, 0xFF};  // canopy
    case 'r': return {0xE0, 0x30, 0x20, 0xFF};  // exhaust
    case 'o': return {0xFF, 0x90, 0x20, 0xFF};  // flame
    default: return {0, 0, 0, 0};               // clear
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

const Resource kResources[] = {
    {"ICON", "MAIN", kMainIcon},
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
