// The state function the main loop calls for each GameState.
#pragma once
#include <cstdint>

using StateFunction = void (*)();

extern StateFunction StateFunctions[4];  // GameState 0..3; null where a state has no function

void RunGameState(
    int32_t state);  // calls the state function of that GameState; other values call nothing
