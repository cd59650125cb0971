// The --input file: one event per line, "<frame> <event> ...", '#' comments.
#include <cctype>
#include <cstdint>
#include <sstream>

#include "app/key_names.h"
#include "app/run_control.h"
#include "app/words.h"
#include "platform/text/parse.h"

namespace {

// Whether the line holds a word written as a number that is too large to be one.
bool HasOversizedNumber(const std::string& line) {
  std::istringstream words(line);
  long ignored = 0;
  for (std::string word; words >> word;)
    if (platform::IsDecimal(word) && !ParseNumber(word, ignored)) return true;
  return false;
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
