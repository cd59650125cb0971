#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/raster.h"
#include "platform/gdi/text.h"
#include "platform/gdi/text_line.h"
#include "platform/text/sjis.h"

namespace platform::gdi {

namespace {

struct Line {
  std::u32string_view text;
  int width = 0;
};

// Japanese text has no spaces: a line may break before or after any wide character.
bool Wide(char32_t c) { return c >= 0x2E80; }

std::u32string_view TrimTrailingSpaces(std::u32string_view s) {
  while (!s.empty() && s.back() == U' ') s.remove_suffix(1);
  return s;
}

// The first place after start where a line may end: a space, either side of a
// wide character, or the end of the text.
size_t NextBreak(std::u32string_view text, size_t start) {
  for (size_t j = start + 1; j < text.size(); ++j)
    if (text[j] == U' ' || Wide(text[j]) || Wide(text[j - 1])) return j;
  return text.size();
}

// Greedy word wrap of one paragraph: breaks at spaces (which are dropped) and
// around wide characters; a word longer than the line keeps a line of its own,
// which drawing then clips.
void WrapParagraph(RealFont& font, std::u32string_view text, int limit, std::vector<Line>& lines) {
  size_t start = 0;
  while (true) {
    size_t cut = std::u32string_view::npos;  // the last place this line may end
    int width = 0;
    size_t j = start;
    for (; j < text.size(); ++j) {
      const char32_t c = text[j];
      const int advance = font.GlyphFor(c).advance;
      if (c == U' ') {
        cut = j;
      } else {
        if (width + advance > limit && j > start) break;
        if (j > start && (Wide(c) || Wide(text[j - 1]))) cut = j;
      }
      width += advance;
    }
    if (j == text.size()) {
      const std::u32string_view rest = TrimTrailingSpaces(text.substr(start));
      lines.push_back({rest, LineWidth(font, rest)});
      return;
    }
    // No break on this line: the word alone, whole.
    const size_t end = cut == std::u32string_view::npos ? NextBreak(text, start) : cut;
    size_t next = end;
    while (next < text.size() && text[next] == U' ') ++next;
    const std::u32string_view piece = TrimTrailingSpaces(text.substr(start, end - start));
    lines.push_back({piece, LineWidth(font, piece)});
    start = next;
    if (start >= text.size()) return;
  }
}

// Paragraphs end at CR LF, LF or CR.
std::vector<Line> Wrap(RealFont& font, std::u32string_view text, int limit) {
  std::vector<Line> lines;
  size_t start = 0;
  while (true) {
    const size_t end = text.find_first_of(U"\r\n", start);
    WrapParagraph(font, text.substr(start, end == std::u32string_view::npos ? end : end - start),
                  limit, lines);
    if (end == std::u32string_view::npos) return lines;
    start = end + (text.compare(end, 2, U"\r\n") == 0 ? 2 : 1);
  }
}

}  // namespace

int DrawTextBox(Context* context, Rect& box, std::string_view sjis, Align align,
                bool measure_only) {
  RealFont& font = *SelectedFont(*context).real;
  const std::u32string text = SjisToUtf32(sjis);
  const int limit =
      static_cast<int>(std::clamp<int64_t>(int64_t{box.right} - box.left, 0, int64_t{1} << 30));
  const std::vector<Line> lines = Wrap(font, text, limit);
  const int line_height = font.Metrics().cell_height;
  const int height = static_cast<int>(lines.size()) * line_height;
  if (measure_only) {
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);
    const int64_t fitted = int64_t{box.left} + widest;
    box.right = ClampedCoordinate(
        static_cast<double>(lines.size() > 1 ? std::max<int64_t>(box.right, fitted) : fitted));
    box.bottom = ClampedCoordinate(static_cast<double>(int64_t{box.top} + height));
    return height;
  }
  if (!TargetOf(context).pixels) return 0;
  const Rect clip = Intersect(box, WholeTarget(*context));
  int64_t y = box.top;
  for (const Line& line : lines) {
    int64_t x = box.left;
    if (align == Align::Center) x = box.left + (limit - line.width) / 2;
    if (align == Align::Right) x = int64_t{box.right} - line.width;
    if (y >= clip.bottom) break;
    DrawLine(*context, ClampedCoordinate(double(x)), ClampedCoordinate(double(y)), line.text, clip);
    y += line_height;
  }
  return height;
}

}  // namespace platform::gdi
