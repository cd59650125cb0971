// The frame trace: one JSON line per frame with the state a player's run is
// made of, so that runs can be compared and replays checked line for line.
#pragma once

#include <cstdint>
#include <string>

std::string TraceLine(int64_t frame);  // the line of the frame just run, with its line end
