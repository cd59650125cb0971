#include "lettering.h"

#include <vector>

namespace datagen {
namespace {

struct Line {
  bool closed;
  std::vector<Point> points;
};

struct Glyph {
  char letter;
  float width;
  std::vector<Line> lines;
};

// Each glyph as open or closed polylines on its grid, y downward.
const std::vector<Glyph>& Glyphs() {
  static const std::vector<Glyph> glyphs = {
      {'A',
       4,
       {{false, {{0, 6}, {0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 6}}},
        {false, {{0, 3.5f}, {4, 3.5f}}}}},
      {'C', 4, {{false, {{4, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {4, 6}}}}},
      {'D', 4, {{true, {{0, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {0, 6}}}}},
      {'E', 4, {{false, {{4, 0}, {0, 0}, {0, 6}, {4, 6}}}, {false, {{0, 3}, {3, 3}}}}},
      {'F', 4, {{false, {{4, 0}, {0, 0}, {0, 6}}}, {false, {{0, 3}, {3, 3}}}}},
      {'G',
       4,
       {{false,
         {{4, 1.6f},
          {4, 1},
          {3, 0},
          {1, 0},
          {0, 1},
          {0, 5},
          {1, 6},
          {3, 6},
          {4, 5},
          {4, 3.2f},
          {2.2f, 3.2f}}}}},
      {'H', 4, {{false, {{0, 0}, {0, 6}}}, {false, {{4, 0}, {4, 6}}}, {false, {{0, 3}, {4, 3}}}}},
      {'I', 0, {{false, {{0, 0}, {0, 6}}}}},
      {'K',
       4,
       {{false, {{0, 0}, {0, 6}}}, {false, {{4, 0}, {1, 3}, {0, 3}}}, {false, {{1, 3}, {4, 6}}}}},
      {'L', 4, {{false, {{0, 0}, {0, 6}, {4, 6}}}}},
      {'N', 4, {{false, {{0, 6}, {0, 0}, {4, 6}, {4, 0}}}}},
      {'O', 4, {{true, {{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}}}}},
      {'P', 4, {{false, {{0, 6}, {0, 0}, {3, 0}, {4, 1}, {4, 2.5f}, {3, 3.5f}, {0, 3.5f}}}}},
      {'S',
       4,
       {{false, {{4, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}}}},
      {'T', 4, {{false, {{0, 0}, {4, 0}}}, {false, {{2, 0}, {2, 6}}}}},
      {'W', 4, {{false, {{0, 0}, {0.8f, 6}, {2, 2.5f}, {3.2f, 6}, {4, 0}}}}},
      {'Y', 4, {{false, {{0, 0}, {2, 3}, {4, 0}}}, {false, {{2, 3}, {2, 6}}}}},
      {'0',
       4,
       {{true, {{1, 0}, {3, 0}, {4, 1}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 1}}},
        {false, {{1.2f, 4.2f}, {2.8f, 1.8f}}}}},
      {'1', 4, {{false, {{1, 1}, {2, 0}, {2, 6}}}, {false, {{1, 6}, {3, 6}}}}},
      {'2',
       4,
       {{false,
         {{0, 1.6f},
          {0, 1},
          {1, 0},
          {3, 0},
          {4, 1},
          {4, 2},
          {3, 3},
          {1, 3},
          {0, 4},
          {0, 6},
          {4, 6}}}}},
      {'3',
       4,
       {{false, {{0, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}},
        {false, {{1, 3}, {3, 3}}}}},
      {'4', 4, {{false, {{0, 0}, {0, 3.6f}, {4, 3.6f}}}, {false, {{3, 1.6f}, {3, 6}}}}},
      {'5', 4, {{false, {{4, 0}, {0, 0}, {0, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {0, 6}}}}},
      {'6',
       4,
       {{false,
         {{3.6f, 0}, {1, 0}, {0, 1}, {0, 5}, {1, 6}, {3, 6}, {4, 5}, {4, 4}, {3, 3}, {0, 3}}}}},
      {'7', 4, {{false, {{0, 0}, {4, 0}, {4, 1.2f}, {2, 4}, {2, 6}}}}},
      {'8',
       4,
       {{true, {{1, 0}, {3, 0}, {4, 1}, {4, 2}, {3, 3}, {1, 3}, {0, 2}, {0, 1}}},
        {true, {{1, 3}, {3, 3}, {4, 4}, {4, 5}, {3, 6}, {1, 6}, {0, 5}, {0, 4}}}}},
      {'9',
       4,
       {{false,
         {{0.4f, 6}, {3, 6}, {4, 5}, {4, 1}, {3, 0}, {1, 0}, {0, 1}, {0, 2}, {1, 3}, {4, 3}}}}},
  };
  return glyphs;
}

const Glyph* Find(char letter) {
  for (const Glyph& glyph : Glyphs())
    if (glyph.letter == letter) return &glyph;
  return nullptr;  // a space, or a character the lettering does not have
}

constexpr float kSpaceWidth = 2;
constexpr float kGridHeight = 6;

float Advance(const Glyph* glyph) { return glyph ? glyph->width : kSpaceWidth; }

}  // namespace

StrokeShape LayOutText(std::string_view text, float left, float top, const TextStyle& style) {
  StrokeShape shape;
  float cursor = 0;
  for (char letter : text) {
    const Glyph* glyph = Find(letter);
    if (glyph) {
      for (const Line& line : glyph->lines) {
        std::vector<Point> points;
        for (Point p : line.points) {
          const float lean = style.slant * (kGridHeight - p.y);
          points.push_back({left + (cursor + p.x + lean) * style.unit_x, top + p.y * style.unit_y});
        }
        shape.AddPolyline(points, line.closed, style.half_width);
      }
    }
    cursor += Advance(glyph) + style.gap;
  }
  return shape;
}

float TextWidth(std::string_view text, const TextStyle& style) {
  float units = 0;
  for (char letter : text) units += Advance(Find(letter)) + style.gap;
  if (!text.empty()) units -= style.gap;
  return units * style.unit_x;
}

float SlantedTextWidth(std::string_view text, const TextStyle& style) {
  return TextWidth(text, style) + style.slant * kGridHeight * style.unit_x;
}

}  // namespace datagen
