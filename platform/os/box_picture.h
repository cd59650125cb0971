// The picture of a message box, drawn with the program's own text renderer so
// that Japanese shows in any locale: the icon of its style, its text in
// wrapped lines, its buttons with the focused one marked.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/types.h"

namespace os {

struct BoxButton {
  int answer = 0;     // box::Answer* it gives
  const char* label;  // Shift_JIS
  platform::gdi::Rect area;
};

struct BoxLine {
  std::string sjis;  // the text of one line
  int x = 0, y = 0;  // top-left of its cell
};

struct BoxPicture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // width x height, 0x00RRGGBB
  std::vector<BoxLine> lines;
  std::vector<BoxButton> buttons;  // left to right
};

inline constexpr int kBoxTextHeight = 16;  // cell height of the box's gothic face
inline constexpr const char* kBoxFace = "標準ゴシック";

// Lays out and draws a box for Shift_JIS `text` and the buttons of `style`, button `focused`
// marked as the one Return presses.
BoxPicture DrawBoxPicture(std::string_view text, uint32_t style, int focused);
int ButtonAt(const BoxPicture& picture, int x, int y);  // index of the button there, or -1

}  // namespace os
