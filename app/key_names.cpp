#include "app/key_names.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "app/words.h"
#include "platform/os/keys.h"

namespace {

struct NamedKey {
  const char* name;
  int vk;
};

// The first name of a key is the one it is written with.
constexpr NamedKey kKeyNames[] = {
    {"Left", os::vk::Left},    {"Right", os::vk::Right},     {"Up", os::vk::Up},
    {"Down", os::vk::Down},    {"Space", os::vk::Space},     {"Return", os::vk::Return},
    {"Enter", os::vk::Return}, {"Escape", os::vk::Escape},   {"Esc", os::vk::Escape},
    {"Shift", os::vk::Shift},  {"Control", os::vk::Control}, {"Ctrl", os::vk::Control},
    {"Alt", os::vk::Menu},     {"Tab", os::vk::Tab},         {"Backspace", os::vk::Back},
};

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

int KeyCode(const std::string& name) {
  std::string w = Lower(name);
  for (const NamedKey& k : kKeyNames)
    if (w == Lower(k.name)) return k.vk;
  if (w.size() == 1 && std::isalpha(static_cast<unsigned char>(w[0])))
    return os::vk::LetterA + (w[0] - 'a');
  if (w.size() == 1 && IsDigit(w[0])) return os::vk::Digit0 + (w[0] - '0');
  if (w.size() == 4 && w.starts_with("num") && IsDigit(w[3])) return os::vk::Numpad0 + (w[3] - '0');
  long n = 0;
  if (w.size() >= 2 && w[0] == 'f' && IsDigit(w[1]) && ParseNumber(w.substr(1), n) && n >= 1 &&
      n <= 12)
    return os::vk::F1 + static_cast<int>(n) - 1;
  if (ParseNumber(w, n) && n > 0 && n < os::vk::Count) return static_cast<int>(n);
  return 0;
}

std::string KeyName(int vk) {
  for (const NamedKey& k : kKeyNames)
    if (k.vk == vk) return k.name;
  if (vk >= os::vk::LetterA && vk < os::vk::LetterA + 26)
    return std::string(1, static_cast<char>('A' + (vk - os::vk::LetterA)));
  if (vk >= os::vk::Digit0 && vk < os::vk::Digit0 + 10)
    return std::string(1, static_cast<char>('0' + (vk - os::vk::Digit0)));
  if (vk >= os::vk::Numpad0 && vk < os::vk::Numpad0 + 10)
    return "Num" + std::to_string(vk - os::vk::Numpad0);
  if (vk >= os::vk::F1 && vk < os::vk::F1 + 12) return "F" + std::to_string(vk - os::vk::F1 + 1);
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", vk & 0xFF);
  return code;
}
