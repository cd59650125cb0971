#include "app/settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/key_names.h"
#include "app/reset_parts.h"
#include "app/words.h"
#include "platform/files/user_folders.h"
#include "platform/files/whole_file.h"
#include "platform/os/keys.h"

namespace {

constexpr const char* kHeader =
    "# SKYFANG settings, written back when a setting changes in play.\n"
    "# The command line overrides them for one run. Keys of the keyboard listed\n"
    "# after key_... read as that game key; any other key keeps its meaning.\n";
constexpr size_t kLargestFile = 1 << 20;
constexpr int kLowestVolume = 0, kHighestVolume = 100;

struct SettingsState {
  std::string path;      // empty: nowhere to keep them
  std::string text;      // the file as read or last written
  bool writable = true;  // false when it exists but could not be read: never overwritten
  bool told_unsaved = false;
  Settings saved;   // as the file holds them
  Settings active;  // the run's
} state;

// Decimal digits only (no sign, no hex), within low..high.
bool ParseWhole(const std::string& value, long low, long high, long& out) {
  if (value.empty() || value.size() > 9 ||
      value.find_first_not_of("0123456789") != std::string::npos)
    return false;
  out = std::stol(value);
  return out >= low && out <= high;
}

bool ParseYesNo(const std::string& value, bool& out) {
  const std::string v = Lower(value);
  const bool yes = v == "yes" || v == "true" || v == "on" || v == "1";
  const bool no = v == "no" || v == "false" || v == "off" || v == "0";
  if (yes || no) out = yes;
  return yes || no;
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

template <bool Settings::*member>
bool ParseFlag(const std::string& value, Settings& s, std::string& why) {
  if (ParseYesNo(value, s.*member)) return true;
  why = "wants yes or no";
  return false;
}
template <bool Settings::*member>
std::string FormatFlag(const Settings& s) {
  return YesNo(s.*member);
}

bool ParseScale(const std::string& value, Settings& s, std::string& why) {
  long n = 0;
  if (!ParseWhole(value, 1, 16, n)) {
    why = "wants a whole number from 1 to 16";
    return false;
  }
  s.scale = int(n);
  return true;
}
std::string FormatScale(const Settings& s) { return std::to_string(s.scale); }

bool ParseWindowSize(const std::string& value, Settings& s, std::string& why) {
  if (value.empty()) {
    s.window_width = s.window_height = 0;
    return true;
  }
  const size_t x = Lower(value).find('x');
  long width = 0, height = 0;
  if (x == std::string::npos || !ParseWhole(value.substr(0, x), 320, 16384, width) ||
      !ParseWhole(value.substr(x + 1), 240, 16384, height)) {
    why = "wants WIDTHxHEIGHT, at least 320x240, or nothing";
    return false;
  }
  s.window_width = int(width);
  s.window_height = int(height);
  return true;
}
std::string FormatWindowSize(const Settings& s) {
  if (s.window_width <= 0) return "";
  return std::to_string(s.window_width) + "x" + std::to_string(s.window_height);
}

bool ParseFilterValue(const std::string& value, Settings& s, std::string& why) {
  if (ParseFilter(value, s.filter)) return true;
  why = "wants sharp, nearest or linear";
  return false;
}
std::string FormatFilter(const Settings& s) {
  switch (s.filter) {
    case platform::PictureFilter::Nearest:
      return "nearest";
    case platform::PictureFilter::Linear:
      return "linear";
    default:
      return "sharp";
  }
}

template <int SoundSettings::*member>
bool ParseVolume(const std::string& value, Settings& s, std::string& why) {
  long n = 0;
  if (!ParseWhole(value, kLowestVolume, kHighestVolume, n)) {
    why = "wants a whole number from 0 to 100";
    return false;
  }
  s.sound.*member = int(n);
  return true;
}
template <int SoundSettings::*member>
std::string FormatVolume(const Settings& s) {
  return std::to_string(s.sound.*member);
}

bool ParseSoundfont(const std::string& value, Settings& s, std::string&) {
  s.sound.soundfont = value;
  return true;
}
std::string FormatSoundfont(const Settings& s) { return s.sound.soundfont; }

// A key belongs to the game key of the last line that names it.
template <GameKey key>
bool ParseKeys(const std::string& value, Settings& s, std::string& why) {
  std::string words = value;
  std::replace(words.begin(), words.end(), ',', ' ');
  std::istringstream in(words);
  std::vector<int> codes;
  for (std::string word; in >> word;) {
    const int code = KeyCode(word);
    if (code == 0) {
      why = "names no key: " + word;
      return false;
    }
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  for (auto& list : s.keys)
    for (int code : codes) list.erase(std::remove(list.begin(), list.end(), code), list.end());
  s.keys[size_t(key)] = codes;
  return true;
}
template <GameKey key>
std::string FormatKeys(const Settings& s) {
  std::string text;
  for (int code : s.keys[size_t(key)]) text += (text.empty() ? "" : " ") + KeyName(code);
  return text;
}

struct SettingKey {
  const char* name;
  const char* summary;  // one line for the manual
  bool (*parse)(const std::string& value, Settings& s, std::string& why);
  std::string (*format)(const Settings& s);
};

constexpr SettingKey kKeys[] = {
    {"fullscreen", "yes: full screen on the desktop's own mode; no: a resizable window",
     ParseFlag<&Settings::fullscreen>, FormatFlag<&Settings::fullscreen>},
    {"scale", "the window's size as 640x480 times 1..16", ParseScale, FormatScale},
    {"window_size", "WIDTHxHEIGHT of a window the player resized; empty: by the scale",
     ParseWindowSize, FormatWindowSize},
    {"filter", "how the picture is scaled: sharp, nearest or linear", ParseFilterValue,
     FormatFilter},
    {"vsync", "yes: each frame waits for the display's refresh", ParseFlag<&Settings::vsync>,
     FormatFlag<&Settings::vsync>},
    {"music_volume", "the music's loudness, 0 silent to 100 full (50 is 12 dB down)",
     ParseVolume<&SoundSettings::music_volume>, FormatVolume<&SoundSettings::music_volume>},
    {"effects_volume", "the sound effects' loudness, 0 silent to 100 full",
     ParseVolume<&SoundSettings::effects_volume>, FormatVolume<&SoundSettings::effects_volume>},
    {"soundfont", "a .sf2 file for the music; empty: the installed General MIDI soundfont",
     ParseSoundfont, FormatSoundfont},
    {"key_fire", "the keys that fire and select, by name as in --input scripts",
     ParseKeys<GameKey::Fire>, FormatKeys<GameKey::Fire>},
    {"key_left", "the keys that move left", ParseKeys<GameKey::Left>, FormatKeys<GameKey::Left>},
    {"key_right", "the keys that move right", ParseKeys<GameKey::Right>,
     FormatKeys<GameKey::Right>},
    {"key_up", "the keys that move up", ParseKeys<GameKey::Up>, FormatKeys<GameKey::Up>},
    {"key_down", "the keys that move down", ParseKeys<GameKey::Down>, FormatKeys<GameKey::Down>},
    {"key_escape", "the keys that leave the game and quit from the title",
     ParseKeys<GameKey::Escape>, FormatKeys<GameKey::Escape>},
};

std::string Line(const SettingKey& key, const Settings& settings) {
  const std::string value = key.format(settings);
  return std::string(key.name) + (value.empty() ? " =" : " = " + value);
}

const SettingKey* FindKey(const std::string& name) {
  for (const SettingKey& key : kKeys)
    if (name == key.name) return &key;
  return nullptr;
}

// "name = value" with the name in lower case; false for a comment or blank line.
bool SplitLine(const std::string& line, std::string& name, std::string& value, bool& malformed) {
  const std::string text = Trim(line);
  malformed = false;
  if (text.empty() || text[0] == '#' || text[0] == ';') return false;
  const size_t equals = text.find('=');
  if (equals == std::string::npos) {
    malformed = true;
    return false;
  }
  name = Lower(Trim(text.substr(0, equals)));
  value = Trim(text.substr(equals + 1));
  return true;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The file's text; false when it exists but cannot be read (reason in why).
bool ReadFile(const std::string& path, std::string& text, std::string& why) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return true;  // not there: the defaults
  if (!S_ISREG(st.st_mode)) {
    why = "is not a file";
    return false;
  }
  if (size_t(st.st_size) > kLargestFile) {
    why = "is larger than a settings file can be";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  std::stringstream read;
  read << file.rdbuf();
  if (!file || file.bad()) {
    why = "cannot be read";
    return false;
  }
  text = read.str();
  return true;
}

void TellUnsaved(const std::string& why) {
  if (state.told_unsaved) return;
  state.told_unsaved = true;
  std::fprintf(stderr, "skyfang: settings not saved: %s\n", why.c_str());
}

void Write() {
  if (state.path.empty()) return TellUnsaved("no home folder to keep them in");
  if (!state.writable) return TellUnsaved(state.path + " could not be read, so it is left alone");
  std::string error;
  const std::string text = UpdateSettingsText(state.text, state.saved);
  if (!platform::MakeFolders(Folder(state.path), error) ||
      !platform::WriteWholeFile(state.path, text, error))
    return TellUnsaved(error);
  state.text = text;
}

}  // namespace

int GameKeyCode(GameKey key) {
  static constexpr int kCodes[kGameKeyCount] = {os::vk::Space, os::vk::Left, os::vk::Right,
                                                os::vk::Up,    os::vk::Down, os::vk::Escape};
  return kCodes[size_t(key)];
}

bool ParseFilter(const std::string& name, platform::PictureFilter& out) {
  const std::string n = Lower(name);
  if (n == "sharp")
    out = platform::PictureFilter::Sharp;
  else if (n == "nearest")
    out = platform::PictureFilter::Nearest;
  else if (n == "linear")
    out = platform::PictureFilter::Linear;
  else
    return false;
  return true;
}

void ParseSettings(const std::string& text, Settings& out, std::vector<std::string>& problems) {
  const std::vector<std::string> lines = Lines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name, value, why;
    bool malformed = false;
    const std::string where = "line " + std::to_string(i + 1) + ": ";
    if (!SplitLine(lines[i], name, value, malformed)) {
      if (malformed) problems.push_back(where + "not a setting (name = value)");
      continue;
    }
    const SettingKey* key = FindKey(name);
    if (key == nullptr)
      problems.push_back(where + "no setting is called " + name);
    else if (!key->parse(value, out, why))
      problems.push_back(where + name + " " + why);
  }
}

std::string UpdateSettingsText(const std::string& text, const Settings& settings) {
  std::vector<std::string> lines = Lines(text);
  if (lines.empty()) lines = Lines(kHeader);
  std::vector<bool> written(std::size(kKeys), false);
  for (std::string& line : lines) {
    std::string name, value;
    bool malformed = false;
    if (!SplitLine(line, name, value, malformed)) continue;
    for (size_t k = 0; k < std::size(kKeys); ++k) {
      if (name != kKeys[k].name) continue;
      line = Line(kKeys[k], settings);
      written[k] = true;
    }
  }
  for (size_t k = 0; k < std::size(kKeys); ++k)
    if (!written[k]) lines.push_back(Line(kKeys[k], settings));
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

std::string SettingsFolder() {
  const std::string folder = platform::ConfigFolder();
  return folder.empty() ? std::string() : folder + "/skyfang";
}

std::string DefaultSettingsPath() {
  const std::string folder = SettingsFolder();
  return folder.empty() ? std::string() : folder + "/skyfang.ini";
}

Settings LoadSettings(const std::string& path) {
  state = SettingsState{};
  state.path = path.empty() ? DefaultSettingsPath() : path;
  if (state.path.empty()) return state.saved;
  std::string why;
  if (!ReadFile(state.path, state.text, why)) {
    std::fprintf(stderr, "skyfang: %s %s; the settings are the defaults\n", state.path.c_str(),
                 why.c_str());
    state.writable = false;
    return state.saved;
  }
  std::vector<std::string> problems;
  ParseSettings(state.text, state.saved, problems);
  for (const std::string& problem : problems)
    std::fprintf(stderr, "skyfang: %s, %s (ignored)\n", state.path.c_str(), problem.c_str());
  state.active = state.saved;
  return state.saved;
}

void ResetSettingsFile() { state = SettingsState{}; }

void UseSettings(const Settings& active) { state.active = active; }

const Settings& ActiveSettings() { return state.active; }

void ChangeSettings(const Settings& changed) {
  for (const SettingKey& key : kKeys) {
    const std::string value = key.format(changed);
    std::string why;
    if (value != key.format(state.active)) key.parse(value, state.saved, why);
  }
  state.active = changed;
  Write();
}

std::vector<SettingDescription> DescribeSettings() {
  std::vector<SettingDescription> all;
  for (const SettingKey& key : kKeys)
    all.push_back({key.name, key.format(Settings{}), key.summary});
  return all;
}

SoundSettings CurrentSoundSettings() { return state.active.sound; }

void ChangeSoundSettings(const SoundSettings& sound) {
  Settings changed = state.active;
  changed.sound = sound;
  ChangeSettings(changed);
}
