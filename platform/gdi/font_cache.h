// The inside of a font handle: a shared realisation (face, size, style and its
// rendered glyphs) that stays cached after the handle is deleted.
#pragma once
#include <memory>
#include <unordered_map>

#include "platform/gdi/font.h"
#include "platform/gdi/glyph_renderer.h"

namespace platform::gdi {

class RealFont {
 public:
  RealFont(std::unique_ptr<GlyphRenderer> renderer, const FontMetrics& metrics, FontFacts facts,
           int escapement);

  const FontMetrics& Metrics() const { return metrics_; }
  const FontFacts& Facts() const { return facts_; }
  int Escapement() const { return escapement_; }  // tenths of a degree, 0..3599
  const Glyph& GlyphFor(char32_t code);           // rendered once, then kept

 private:
  std::unique_ptr<GlyphRenderer> renderer_;  // null when no font file could be opened
  FontMetrics metrics_;
  FontFacts facts_;
  int escapement_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

struct Font {
  std::shared_ptr<RealFont> real;
  bool underline = false;
};

}  // namespace platform::gdi
