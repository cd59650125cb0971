// What the game registers with the main loop (the executable's main joins
// the two): the state function of each GameState and the frame trace.
#pragma once
#include <cstdint>

using StateFunction = void (*)();

extern StateFunction StateFunctions[4];  // GameState 0..3; null where a state has no function

void RunGameState(
    int32_t state);  // calls the state function of that GameState; other values call nothing

// The frame trace of the --trace option, called after each frame the game
// ran; without one registered, --trace fails as if its file could not be made.
struct FrameTrace {
  bool (*open)(const char* path) = nullptr;  // starts a trace file; false when it cannot be made
  void (*frame)(int64_t frame) = nullptr;    // appends the line of the frame just run
};

extern FrameTrace GameTrace;
