// Small helpers for the words of the program's text files (scripts, settings).
#pragma once
#include <cctype>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/text/parse.h"

inline std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A whole word as a number: decimal, 0x hex or 0 octal; false for anything else, and for a
// number too large for a long.
inline bool ParseNumber(const std::string& word, long& out) {
  int64_t value = 0;
  if (!platform::ParseInteger(word, 0, LONG_MIN, LONG_MAX, value)) return false;
  out = static_cast<long>(value);
  return true;
}

inline std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
