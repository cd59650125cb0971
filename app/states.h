// What the game registers with the main loop (the executable's main joins
// the two): the state function of each GameState and the frame trace.
#pragma once
#include <cstdint>
#include <string>

using StateFunction = void (*)();

extern StateFunction StateFunctions[4];  // GameState 0..3; null where a state has no function

void RunGameState(
    int32_t state);  // calls the state function of that GameState; other values call nothing

// The frame trace of the --trace option: the line of each frame the game ran,
// which the engine writes into the trace file; without one registered, --trace
// fails as if its file could not be made.
struct FrameTrace {
  std::string (*line)(int64_t frame) = nullptr;  // the JSON line of the frame just run, line end in
};

extern FrameTrace GameTrace;
