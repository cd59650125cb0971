// The loudest moment play can have, heard through the headless device: the
// stage music on, shots fired as fast as they go, and an explosion in every
// frame from the bullets that fill their pool on the ship. The mix has the
// headroom and the limiter that keep it from full scale.
#include <algorithm>
#include <cstdlib>

#include "app/application.h"
#include "app/keys.h"
#include "game/objects.h"
#include "platform/audio/output.h"
#include "play_fixture.h"
#include "sound/midi.h"

namespace {

using LoudestMomentTest = PlayTest;

constexpr int kFrameMs = 16;
constexpr size_t kFrameSamples = platform::audio::kMixRate * kFrameMs / 1000;

TEST_F(LoudestMomentTest, EveryPoolFullAnExplosionAFrameAndTheMusicNeverClip) {
  StartGame(0);
  SkipIntro();
  ASSERT_EQ(MidiOpen, 1) << "the stage music plays";
  Press(VK_SPACE);
  int peak = 0;
  long clipped = 0;
  for (int frame = 0; frame < 5 * 60; ++frame) {
    while (FreeBullets) SpawnEnemyBullet(Ship.x, Ship.y, Ship.z, 0, 0, 0, 0);
    while (FreeShots) SpawnPlayerShot(Ship.x, Ship.y, Ship.z - 1.0f, 0, 0, -1, 0);
    Ship.Energy = 10;  // one bullet hits in every frame: the game must not end
    ASSERT_TRUE(Frame(kFrameMs));
    for (int16_t s : platform::audio::MixHeadless(kFrameSamples)) {
      peak = std::max(peak, std::abs(int(s)));
      if (s == 32767 || s == -32768) ++clipped;
    }
  }
  EXPECT_EQ(clipped, 0);
  EXPECT_GT(peak, 32768 / 2) << "and it is loud";
  EXPECT_EQ(GameState, 2);
}

}  // namespace
