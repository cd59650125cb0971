#include "app/options.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/application.h"
#include "app/run_control.h"
#include "game/trace.h"
#include "platform/backend.h"
#include "platform/os/replay.h"
#include "platform/os/window.h"

namespace {

constexpr int64_t kMaxNumber = 1000000000;

bool ParseCount(const char* text, int64_t low, int64_t& out) {
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > kMaxNumber) return false;
  out = value;
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: skyfang [options]\n"
         "  --windowed        play in a window instead of full screen\n"
         "  --scale N         show the 640x480 window N times as large\n"
         "  --headless        run without display or sound card, on a virtual clock\n"
         "  --frame-ms MS     virtual milliseconds per headless frame (default 16)\n"
         "  --frames N        quit after N frames, as when the window is closed\n"
         "  --input FILE      play scripted key, mouse and joystick events (see README)\n"
         "  --trace FILE      write one JSON line per frame with the game's state\n"
         "  --record FILE     record the run (seed, tick counts, input) for --replay\n"
         "  --replay FILE     run a recorded run again, exactly\n"
         "  --screenshot N:FILE  after frame N write the presented frame (FILE.png or FILE.bmp)\n"
         "  --help            show this summary\n";
}

bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (!out.command_line.empty()) out.command_line += ' ';
    out.command_line += arg;
    bool takes_value = arg == "--scale" || arg == "--frame-ms" || arg == "--frames" ||
                       arg == "--input" || arg == "--screenshot" || arg == "--trace" ||
                       arg == "--record" || arg == "--replay";
    if (takes_value && i + 1 >= argc) {
      error = arg + " needs a value";
      return false;
    }
    int64_t number = 0;
    if (arg == "--windowed") {
      out.windowed = true;
    } else if (arg == "--headless") {
      out.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      out.help = true;
    } else if (arg == "--scale") {
      if (!ParseCount(argv[++i], 1, number) || number > 16) {
        error = "--scale wants a whole number from 1 to 16";
        return false;
      }
      out.scale = static_cast<int>(number);
    } else if (arg == "--frame-ms") {
      if (!ParseCount(argv[++i], 0, number) || number > 60000) {
        error = "--frame-ms wants milliseconds from 0 to 60000";
        return false;
      }
      out.frame_ms = static_cast<uint32_t>(number);
    } else if (arg == "--frames") {
      if (!ParseCount(argv[++i], 0, number)) {
        error = "--frames wants a whole number of frames";
        return false;
      }
      out.frames = number;
    } else if (arg == "--input") {
      out.input_file = argv[++i];
    } else if (arg == "--trace") {
      out.trace_file = argv[++i];
    } else if (arg == "--record") {
      out.record_file = argv[++i];
    } else if (arg == "--replay") {
      out.replay_file = argv[++i];
    } else if (arg == "--screenshot") {
      std::string value = argv[++i];
      size_t colon = value.find(':');
      if (colon == std::string::npos || colon + 1 == value.size() ||
          !ParseCount(value.substr(0, colon).c_str(), 1, number)) {
        error = "--screenshot wants N:FILE with a frame number from 1";
        return false;
      }
      out.screenshot_frame = number;
      out.screenshot_file = value.substr(colon + 1);
    } else {
      error = "unknown option " + arg;
      return false;
    }
    if (takes_value) out.command_line += std::string(" ") + argv[i];
  }
  return true;
}

bool ApplyOptions(const Options& options, std::string& error) {
  RunSettings run;
  run.frame_ms = options.frame_ms;
  run.frame_limit = options.frames;
  run.screenshot_frame = options.screenshot_frame;
  run.screenshot_file = options.screenshot_file;
  if (!options.input_file.empty()) {
    std::ifstream file(options.input_file);
    if (!file) {
      error = "cannot read " + options.input_file;
      return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    if (!ParseInputScript(text.str(), run.script, error)) {
      error = options.input_file + ", " + error;
      return false;
    }
  }
  if (!options.replay_file.empty() &&
      (!options.input_file.empty() || !options.record_file.empty())) {
    error = "--replay brings its own input: it goes with neither --input nor --record";
    return false;
  }
  if (!options.record_file.empty() && !os::replay::StartRecording(options.record_file, error))
    return false;
  if (!options.replay_file.empty() && !os::replay::StartReplay(options.replay_file, error))
    return false;
  if (!options.trace_file.empty() && !OpenTrace(options.trace_file.c_str())) {
    error = "cannot create " + options.trace_file;
    return false;
  }
  platform::SelectBackend(options.headless ? platform::Backend::Headless : platform::Backend::Sdl);
  FullScreen = options.windowed ? 0 : 1;
  os::SetWindowScale(options.scale);
  SetRunSettings(run);
  return true;
}
