// The --input file: one event per line, "<frame> <event> ...", '#' comments.
#include <cctype>
#include <cstdint>
#include <sstream>

#include "app/run_control.h"
#include "platform/os/keys.h"
#include "platform/text/parse.h"

namespace {

struct NamedKey {
  const char* name;
  int vk;
};

constexpr NamedKey kKeyNames[] = {
    {"left", os::vk::Left},    {"right", os::vk::Right},     {"up", os::vk::Up},
    {"down", os::vk::Down},    {"space", os::vk::Space},     {"return", os::vk::Return},
    {"enter", os::vk::Return}, {"escape", os::vk::Escape},   {"esc", os::vk::Escape},
    {"shift", os::vk::Shift},  {"control", os::vk::Control}, {"ctrl", os::vk::Control},
    {"alt", os::vk::Menu},     {"tab", os::vk::Tab},         {"backspace", os::vk::Back},
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A whole number in decimal or hex; false when it is none or does not fit.
bool ParseNumber(const std::string& word, long& out) {
  int64_t value = 0;
  if (!platform::ParseInteger(word, 0, INT64_MIN, INT64_MAX, value)) return false;
  out = static_cast<long>(value);
  return true;
}

// Whether the line holds a word written as a number that is too large to be one.
bool HasOversizedNumber(const std::string& line) {
  std::istringstream words(line);
  long ignored = 0;
  for (std::string word; words >> word;)
    if (platform::IsDecimal(word) && !ParseNumber(word, ignored)) return true;
  return false;
}

// A key name (Left, Space, F1, A, 7, Num8) or a code (0x25).
int KeyCode(const std::string& word) {
  std::string w = Lower(word);
  for (const NamedKey& k : kKeyNames)
    if (w == k.name) return k.vk;
  if (w.size() == 1 && std::isalpha(static_cast<unsigned char>(w[0])))
    return os::vk::LetterA + (w[0] - 'a');
  if (w.size() == 1 && std::isdigit(static_cast<unsigned char>(w[0])))
    return os::vk::Digit0 + (w[0] - '0');
  if (w.size() == 4 && w.starts_with("num") && std::isdigit(static_cast<unsigned char>(w[3])))
    return os::vk::Numpad0 + (w[3] - '0');
  long n = 0;
  if (w.size() >= 2 && w[0] == 'f' && ParseNumber(w.substr(1), n) && n >= 1 && n <= 12)
    return os::vk::F1 + static_cast<int>(n) - 1;
  if (ParseNumber(w, n) && n > 0 && n < os::vk::Count) return static_cast<int>(n);
  return 0;
}

bool ParseUpDown(const std::string& word, int32_t& down) {
  std::string w = Lower(word);
  if (w != "down" && w != "up") return false;
  down = w == "down";
  return true;
}

bool InRange(long v, long low, long high) { return v >= low && v <= high; }

// One line's event after its frame number; false when malformed.
bool ParseEvent(std::istringstream& in, ScriptedEvent& e) {
  using Kind = ScriptedEvent::Kind;
  std::string what, w1, w2, w3, extra;
  in >> what >> w1 >> w2 >> w3;
  if (in >> extra) return false;
  what = Lower(what);
  long n1 = 0, n2 = 0, n3 = 0;
  if (what == "key") {
    e.kind = Kind::Key;
    e.a = KeyCode(w1);
    return e.a != 0 && ParseUpDown(w2, e.b) && w3.empty();
  }
  if (what == "mouse") {
    e.kind = Kind::Mouse;
    bool ok = ParseNumber(w1, n1) && ParseNumber(w2, n2) && w3.empty() && InRange(n1, 0, 0xFFFF) &&
              InRange(n2, 0, 0xFFFF);
    e.a = static_cast<int32_t>(n1);
    e.b = static_cast<int32_t>(n2);
    return ok;
  }
  if (what == "click") {
    e.kind = Kind::Button;
    std::string side = Lower(w1);
    e.a = side == "right";
    return (side == "left" || side == "right") && ParseUpDown(w2, e.b) && w3.empty();
  }
  if (what == "activate" || what == "deactivate") {
    e.kind = Kind::Activate;
    e.a = what == "activate";
    return w1.empty();
  }
  if (what == "close") {
    e.kind = Kind::Close;
    return w1.empty();
  }
  if (what == "joy" || what == "joy0" || what == "joy1") {
    e.a = what == "joy1" ? 1 : 0;
    std::string sub = Lower(w1);
    if (sub == "connect" || sub == "disconnect") {
      e.kind = Kind::JoyConnect;
      e.b = sub == "connect";
      return w2.empty();
    }
    if (sub == "axes") {
      e.kind = Kind::JoyAxes;
      bool ok = ParseNumber(w2, n2) && ParseNumber(w3, n3) && InRange(n2, 0, 65535) &&
                InRange(n3, 0, 65535);
      e.b = static_cast<int32_t>(n2);
      e.c = static_cast<int32_t>(n3);
      return ok;
    }
    if (sub == "button") {
      e.kind = Kind::JoyButton;
      bool ok = ParseNumber(w2, n2) && InRange(n2, 1, 32) && ParseUpDown(w3, e.c);
      e.b = static_cast<int32_t>(n2);
      return ok;
    }
  }
  return false;
}

}  // namespace

bool ParseInputScript(const std::string& text, std::vector<ScriptedEvent>& out,
                      std::string& error) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string frame_word;
    if (!(in >> frame_word)) continue;  // blank or comment
    long frame = 0;
    ScriptedEvent e;
    if (!ParseNumber(frame_word, frame) || frame < 0 || !ParseEvent(in, e)) {
      error = "line " + std::to_string(number) + ": " +
              (HasOversizedNumber(line) ? "number out of range in " : "cannot read ") +
              platform::QuoteExcerpt(line);
      return false;
    }
    e.frame = frame;
    out.push_back(e);
  }
  return true;
}
