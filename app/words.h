// Small helpers for the words of the program's text files (scripts, settings).
#pragma once
#include <cctype>
#include <cstdlib>
#include <string>

inline std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A whole word as a number: decimal, 0x hex or 0 octal; false for anything else.
inline bool ParseNumber(const std::string& word, long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtol(word.c_str(), &end, 0);
  return *end == '\0';
}

inline std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
