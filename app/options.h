// Command-line options. With none the program runs as it always has: full
// screen on the real display.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/run_control.h"

struct Options {
  bool windowed = false;    // --windowed: a captioned window instead of full screen
  bool fullscreen = false;  // --fullscreen: full screen, whatever the settings say
  int scale = 0;       // --scale N: a window showing the screen N times as large (0: not given)
  std::string filter;  // --filter NAME: sharp, nearest or linear (empty: not given)
  std::string settings_file;  // --settings FILE: the settings file instead of the usual one
  bool headless = false;      // --headless: no display, no sound card, virtual clock
  uint32_t frame_ms = 16;     // --frame-ms MS: virtual milliseconds per headless frame
  int64_t frames = -1;        // --frames N: close the window after N frames (-1 never)
  std::string input_file;     // --input FILE: scripted input events
  std::vector<Screenshot> screenshots;  // each --screenshot N:FILE, in the order given
  std::string trace_file;               // --trace FILE: one JSON line per frame
  std::string record_file;              // --record FILE: the run's seed, tick counts and input
  std::string replay_file;              // --replay FILE: runs a recorded run again
  bool help = false;                    // --help
  bool version = false;                 // --version
  std::string command_line;             // the arguments joined by spaces, as the engine keeps them
};

// One row of the option table: the parser, the usage text and the README's table all follow it.
struct OptionSpec {
  const char* name;     // "--scale"
  const char* value;    // the value's placeholder in the usage text ("N"), nullptr for a flag
  const char* summary;  // one line for the usage text
  // Stores the option into out; false with a message when the value is bad.
  bool (*store)(const char* value, Options& out, std::string& error);
};

std::span<const OptionSpec> OptionTable();  // every option, in the order the usage text lists them

// Reads argv; false with a message when an option is unknown or its value is bad.
bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error);
// Puts the options into effect before WinMain (backend, settings with the command line over
// them, run control, the input files read, the output paths checked); creates no file. False
// with a message.
bool ApplyOptions(const Options& options, std::string& error);
std::string UsageText();    // the option summary printed by --help, made from the table
std::string VersionText();  // "skyfang VERSION", printed by --version
