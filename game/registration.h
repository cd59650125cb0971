// The game's side of joining the engine: its state functions and its frame
// trace, handed to the main loop before the program starts.
#pragma once

void RegisterGame();  // fills the main loop's state table and frame trace
void ResetGame();     // every handle, pool, score, clock and menu setting back to program start
