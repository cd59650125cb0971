#include "app/states.h"

StateFunction StateFunctions[4] = {};
FrameTrace GameTrace;

void RunGameState(int32_t state) {
  if (state >= 0 && state < 4 && StateFunctions[state]) StateFunctions[state]();
}
