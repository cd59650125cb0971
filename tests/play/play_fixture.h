// The whole game brought up in-process on the headless backend with the real
// data files from the build folder, driven frame by frame with scripted keys
// on the virtual clock.
#pragma once

#include <cstdint>

#include "tests/support/headless_app.h"

template <typename Record>
int ListLength(const Record* head) {
  int n = 0;
  for (; head; head = head->next) ++n;
  return n;
}

class PlayTest : public HeadlessAppTest {
 protected:
  // Starts the application and runs the loading frame: the title comes next.
  void SetUp() override;
  // Serves the pending messages and runs one frame of ms milliseconds;
  // false, and no frame, once the program has quit.
  bool Frame(uint32_t ms = 16);
  void Frames(int count, uint32_t ms = 16);
  // Frames until pred holds or limit frames have run; whether it held.
  template <typename Pred>
  bool FramesUntil(Pred pred, int limit, uint32_t ms = 16) {
    for (int i = 0; i < limit; ++i) {
      if (pred()) return true;
      if (!Frame(ms)) return false;
    }
    return pred();
  }
  static void Press(int vk);
  static void Release(int vk);
  void Tap(int vk);  // press, a frame, release, a frame
  // From the title: moves the cursor to entry (0 easy, 1 standard) and confirms.
  void StartGame(int entry);
  void SkipIntro();    // frames until the intro is over and play begins
  static bool Quit();  // the program has begun its shutdown
};
