// What the command line adds around the main loop: scripted input at given
// frames, the fixed virtual frame time of headless runs, and a frame limit.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ScriptedEvent {
  enum class Kind { Key, Mouse, Button, Activate, Close, JoyConnect, JoyAxes, JoyButton };
  int64_t frame = 0;  // delivered before this frame (0 is the first)
  Kind kind = Kind::Key;
  int32_t a = 0, b = 0,
          c = 0;  // Key: vk, down. Mouse: x, y. Button: right, down. Activate: on.
                  // JoyConnect: pad, on. JoyAxes: pad, x, y. JoyButton: pad, button, down.
};

struct Screenshot {
  int64_t frame = 1;  // after this many frames the presented frame is written ...
  std::string file;   // ... to this PNG or BMP file
};

struct RunSettings {
  uint32_t frame_ms = 16;               // headless: virtual milliseconds per frame
  int64_t frame_limit = -1;             // after this many frames the window is closed; -1 never
  std::vector<ScriptedEvent> script;    // sorted by frame
  std::vector<Screenshot> screenshots;  // each written once its frame is reached
};

void SetRunSettings(const RunSettings& settings);
// Before each frame (or wait) of the main loop: delivers the input due, moves the
// virtual clock and writes the screenshots that are due; false once the frame limit
// is reached (the close is posted then).
bool RunControlStep();
int64_t FramesStepped();                           // frames (and waits) the main loop has stepped
std::vector<Screenshot> TakePendingScreenshots();  // those whose frame has not come; forgets them

// Reads an --input file; false with a message naming the line when it is malformed.
bool ParseInputScript(const std::string& text, std::vector<ScriptedEvent>& out, std::string& error);
