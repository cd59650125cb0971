// Fonts from a logical description, matched through fontconfig and drawn with
// FreeType. Creating and deleting a font is cheap: matched faces, sizes and
// rendered glyphs stay cached inside the platform.
#pragma once
#include <cstdint>
#include <string>

namespace platform::gdi {

struct Font;

inline constexpr uint8_t kShiftJisCharset = 128;

struct FontDescription {
  int32_t height = 0;      // > 0 cell height in pixels, < 0 character (em) height, 0 a default size
  int32_t escapement = 0;  // direction of the baseline, tenths of a degree counter-clockwise
  int32_t weight = 0;      // 0 the default, 400 normal, 700 bold (600 and more draw bold)
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t charset = 0;  // kShiftJisCharset prefers Japanese faces when the name does not decide
  char face_name[32] =
      {};  // Shift_JIS, NUL-terminated; "標準明朝", "標準ゴシック", a family, or empty
};

struct FontFacts {
  std::string family;   // the matched family, UTF-8
  std::string file;     // the font file it comes from
  int cell_height = 0;  // ascent + descent in pixels
  int ascent = 0;       // baseline below the top of the cell, pixels
  bool bold = false;    // drawn bold (a bold face or emboldened outlines)
  bool italic = false;  // drawn slanted
};

Font* CreateFont(const FontDescription&
                     description);  // never null: an unknown face falls back as a font mapper does
void DeleteFont(Font* font);        // frees the handle; deselect it first
Font* StockFont();                  // the font a fresh context holds; never deleted
FontFacts DescribeFont(const Font* font);  // what the description resolved to

}  // namespace platform::gdi
