#include "draw/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "draw/back_context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/text.h"

namespace gdi = platform::gdi;

gdi::FontDescription* TextFont = nullptr;
gdi::Context* TextContext = nullptr;
gdi::Font* TextFontHandle = nullptr;
gdi::Font* TextOldFont = nullptr;
gdi::Rect TextBoxRect{};

namespace {

void PrintCycle(int32_t x, int32_t y, const char* text, int32_t height, int32_t weight,
                uint32_t back_color) {
  DirectDraw::BeginText(kGothicFont, height, 0, weight, 0, 0);
  DirectDraw::SetTextColors(0xFFFFFF, back_color, 0);
  DirectDraw::PrintText(x, y, text);
  DirectDraw::EndText();
}

}  // namespace

void DirectDraw::InitText() {
  delete TextFont;
  TextFont = new gdi::FontDescription{};
}

void DirectDraw::ReleaseText() {
  delete TextFont;
  TextFont = nullptr;
}

void DirectDraw::BeginText(int32_t kind, int32_t height, int32_t angle, int32_t weight,
                           int32_t italic, int32_t underline) {
  if (!TextFont) return;
  EndText();  // a cycle left open would keep the Back surface busy for good
  gdi::FontDescription& f = *TextFont;
  if (kind == kMinchoFont) std::strcpy(f.face_name, "標準明朝");
  if (kind == kGothicFont) std::strcpy(f.face_name, "標準ゴシック");
  f.weight = weight == 0 ? 400 : weight == 1 ? 700 : 0;
  f.escapement = angle * 10;
  f.height = height;
  f.italic = static_cast<uint8_t>(italic);
  f.underline = static_cast<uint8_t>(underline);
  f.charset = gdi::kShiftJisCharset;
  TextFontHandle = gdi::CreateFont(f);
  TextContext = TakeBackContext();
  if (TextContext) TextOldFont = gdi::SelectFont(TextContext, TextFontHandle);
}

void DirectDraw::SetTextColors(uint32_t text_color, uint32_t back_color, int32_t transparent) {
  if (!TextContext) return;
  gdi::SetTextColor(TextContext, text_color);
  gdi::SetBackColor(TextContext, back_color);
  if (transparent) gdi::SetBackMode(TextContext, gdi::BackMode::Transparent);
}

void DirectDraw::PrintText(int32_t x, int32_t y, const char* text) {
  if (TextContext && text) gdi::TextOut(TextContext, x, y, text);
}

void DirectDraw::PrintTextBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                              const char* text, int32_t align) {
  TextBoxRect = {left, top, right, bottom};
  if (!TextContext || !text || align < 0 || align > 2) return;
  gdi::DrawTextBox(TextContext, TextBoxRect, text, static_cast<gdi::Align>(align), false);
}

int32_t DirectDraw::MeasureTextBox(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   const char* text) {
  TextBoxRect = {left, top, right, bottom};
  if (!TextContext || !text) return 0;
  return gdi::DrawTextBox(TextContext, TextBoxRect, text, gdi::Align::Left, true);
}

void DirectDraw::EndText() {
  if (TextContext) {
    gdi::SelectFont(TextContext, TextOldFont);
    GiveBackContext(TextContext);
  }
  if (TextFontHandle) gdi::DeleteFont(TextFontHandle);
  TextContext = nullptr;
  TextFontHandle = nullptr;
  TextOldFont = nullptr;
}

void DirectDraw::PrintLarge(int32_t x, int32_t y, const char* text) {
  PrintCycle(x, y, text, 22, 1, 0x000000);
}

void DirectDraw::PrintFormat(int32_t x, int32_t y, const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  PrintCycle(x, y, line, 12, 0, 0x800000);
}
