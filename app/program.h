// The whole program once the game has registered itself: the command line, the start-up
// checks, the output files and the application frame.
#pragma once

// Runs the program with these arguments and answers its exit status: 0 after a run whose
// outputs were all written, 1 when the run could not start or an output failed, 2 for a bad
// command line.
int RunProgram(int argc, const char* const* argv);
