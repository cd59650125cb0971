#include "app/states.h"

#include "game/play.h"
#include "game/title.h"

StateFunction StateFunctions[4] = {
    LoadGame,      // 0 loading
    TitleMenu,     // 1 title
    PlayEasy,      // 2 play with easy control
    PlayStandard,  // 3 play with standard control
};

void RunGameState(int32_t state) {
  if (state >= 0 && state < 4 && StateFunctions[state]) StateFunctions[state]();
}
