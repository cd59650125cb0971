#include "platform/gdi/glyph_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <utility>

#include "platform/diagnostics.h"

namespace platform::gdi {

namespace {

constexpr int kDefaultCellHeight = 16;

// FreeType's own text for an error code where the library was built with it, else the code.
std::string Reason(FT_Error error) {
  const char* text = FT_Error_String(error);
  char code[32];
  std::snprintf(code, sizeof code, "FreeType error 0x%02X", static_cast<unsigned>(error));
  return text ? text : code;
}

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library made = nullptr;
    if (FT_Error error = FT_Init_FreeType(&made); error != 0) {
      Debug("FT_Init_FreeType: %s", Reason(error).c_str());
      return static_cast<FT_Library>(nullptr);
    }
    return made;
  }();
  return library;
}

// Faces stay open for the life of the program; each renderer adds its own size.
FT_Face OpenFace(const std::string& file, int index) {
  static std::map<std::pair<std::string, int>, FT_Face> faces;
  const auto key = std::make_pair(file, index);
  if (auto found = faces.find(key); found != faces.end()) return found->second;
  FT_Face face = nullptr;
  if (!Library()) return nullptr;
  if (FT_Error error = FT_New_Face(Library(), file.c_str(), index, &face); error != 0) {
    Debug("FT_New_Face(%s, %d): %s", file.c_str(), index, Reason(error).c_str());
    return nullptr;
  }
  if (!FT_IS_SCALABLE(face)) {
    Debug("%s: not a scalable face", file.c_str());
    FT_Done_Face(face);
    return nullptr;
  }
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  faces.emplace(key, face);
  return face;
}

FT_Fixed ToFixed(double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); }

}  // namespace

struct GlyphRenderer::Face {
  FT_Face face = nullptr;
  FT_Size size = nullptr;
  FT_Pos embolden = 0;  // 26.6 widening of every outline
  bool transformed = false;
  FT_Matrix matrix{};

  ~Face() {
    if (size) FT_Done_Size(size);
  }
};

std::unique_ptr<GlyphRenderer> GlyphRenderer::Open(const FaceChoice& choice,
                                                   const GlyphStyle& style) {
  FT_Face ft = choice.file.empty() ? nullptr : OpenFace(choice.file, choice.index);
  if (!ft) return nullptr;
  std::unique_ptr<GlyphRenderer> renderer(new GlyphRenderer);
  renderer->face_ = std::make_unique<Face>();
  Face& f = *renderer->face_;
  f.face = ft;
  if (FT_Error error = FT_New_Size(ft, &f.size); error != 0) {
    Debug("FT_New_Size(%s): %s", choice.file.c_str(), Reason(error).c_str());
    return nullptr;
  }
  FT_Activate_Size(f.size);

  // The cell spans the Windows ascent and descent where the face has them.
  const double em = ft->units_per_EM;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  double above = ft->ascender, below = -ft->descender;
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    above = os2->usWinAscent;
    below = os2->usWinDescent;
  }
  if (above + below <= 0) above = em;
  const int height = style.height == 0 ? kDefaultCellHeight : std::clamp(style.height, -2048, 2048);
  const double ppem = height > 0 ? height * em / (above + below) : -height;
  FontMetrics& m = renderer->metrics_;
  m.cell_height =
      height > 0 ? height : std::max(1, static_cast<int>(std::lround((above + below) * ppem / em)));
  m.ascent = std::clamp(static_cast<int>(std::lround(above * ppem / em)), 0, m.cell_height);
  m.underline_offset =
      std::max(1, static_cast<int>(std::lround(-ft->underline_position * ppem / em)));
  m.underline_thickness =
      std::max(1, static_cast<int>(std::lround(ft->underline_thickness * ppem / em)));
  if (FT_Error error =
          FT_Set_Char_Size(ft, 0, std::max<FT_F26Dot6>(1, std::lround(ppem * 64)), 72, 72);
      error != 0) {
    Debug("FT_Set_Char_Size(%s): %s", choice.file.c_str(), Reason(error).c_str());
    return nullptr;
  }

  if (style.embolden) f.embolden = std::max<FT_Pos>(64, std::lround(ppem * 64 / 24));
  if (style.slant || style.escapement != 0) {
    const double angle = style.escapement / 10.0 * std::numbers::pi / 180.0;
    const double c = std::cos(angle), s = std::sin(angle), shear = style.slant ? 0.2 : 0.0;
    // rotation after the shear x' = x + shear * y, both in FreeType's y-up axes
    f.matrix = {ToFixed(c), ToFixed(c * shear - s), ToFixed(s), ToFixed(s * shear + c)};
    f.transformed = true;
  }
  return renderer;
}

GlyphRenderer::~GlyphRenderer() = default;

Glyph GlyphRenderer::Render(char32_t code) {
  Glyph glyph;
  Face& f = *face_;
  FT_Activate_Size(f.size);
  const FT_Int32 load =
      FT_LOAD_NO_BITMAP | (f.transformed ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_LIGHT);
  if (FT_Error error = FT_Load_Char(f.face, code, load); error != 0) {
    Debug("FT_Load_Char(U+%04X): %s", static_cast<unsigned>(code), Reason(error).c_str());
    return glyph;
  }
  FT_GlyphSlot slot = f.face->glyph;
  glyph.advance = static_cast<int>((slot->advance.x + f.embolden + 32) >> 6);
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return glyph;
  if (f.embolden) {
    FT_Outline_EmboldenXY(&slot->outline, f.embolden, 0);
    FT_Outline_Translate(&slot->outline, f.embolden / 2,
                         0);  // grow to the right, as overstriking does
  }
  if (f.transformed) FT_Outline_Transform(&slot->outline, &f.matrix);
  if (FT_Error error = FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL); error != 0) {
    Debug("FT_Render_Glyph(U+%04X): %s", static_cast<unsigned>(code), Reason(error).c_str());
    return glyph;
  }
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = -slot->bitmap_top;
  glyph.width = static_cast<int>(bitmap.width);
  glyph.height = static_cast<int>(bitmap.rows);
  glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.height);
  for (int row = 0; row < glyph.height; ++row) {
    const unsigned char* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    if (bitmap.pitch < 0)
      source = bitmap.buffer + static_cast<ptrdiff_t>(glyph.height - 1 - row) * -bitmap.pitch;
    std::copy(source, source + glyph.width,
              glyph.coverage.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
  }
  return glyph;
}

}  // namespace platform::gdi
