// The frame trace: one JSON line per frame with the state a player's run is
// made of, so that runs can be compared and replays checked line for line.
#pragma once

#include <cstdint>

bool OpenTrace(const char* path);  // starts a trace file; false when it cannot be created
void TraceFrame(int64_t frame);  // appends the line of the frame just run (nothing without a trace)
void CloseTrace();               // flushes and closes the trace file
