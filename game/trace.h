// The frame trace: one JSON line per frame with the state a player's run is
// made of, so that runs can be compared and replays checked line for line.
#pragma once

#include <cstdint>

void TraceFrame(int64_t frame);  // appends the line of the frame just run (nothing without a trace)
