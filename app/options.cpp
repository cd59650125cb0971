#include "app/options.h"

#include <algorithm>
#include <cstdlib>

#include "app/application.h"
#include "app/desktop.h"
#include "app/outputs.h"
#include "app/run_control.h"
#include "app/settings.h"
#include "app/states.h"
#include "platform/backend.h"
#include "platform/files/read.h"
#include "platform/os/replay.h"

namespace {

constexpr int64_t kMaxNumber = 1000000000;
constexpr size_t kMaxInputBytes = 16 << 20;  // --input and --replay files

bool ParseCount(const char* text, int64_t low, int64_t& out) {
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > kMaxNumber) return false;
  out = value;
  return true;
}

bool StoreScale(const char* value, Options& out, std::string& error) {
  int64_t number = 0;
  if (!ParseCount(value, 1, number) || number > 16) {
    error = "--scale wants a whole number from 1 to 16";
    return false;
  }
  out.scale = static_cast<int>(number);
  return true;
}

bool StoreFilter(const char* value, Options& out, std::string& error) {
  platform::PictureFilter filter;
  if (!ParseFilter(value, filter)) {
    error = "--filter wants sharp, nearest or linear";
    return false;
  }
  out.filter = value;
  return true;
}

bool StoreFrameMs(const char* value, Options& out, std::string& error) {
  int64_t number = 0;
  if (!ParseCount(value, 0, number) || number > 60000) {
    error = "--frame-ms wants milliseconds from 0 to 60000";
    return false;
  }
  out.frame_ms = static_cast<uint32_t>(number);
  return true;
}

bool StoreFrames(const char* value, Options& out, std::string& error) {
  if (!ParseCount(value, 0, out.frames)) {
    error = "--frames wants a whole number of frames";
    return false;
  }
  return true;
}

bool StoreScreenshot(const char* value, Options& out, std::string& error) {
  std::string text = value;
  size_t colon = text.find(':');
  int64_t number = 0;
  if (colon == std::string::npos || colon + 1 == text.size() ||
      !ParseCount(text.substr(0, colon).c_str(), 1, number)) {
    error = "--screenshot wants N:FILE with a frame number from 1";
    return false;
  }
  out.screenshots.push_back({number, text.substr(colon + 1)});
  return true;
}

// Flags and file names need no checking of their own.
template <bool Options::*member>
bool StoreFlag(const char*, Options& out, std::string&) {
  out.*member = true;
  return true;
}

template <std::string Options::*member>
bool StoreFileName(const char* value, Options& out, std::string&) {
  out.*member = value;
  return true;
}

constexpr OptionSpec kOptions[] = {
    {"--windowed", nullptr, "play in a window instead of full screen",
     StoreFlag<&Options::windowed>},
    {"--fullscreen", nullptr, "play full screen, whatever the settings say",
     StoreFlag<&Options::fullscreen>},
    {"--scale", "N", "play in a window N times as large as 640x480 (as far as it fits)",
     StoreScale},
    {"--filter", "NAME", "scale the picture sharp (default), nearest or linear", StoreFilter},
    {"--settings", "FILE", "read and save the settings in FILE instead of the usual one",
     StoreFileName<&Options::settings_file>},
    {"--headless", nullptr, "run without display or sound card, on a virtual clock",
     StoreFlag<&Options::headless>},
    {"--frame-ms", "MS", "virtual milliseconds per headless frame (default 16)", StoreFrameMs},
    {"--frames", "N", "quit after N frames, as when the window is closed", StoreFrames},
    {"--input", "FILE", "play scripted key, mouse and joystick events (see README)",
     StoreFileName<&Options::input_file>},
    {"--screenshot", "N:FILE", "after frame N write the presented frame (FILE.png or FILE.bmp)",
     StoreScreenshot},
    {"--trace", "FILE", "write one JSON line per frame with the game's state",
     StoreFileName<&Options::trace_file>},
    {"--record", "FILE", "record the run (seed, tick counts, input) for --replay",
     StoreFileName<&Options::record_file>},
    {"--replay", "FILE", "run a recorded run again, exactly", StoreFileName<&Options::replay_file>},
    {"--help", nullptr, "show this summary", StoreFlag<&Options::help>},
    {"--version", nullptr, "show the version", StoreFlag<&Options::version>},
};

const OptionSpec* FindOption(const std::string& name) {
  const std::string& canonical = name == "-h" ? "--help" : name;
  for (const OptionSpec& option : kOptions)
    if (canonical == option.name) return &option;
  return nullptr;
}

}  // namespace

std::span<const OptionSpec> OptionTable() { return kOptions; }

std::string VersionText() { return std::string("skyfang ") + SKYFANG_VERSION + "\n"; }

std::string UsageText() {
  std::string text = "usage: skyfang [options]\n";
  for (const OptionSpec& option : kOptions) {
    std::string left =
        std::string(option.name) + (option.value ? std::string(" ") + option.value : "");
    left.resize(std::max<size_t>(left.size() + 2, 22), ' ');
    text += "  " + left + option.summary + "\n";
  }
  return text;
}

bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    const OptionSpec* option = FindOption(arg);
    if (!option) {
      error = "unknown option " + arg;
      return false;
    }
    const char* value = nullptr;
    if (option->value) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      value = argv[++i];
    }
    if (!option->store(value, out, error)) return false;
    if (!out.command_line.empty()) out.command_line += ' ';
    out.command_line += arg;
    if (value) out.command_line += std::string(" ") + value;
  }
  return true;
}

// The saved settings with what the command line says over them, for this run only.
Settings RunSettingsOf(const Options& options) {
  Settings settings = LoadSettings(options.settings_file);
  if (options.windowed) settings.fullscreen = false;
  if (options.fullscreen) settings.fullscreen = true;
  if (options.scale > 0 && !options.fullscreen)
    settings.fullscreen = false;  // a scale asks for a window
  if (options.scale > 0) {
    settings.scale = options.scale;
    settings.window_width = settings.window_height = 0;
  }
  if (!options.filter.empty()) ParseFilter(options.filter, settings.filter);
  return settings;
}

bool ApplyOptions(const Options& options, std::string& error) {
  if (options.windowed && options.fullscreen) {
    error = "--windowed and --fullscreen cannot go together";
    return false;
  }
  RunSettings run;
  run.frame_ms = options.frame_ms;
  run.frame_limit = options.frames;
  run.screenshots = options.screenshots;
  if (!options.replay_file.empty() &&
      (!options.input_file.empty() || !options.record_file.empty())) {
    error = "--replay brings its own input: it goes with neither --input nor --record";
    return false;
  }
  if (!options.input_file.empty()) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!platform::ReadRegularFile(options.input_file, kMaxInputBytes, bytes, reason)) {
      error = "cannot read " + options.input_file + ": " + reason;
      return false;
    }
    if (!ParseInputScript(std::string(bytes.begin(), bytes.end()), run.script, error)) {
      error = options.input_file + ", " + error;
      return false;
    }
  }
  if (!options.replay_file.empty() && !os::replay::StartReplay(options.replay_file, error))
    return false;
  if (!options.trace_file.empty() && !GameTrace.line) {
    error = "cannot create " + options.trace_file;  // no game to trace
    return false;
  }
  if (!CheckOutputs(options, error)) return false;
  platform::SelectBackend(options.headless ? platform::Backend::Headless : platform::Backend::Sdl);
  StartDesktop(RunSettingsOf(options));
  SetRunSettings(run);
  return true;
}
