#include "platform/gdi/font_match.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <map>
#include <tuple>

#include "platform/diagnostics.h"
#include "platform/text/sjis.h"

namespace platform::gdi {

namespace {

// The engine's face names and the families that stand in for them.
std::string FamilyFor(const std::string& face_name) {
  const std::string utf8 = SjisToUtf8(face_name);
  if (utf8 == reinterpret_cast<const char*>(u8"標準明朝")) return "IPAMincho";
  if (utf8 == reinterpret_cast<const char*>(u8"標準ゴシック")) return "IPAGothic";
  return utf8;
}

std::string StringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch
             ? reinterpret_cast<char*>(value)
             : "";
}

int IntegerOf(FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(pattern, object, 0, &value);
  return value;
}

bool CoversJapanese(FcPattern* match) {
  FcLangSet* languages = nullptr;
  return FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
         FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

// Once a run: without a Japanese face every menu glyph would be an empty box.
void NoteMissingJapaneseFont() {
  static bool noted = false;
  if (noted) return;
  noted = true;
  std::fputs(
      "skyfang: no Japanese font found, so Japanese text shows as empty boxes: install "
      "fonts-ipafont-gothic and fonts-ipafont-mincho\n",
      stderr);
}

FaceChoice Lookup(const std::string& family, bool bold, bool italic, bool japanese) {
  FaceChoice choice;
  if (!FcInit()) {
    Debug("FcInit: fontconfig could not read its configuration");
    return choice;
  }
  FcPattern* pattern = FcPatternCreate();
  if (!family.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (japanese) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    choice.file = StringOf(match, FC_FILE);
    choice.index = IntegerOf(match, FC_INDEX, 0);
    choice.family = StringOf(match, FC_FAMILY);
    // fontconfig marks a match it would embolden or shear as bold or slanted; only a real face
    // counts
    FcBool synthetic_bold = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &synthetic_bold);
    FcMatrix* shear = nullptr;
    const bool synthetic_slant = FcPatternGetMatrix(match, FC_MATRIX, 0, &shear) == FcResultMatch;
    choice.bold_face =
        !synthetic_bold && IntegerOf(match, FC_WEIGHT, FC_WEIGHT_REGULAR) >= FC_WEIGHT_DEMIBOLD;
    choice.italic_face =
        !synthetic_slant && IntegerOf(match, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
    if (japanese && !CoversJapanese(match)) NoteMissingJapaneseFont();
    FcPatternDestroy(match);
  } else {
    if (japanese) NoteMissingJapaneseFont();
    Debug("FcFontMatch(%s): no font matches (result %d)", family.c_str(), static_cast<int>(result));
  }
  FcPatternDestroy(pattern);
  return choice;
}

}  // namespace

const FaceChoice& MatchFace(const std::string& face_name, bool bold, bool italic, bool japanese) {
  static std::map<std::tuple<std::string, bool, bool, bool>, FaceChoice> cache;
  const auto key = std::make_tuple(face_name, bold, italic, japanese);
  auto found = cache.find(key);
  if (found == cache.end() && cache.size() >= 256) cache.clear();  // many odd names: start afresh
  if (found == cache.end())
    found = cache.emplace(key, Lookup(FamilyFor(face_name), bold, italic, japanese)).first;
  return found->second;
}

}  // namespace platform::gdi
