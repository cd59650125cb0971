// Shift_JIS (code page 932) <-> UTF-8 at the platform's edges: engine texts are
// Shift_JIS byte strings; glyphs, message boxes and stderr want Unicode.
#pragma once
#include <string>
#include <string_view>

namespace platform {

std::string SjisToUtf8(std::string_view sjis);      // undecodable bytes become U+FFFD
std::u32string SjisToUtf32(std::string_view sjis);  // one code point per character
std::string Utf8ToSjis(std::string_view utf8);      // unmappable characters become '?'

}  // namespace platform
