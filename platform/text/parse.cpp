#include "platform/text/parse.h"

#include <cerrno>
#include <cstdlib>

namespace platform {

bool ParseInteger(std::string_view word, int base, int64_t low, int64_t high, int64_t& out) {
  if (word.empty() || word.size() > 64) return false;
  const std::string text(word);
  if (text[0] == ' ' || text[0] == '\t' || text[0] == '+') return false;
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(text.c_str(), &end, base);
  if (end == text.c_str() || *end != '\0' || errno == ERANGE || value < low || value > high)
    return false;
  out = value;
  return true;
}

bool IsDecimal(std::string_view word) {
  const size_t start = !word.empty() && word[0] == '-' ? 1 : 0;
  return word.size() > start && word.find_first_not_of("0123456789", start) == std::string::npos;
}

std::string QuoteExcerpt(std::string_view line) {
  constexpr size_t kShown = 80;
  std::string quoted = "\"";
  for (size_t i = 0; i < line.size() && i < kShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    quoted += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  quoted += line.size() > kShown ? "\"..." : "\"";
  return quoted;
}

}  // namespace platform
