#include "platform/os/box_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/gdi/context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/shapes.h"
#include "platform/gdi/text.h"
#include "platform/os/msgbox.h"

namespace os {

namespace {

using platform::gdi::Color;
using platform::gdi::Context;
using platform::gdi::Rect;
using platform::gdi::Rgb;

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kIconGap = 12;
constexpr int kLineGap = 4;
constexpr int kMaxTextWidth = 520;
constexpr int kButtonWidth = 88, kButtonHeight = 26, kButtonGap = 8;
constexpr Color kFace = Rgb(0xF0, 0xF0, 0xF0);
constexpr Color kButtonFace = Rgb(0xE1, 0xE1, 0xE1);
constexpr Color kButtonEdge = Rgb(0xAD, 0xAD, 0xAD);
constexpr Color kFocusEdge = Rgb(0x00, 0x78, 0xD7);
constexpr Color kInk = Rgb(0, 0, 0);

size_t CharBytes(std::string_view sjis, size_t at) {
  const auto lead = static_cast<uint8_t>(sjis[at]);
  const bool double_byte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
  return double_byte && at + 1 < sjis.size() ? 2 : 1;
}

int Width(Context* context, std::string_view sjis) {
  return platform::gdi::MeasureText(context, sjis).right;
}

// One paragraph cut into lines no wider than `limit`: after the last blank that fits, else
// between any two characters (Japanese text has no blanks to break at).
void Wrap(Context* context, std::string_view paragraph, int limit, std::vector<std::string>& out) {
  while (!paragraph.empty()) {
    size_t end = 0, after_blank = 0;
    while (end < paragraph.size()) {
      const size_t next = end + CharBytes(paragraph, end);
      if (end > 0 && Width(context, paragraph.substr(0, next)) > limit) break;
      if (paragraph[end] == ' ') after_blank = next;
      end = next;
    }
    const size_t cut = end < paragraph.size() && after_blank > 0 ? after_blank : end;
    std::string_view line = paragraph.substr(0, cut);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    out.emplace_back(line);
    paragraph.remove_prefix(cut);
  }
}

// The text's lines: its own line ends first (a trailing one shows nothing), then wrapping.
std::vector<std::string> Lines(Context* context, std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view paragraph = text.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (paragraph.empty())
      lines.emplace_back();
    else
      Wrap(context, paragraph, kMaxTextWidth, lines);
    start = end + 1;
  }
  return lines;
}

std::vector<BoxButton> Buttons(uint32_t style) {
  if ((style & 0xF) == box::YesNo)
    return {{box::AnswerYes, "はい(Y)", {}}, {box::AnswerNo, "いいえ(N)", {}}};
  return {{box::AnswerOk, "OK", {}}};
}

platform::gdi::Font* BoxFont(bool bold) {
  platform::gdi::FontDescription d;
  d.height = kBoxTextHeight;
  d.weight = bold ? 700 : 400;
  d.charset = platform::gdi::kShiftJisCharset;
  std::snprintf(d.face_name, sizeof d.face_name, "%s", kBoxFace);
  return platform::gdi::CreateFont(d);
}

void Fill(Context* context, const Rect& r, Color fill, Color edge, int edge_width) {
  platform::gdi::SelectBrush(context, platform::gdi::SolidBrush(fill));
  platform::gdi::SelectPen(context, platform::gdi::SolidPen(edge_width, edge));
  platform::gdi::DrawRectangle(context, r);
}

// A sign in a shape: the exclamation triangle or the question disc, 32 pixels square, filled
// row by row so that its edges are whole.
void DrawIcon(Context* context, uint32_t style, int x, int y) {
  const uint32_t icon = style & 0xF0;
  if (icon != box::IconExclamation && icon != box::IconQuestion) return;
  const bool question = icon == box::IconQuestion;
  const Color fill = question ? Rgb(0x1E, 0x64, 0xC8) : Rgb(0xF8, 0xC8, 0x00);
  for (int row = 0; row < kIconSize; ++row) {
    const double dy = row + 0.5 - kIconSize / 2.0;
    const double half = question ? std::sqrt(std::max(0.0, 15.5 * 15.5 - dy * dy))
                                 : (row + 1) * (kIconSize / 2.0) / kIconSize;
    const int left = x + static_cast<int>(std::lround(kIconSize / 2.0 - half));
    const int right = x + static_cast<int>(std::lround(kIconSize / 2.0 + half));
    if (right > left) Fill(context, {left, y + row, right, y + row + 1}, fill, fill, 1);
  }
  platform::gdi::Font* font = BoxFont(true);
  platform::gdi::Font* previous = platform::gdi::SelectFont(context, font);
  platform::gdi::SetBackMode(context, platform::gdi::BackMode::Transparent);
  platform::gdi::SetTextColor(context, question ? Rgb(0xFF, 0xFF, 0xFF) : kInk);
  const char* sign = question ? "?" : "!";
  platform::gdi::TextOut(context, x + (kIconSize - Width(context, sign)) / 2,
                         y + (question ? 8 : 13), sign);
  platform::gdi::SelectFont(context, previous);
  platform::gdi::DeleteFont(font);
}

}  // namespace

BoxPicture DrawBoxPicture(std::string_view text, uint32_t style, int focused) {
  BoxPicture picture;
  // Measured on a one-pixel target first, then drawn on the whole picture.
  uint32_t scratch = 0;
  platform::PixelBuffer probe{reinterpret_cast<uint8_t*>(&scratch), 4, 1, 1, platform::kFormat8888};
  Context* measure = platform::gdi::OpenContext(probe);
  platform::gdi::Font* font = BoxFont(false);
  platform::gdi::SelectFont(measure, font);
  const std::vector<std::string> lines = Lines(measure, text);
  int text_width = 0;
  for (const std::string& line : lines) text_width = std::max(text_width, Width(measure, line));
  const int line_height = platform::gdi::MeasureText(measure, "M").bottom + kLineGap;
  platform::gdi::CloseContext(measure);

  picture.buttons = Buttons(style);
  const int count = static_cast<int>(picture.buttons.size());
  const bool icon = (style & 0xF0) == box::IconExclamation || (style & 0xF0) == box::IconQuestion;
  const int text_left = kMargin + (icon ? kIconSize + kIconGap : 0);
  const int buttons_width = count * kButtonWidth + (count - 1) * kButtonGap;
  const int text_height = static_cast<int>(lines.size()) * line_height - kLineGap;
  picture.width = std::max({text_left + text_width + kMargin, buttons_width + 2 * kMargin, 240});
  const int body = std::max(icon ? kIconSize : 0, text_height);
  picture.height = kMargin + body + kMargin + kButtonHeight + kMargin;
  picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0);

  platform::PixelBuffer target{reinterpret_cast<uint8_t*>(picture.pixels.data()), picture.width * 4,
                               picture.width, picture.height, platform::kFormat8888};
  Context* context = platform::gdi::OpenContext(target);
  Fill(context, {0, 0, picture.width, picture.height}, kFace, kFace, 1);
  if (icon) DrawIcon(context, style, kMargin, kMargin);
  platform::gdi::SelectFont(context, font);
  platform::gdi::SetBackMode(context, platform::gdi::BackMode::Transparent);
  platform::gdi::SetTextColor(context, kInk);
  const int text_top = kMargin + (body - text_height) / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    BoxLine line{lines[i], text_left, text_top + static_cast<int>(i) * line_height};
    platform::gdi::TextOut(context, line.x, line.y, line.sjis);
    picture.lines.push_back(std::move(line));
  }
  int x = picture.width - kMargin - buttons_width;
  const int y = picture.height - kMargin - kButtonHeight;
  for (int i = 0; i < count; ++i, x += kButtonWidth + kButtonGap) {
    BoxButton& button = picture.buttons[i];
    button.area = {x, y, x + kButtonWidth, y + kButtonHeight};
    const bool marked = i == focused;
    Fill(context, button.area, kButtonFace, marked ? kFocusEdge : kButtonEdge, marked ? 2 : 1);
    const int width = Width(context, button.label);
    platform::gdi::TextOut(context, x + (kButtonWidth - width) / 2,
                           y + (kButtonHeight - kBoxTextHeight) / 2, button.label);
  }
  platform::gdi::CloseContext(context);
  platform::gdi::DeleteFont(font);
  return picture;
}

int ButtonAt(const BoxPicture& picture, int x, int y) {
  for (size_t i = 0; i < picture.buttons.size(); ++i) {
    const Rect& r = picture.buttons[i].area;
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace os
