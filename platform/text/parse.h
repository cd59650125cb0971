// Small helpers for reading the program's own text files (scripted input,
// recorded runs): checked whole numbers, and a malformed line quoted safely.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A whole number in `base` (0: decimal, 0x hex or 0 octal) within [low, high]; false when the
// word is not one, has anything after it, or overflows.
bool ParseInteger(std::string_view word, int base, int64_t low, int64_t high, int64_t& out);
bool IsDecimal(std::string_view word);  // an optional '-' and at least one digit, nothing else
// The line in double quotes for a message: at most 80 characters, each byte that is not
// printable ASCII shown as '?', and "..." after a cut.
std::string QuoteExcerpt(std::string_view line);

}  // namespace platform
