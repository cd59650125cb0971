#include "platform/gdi/font.h"

#include <cstring>
#include <map>
#include <string>
#include <tuple>

#include "platform/gdi/font_cache.h"
#include "platform/gdi/font_match.h"

namespace platform::gdi {

namespace {

constexpr size_t kKeptRealisations = 32;

using RealKey = std::tuple<std::string, int, int, bool, bool, bool>;

std::shared_ptr<RealFont> Realise(const FontDescription& d) {
  static std::map<RealKey, std::shared_ptr<RealFont>> realised;
  const std::string face(d.face_name, strnlen(d.face_name, sizeof d.face_name));
  const int escapement = (d.escapement % 3600 + 3600) % 3600;
  const bool bold = d.weight >= 600, italic = d.italic != 0,
             japanese = d.charset == kShiftJisCharset;
  const RealKey key{face, d.height, escapement, bold, italic, japanese};
  if (auto found = realised.find(key); found != realised.end()) return found->second;

  if (realised.size() >= kKeptRealisations) {  // forget what no handle uses any more
    std::erase_if(realised, [](const auto& entry) { return entry.second.use_count() == 1; });
  }
  const FaceChoice& choice = MatchFace(face, bold, italic, japanese);
  const GlyphStyle style{d.height, bold && !choice.bold_face, italic && !choice.italic_face,
                         escapement};
  std::unique_ptr<GlyphRenderer> renderer = GlyphRenderer::Open(choice, style);
  FontMetrics metrics;
  if (renderer) {
    metrics = renderer->Metrics();
  } else {
    metrics.cell_height = metrics.ascent = d.height > 0 ? d.height : 16;
  }
  FontFacts facts{choice.family, choice.file, metrics.cell_height, metrics.ascent, bold, italic};
  auto real =
      std::make_shared<RealFont>(std::move(renderer), metrics, std::move(facts), escapement);
  realised.emplace(key, real);
  return real;
}

}  // namespace

RealFont::RealFont(std::unique_ptr<GlyphRenderer> renderer, const FontMetrics& metrics,
                   FontFacts facts, int escapement)
    : renderer_(std::move(renderer)),
      metrics_(metrics),
      facts_(std::move(facts)),
      escapement_(escapement) {}

const Glyph& RealFont::GlyphFor(char32_t code) {
  auto found = glyphs_.find(code);
  if (found == glyphs_.end())
    found = glyphs_.emplace(code, renderer_ ? renderer_->Render(code) : Glyph{}).first;
  return found->second;
}

Font* CreateFont(const FontDescription& description) {
  return new Font{Realise(description), description.underline != 0};
}

void DeleteFont(Font* font) {
  if (font != StockFont()) delete font;
}

Font* StockFont() {
  static Font stock = [] {
    FontDescription d;
    d.height = 16;
    d.charset = kShiftJisCharset;
    return Font{Realise(d), false};
  }();
  return &stock;
}

FontFacts DescribeFont(const Font* font) { return font->real->Facts(); }

}  // namespace platform::gdi
