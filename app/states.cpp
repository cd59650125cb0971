#include "app/states.h"

StateFunction StateFunctions[4] = {
    nullptr,  // 0 loading: LoadGame
    nullptr,  // 1 title: TitleMenu
    nullptr,  // 2 play with easy control: PlayEasy
    nullptr,  // 3 play with standard control: PlayStandard
};

void RunGameState(int32_t state) {
  if (state >= 0 && state < 4 && StateFunctions[state]) StateFunctions[state]();
}
