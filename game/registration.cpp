#include "game/registration.h"

#include "app/states.h"
#include "game/play.h"
#include "game/title.h"
#include "game/trace.h"

void RegisterGame() {
  StateFunctions[0] = LoadGame;      // loading
  StateFunctions[1] = TitleMenu;     // title
  StateFunctions[2] = PlayEasy;      // play with easy control
  StateFunctions[3] = PlayStandard;  // play with standard control
  GameTrace = {TraceLine};
}
