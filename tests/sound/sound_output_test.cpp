// What the player hears as a whole: the effects and music volumes, the mute
// key, and the pause while the window is away, heard through the headless device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/desktop.h"
#include "app/wndproc.h"
#include "platform/audio/output.h"
#include "platform/os/input.h"
#include "platform/os/messages.h"
#include "platform/os/queue.h"
#include "sound/directsound.h"
#include "sound/midi.h"
#include "sound/sound_output.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/midi_files.h"

namespace {

using platform::audio::MixHeadless;

int Peak(const std::vector<int16_t>& out) {
  int peak = 0;
  for (int16_t v : out) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

std::vector<int16_t> MixSeconds(double s) { return MixHeadless(size_t(s * 48000)); }

class SoundOutputTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    Put("SOUND/HUM.WAV",
        test::WaveFile(1, 48000, 16, test::Pcm16(test::ConstantSamples(48000, 10000))));
    // A note for a quarter second in a piece of half a second.
    Put("MUSIC/MAIN.MID", test::MidiFile({{0, 0x90, 64, 110}, {240, 0x80, 64, 0}}, 480));
    hum_ = DirectSound::LoadObject("SOUND\\HUM.WAV");
    Midi::Init();
    MixSeconds(0.5);  // past the beep of any error box the start-up showed
  }
  void TearDown() override { os::SetDesktopKeyHandler(nullptr); }
  // Music notifications taken from the queue; other messages stay.
  static int TakeNotifications() {
    int count = 0;
    std::vector<os::Message> others;
    os::Message m;
    while (os::PeekMessage(m))
      (m.message == os::msg::MciNotify ? ++count : (others.push_back(m), 0));
    for (const os::Message& o : others) os::PostMessage(o.window, o.message, o.wparam, o.lparam);
    return count;
  }
  int32_t hum_ = 0;
};

TEST_F(SoundOutputTest, EffectsVolumeScalesEverySoundWithTheSquareOfItsShare) {
  struct Case {
    int32_t percent;
    int peak;
  } cases[] = {{100, 10000}, {50, 2500}, {10, 100}, {0, 0}, {150, 10000}, {-5, 0}};
  for (const Case& c : cases) {
    SoundOutput::SetEffectsVolume(c.percent);
    DirectSound::Play(hum_);
    EXPECT_NEAR(Peak(MixSeconds(0.1)), c.peak, 1) << c.percent << "%";
  }
  EXPECT_EQ(SoundTable[hum_].volume, 0) << "the slot's own volume is the game's";
}

TEST_F(SoundOutputTest, MusicVolumeScalesThePieceAndNotTheEffects) {
  auto peak_at = [](int32_t volume) {
    SoundOutput::SetMusicVolume(volume);
    Midi::Play("MUSIC\\MAIN.MID");
    const int peak = Peak(MixSeconds(0.2));
    Midi::Stop();
    MixSeconds(3.5);  // past the ring-out
    return peak;
  };
  peak_at(100);  // heard once before, so that the plays compared find the synthesiser alike
  const int full = peak_at(100);
  ASSERT_GT(full, 1000);
  EXPECT_NEAR(peak_at(50), full / 4.0, full * 0.03);
  EXPECT_EQ(peak_at(0), 0);
  DirectSound::Play(hum_);
  EXPECT_EQ(Peak(MixSeconds(0.1)), 10000);
}

// As the program starts: the settings' volumes, and M as a key of the desktop's.
TEST_F(SoundOutputTest, TheSettingsGiveTheVolumesAndMMutesOncePerPressUnseenByTheGame) {
  Settings settings;
  settings.sound.effects_volume = 50;
  StartDesktop(settings);
  DirectSound::PlayLoop(hum_);
  EXPECT_EQ(Peak(MixSeconds(0.1)), 2500);
  os::InjectKey('M', true);
  os::InjectKey('M', true, true);  // the key repeating while held
  ServeMessages();
  EXPECT_EQ(SoundOutput::Muted(), 1);
  EXPECT_EQ(LastKey, 0);
  EXPECT_EQ(Peak(MixSeconds(0.1)), 0);
  os::InjectKey('M', false);
  os::InjectKey('M', true);
  ServeMessages();
  EXPECT_EQ(SoundOutput::Muted(), 0);
  EXPECT_EQ(Peak(MixSeconds(0.1)), 2500);
}

TEST_F(SoundOutputTest, LeavingTheWindowStopsEffectsAndMusicWhereTheyAre) {
  DirectSound::PlayLoop(hum_);
  Midi::Play("MUSIC\\MAIN.MID");
  MixSeconds(0.2);
  const uint32_t position = SoundTable[hum_].buffer->Position();
  os::InjectActivation(false);
  ServeMessages();
  EXPECT_EQ(Peak(MixSeconds(2.0)), 0);
  EXPECT_EQ(SoundTable[hum_].buffer->Position(), position);
  EXPECT_EQ(TakeNotifications(), 0) << "the piece does not run on unheard";
  os::InjectActivation(true);
  ServeMessages();
  EXPECT_GT(Peak(MixSeconds(0.1)), 10000) << "both again";
  EXPECT_EQ(TakeNotifications(), 0);
  MixSeconds(0.25);  // 0.55 s of the half-second piece played in all
  EXPECT_EQ(TakeNotifications(), 1);
}

}  // namespace
