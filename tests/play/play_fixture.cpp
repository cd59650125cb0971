#include "play_fixture.h"

#include "app/application.h"
#include "app/keys.h"
#include "app/wndproc.h"
#include "game/registration.h"
#include "game/stage.h"
#include "game/title.h"
#include "platform/files/paths.h"
#include "platform/os/clock.h"
#include "platform/os/input.h"

void PlayTest::SetUp() {
  HeadlessAppTest::SetUp();
  RegisterGame();
  platform::SetProgramFolder(SKYFANG_BUILD_DIR);
  StartApplication();
  ASSERT_TRUE(Frame());
  ASSERT_EQ(GameState, 1) << "the loading frame hands over to the title";
}

bool PlayTest::Frame(uint32_t ms) {
  if (Quit() || !ServeMessages()) return false;
  os::AdvanceTickCount(ms);
  RunFrame();
  return true;
}

void PlayTest::Frames(int count, uint32_t ms) {
  for (int i = 0; i < count && Frame(ms); ++i) {}
}

void PlayTest::Press(int vk) { os::InjectKey(vk, true); }
void PlayTest::Release(int vk) { os::InjectKey(vk, false); }

void PlayTest::Tap(int vk) {
  Press(vk);
  Frame();
  Release(vk);
  Frame();
}

void PlayTest::StartGame(int entry) {
  while (MenuCursor != entry) Tap(VK_DOWN);
  Tap(VK_RETURN);
  ASSERT_EQ(GameState, 2 + entry);
}

void PlayTest::SkipIntro() {
  ASSERT_TRUE(FramesUntil([] { return StageTimer >= 0.0f; }, 100, 100));
  Frame();  // the first frame of play proper, so the ship is in place
}

bool PlayTest::Quit() { return ShutdownStage != 0; }
