#include "platform/text/sjis.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "platform/diagnostics.h"

namespace platform {

namespace {

// Converts with iconv, replacing each byte that cannot be converted by
// `replacement` (already in the target encoding) and going on after it.
std::string Convert(const char* to, const char* from, std::string_view in,
                    std::string_view replacement) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    Debug("iconv_open(%s, %s): %s", to, from, std::strerror(errno));
    return std::string(in);
  }
  std::string out;
  out.reserve(in.size() * 2);
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  char buffer[256];
  while (left > 0) {
    char* dst = buffer;
    size_t room = sizeof buffer;
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer, static_cast<size_t>(dst - buffer));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      out.append(replacement);  // EILSEQ or EINVAL: skip one byte
      ++src;
      --left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string SjisToUtf8(std::string_view sjis) {
  return Convert("UTF-8", "CP932", sjis, "\xEF\xBF\xBD");
}

std::u32string SjisToUtf32(std::string_view sjis) {
  std::string raw = Convert("UTF-32LE", "CP932", sjis, std::string_view("\xFD\xFF\x00\x00", 4));
  std::u32string out(raw.size() / 4, U'\0');
  for (size_t i = 0; i < out.size(); ++i) {
    const auto* b = reinterpret_cast<const unsigned char*>(raw.data() + 4 * i);
    out[i] =
        static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24);
  }
  return out;
}

std::string Utf8ToSjis(std::string_view utf8) { return Convert("CP932", "UTF-8", utf8, "?"); }

}  // namespace platform
