// The player's settings: one plain-text file of "name = value" lines,
// $XDG_CONFIG_HOME/skyfang/skyfang.ini (else ~/.config/skyfang/skyfang.ini),
// read at start and written back whole when a setting changes in play. The
// command line overrides it for one run without touching it. A malformed line
// is named on stderr and ignored; a file or folder that cannot be read or
// written never stops the game.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/display/scaler.h"
#include "platform/os/keys.h"

// The keys the game reads, which keys of the keyboard may be bound to.
enum class GameKey { Fire, Left, Right, Up, Down, Escape };
inline constexpr int kGameKeyCount = 6;
int GameKeyCode(GameKey key);  // the virtual-key code the game reads for it

// What the sound layer takes from the settings: read once at start through
// CurrentSoundSettings, and handed back through ChangeSoundSettings when the
// player changes them in play (a mute key is no setting and is not saved).
struct SoundSettings {
  int music_volume = 100;    // 0..100
  int effects_volume = 100;  // 0..100
  std::string soundfont;     // a .sf2 file; empty for the installed General MIDI one
  bool operator==(const SoundSettings&) const = default;
};

struct Settings {
  bool fullscreen = true;
  int scale = 1;                            // a window of the screen times this, 1..16
  int window_width = 0, window_height = 0;  // a window the player resized; 0 0: by the scale
  platform::PictureFilter filter = platform::PictureFilter::Sharp;
  bool vsync = true;
  SoundSettings sound;
  // For each game key, the keys of the keyboard that read as it. A key not
  // named anywhere keeps its own meaning, so the defaults name each game key's own.
  std::array<std::vector<int>, kGameKeyCount> keys = {{{os::vk::Space},
                                                       {os::vk::Left},
                                                       {os::vk::Right},
                                                       {os::vk::Up},
                                                       {os::vk::Down},
                                                       {os::vk::Escape}}};
  bool operator==(const Settings&) const = default;
};

bool ParseFilter(const std::string& name, platform::PictureFilter& out);  // sharp, nearest, linear

// Reads settings text over out; each malformed line is told in problems as
// "line N: why" and changes nothing.
void ParseSettings(const std::string& text, Settings& out, std::vector<std::string>& problems);
// The text with each setting's line holding its value in settings: lines
// changed in place, missing ones added at the end, every other line kept.
std::string UpdateSettingsText(const std::string& text, const Settings& settings);

std::string DefaultSettingsPath();  // empty when the environment names no home
// Reads the settings file (empty path: the default one) and returns what it
// holds; a missing file holds the defaults. Problems go to stderr.
Settings LoadSettings(const std::string& path);
void UseSettings(const Settings& active);  // the run's: the file's with the command line over them
const Settings& ActiveSettings();
// A change made in play: each setting that differs from the active ones goes
// into the file, which is written back at once; the rest of the file stays.
void ChangeSettings(const Settings& changed);

SoundSettings CurrentSoundSettings();
void ChangeSoundSettings(const SoundSettings& sound);
