// Program entry, where the engine and the game meet: the game registers its states and its
// frame trace, then the engine runs the program.
#include "app/program.h"
#include "game/registration.h"

int main(int argc, char** argv) {
  RegisterGame();
  return RunProgram(argc, argv);
}
