// Background music through the window procedure: end, replay, last pass,
// supersede, and the commands that must not be sent.
#include <gtest/gtest.h>
#include <pthread.h>

#include "app/application.h"
#include "platform/audio/output.h"
#include "platform/mci/mci.h"
#include "platform/os/messages.h"
#include "platform/os/queue.h"
#include "sound/midi.h"
#include "tests/sound/sound_fixture.h"
#include "tests/support/midi_files.h"

namespace {

std::vector<int16_t> MixSeconds(double s) {
  return platform::audio::MixHeadless(size_t(s * 48000));
}

int Peak(const std::vector<int16_t>& out) {
  int peak = 0;
  for (int16_t v : out) peak = std::max(peak, std::abs(int(v)));
  return peak;
}

class MidiTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    // Half a second: a note for a quarter second, then silence to the end.
    test::Bytes piece = test::MidiFile({{0, 0x90, 64, 110}, {240, 0x80, 64, 0}}, 480);
    Put("MUSIC/TITLE.MID", piece);
    Put("MUSIC/MAIN.MID", piece);
    Midi::Init();
  }
  std::string Mode() {
    char reply[32] = "";
    if (Midi::SendCommand("status midi mode", reply, sizeof reply) != 0) return "closed";
    return reply;
  }
  // The music notifications waiting in the queue, by code, taken out.
  std::vector<uintptr_t> TakeNotifications() {
    std::vector<uintptr_t> codes;
    std::vector<os::Message> others;
    os::Message m;
    while (os::PeekMessage(m))
      (m.message == os::msg::MciNotify ? codes.push_back(m.wparam) : others.push_back(m));
    for (const os::Message& o : others) os::PostMessage(o.window, o.message, o.wparam, o.lparam);
    return codes;
  }
};

}  // namespace

TEST_F(MidiTest, APieceSoundsEndsAndIsReplayedByTheWindowProcedure) {
  Midi::Play("MUSIC\\TITLE.MID");
  EXPECT_EQ(MidiOpen, 1);
  EXPECT_GT(Peak(MixSeconds(0.2)), 1000);
  MixSeconds(0.35);
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_EQ(os::PendingMessages(), 1u);
  ServeMessages();  // the success notification: replayed
  EXPECT_EQ(Mode(), "playing");
  EXPECT_GT(Peak(MixSeconds(0.2)), 1000);
  MixSeconds(0.35);
  ServeMessages();
  EXPECT_EQ(Mode(), "playing");  // and again, without limit
  EXPECT_EQ(MidiOpen, 1);
}

TEST_F(MidiTest, CancelLoopLetsThePieceEndAndClose) {
  Midi::Play("MUSIC\\TITLE.MID");
  Midi::CancelLoop();
  MixSeconds(0.3);
  EXPECT_EQ(Mode(), "playing");
  MixSeconds(0.3);
  ServeMessages();
  EXPECT_EQ(MidiOpen, 0);
  EXPECT_EQ(Mode(), "closed");
  MixSeconds(0.6);
  EXPECT_TRUE(TakeNotifications().empty());
}

TEST_F(MidiTest, PlayWhilePlayingSupersedesWithoutAReplay) {
  Midi::Play("MUSIC\\TITLE.MID");
  MixSeconds(0.3);
  Midi::CancelLoop();
  Midi::Play("MUSIC\\MAIN.MID");
  EXPECT_EQ(MidiLoop, 1);
  MixSeconds(0.2);
  ServeMessages();  // the old piece's aborted notification restarts nothing
  MixSeconds(0.25);
  EXPECT_EQ(Mode(), "playing");  // the new piece runs from its own start: half a second
  MixSeconds(0.1);
  EXPECT_EQ(TakeNotifications(), std::vector<uintptr_t>{platform::mci::kNotifySuccessful});
}

TEST_F(MidiTest, OnlyTheSuccessCodeReplaysAStoppedPiece) {
  Midi::Play("MUSIC\\TITLE.MID");
  MixSeconds(0.6);
  EXPECT_EQ(TakeNotifications(), std::vector<uintptr_t>{platform::mci::kNotifySuccessful});
  os::PostMessage(MainWindow, os::msg::MciNotify, platform::mci::kNotifyAborted, 1);
  os::PostMessage(MainWindow, os::msg::MciNotify, platform::mci::kNotifySuperseded, 1);
  ServeMessages();
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_EQ(MidiOpen, 1);
}

TEST_F(MidiTest, StopWithNothingOpenSendsNothing) {
  std::string open = "open \"" + folder_ + "/MUSIC/TITLE.MID\" type sequencer alias midi";
  ASSERT_EQ(Midi::SendCommand(open.c_str(), nullptr, 0), 0u);  // opened behind the layer's back
  Midi::Stop();
  EXPECT_EQ(Mode(), "stopped");  // still open: no stop or close went out
  Midi::Release();
  EXPECT_EQ(Mode(), "closed");
  EXPECT_EQ(MidiOpen, 0);
}

TEST_F(MidiTest, AMissingPieceIsSilentAndStillCountsAsOpen) {
  Midi::Play("MUSIC\\NONE.MID");
  EXPECT_EQ(MidiOpen, 1);
  EXPECT_EQ(Peak(MixSeconds(1.0)), 0);
  EXPECT_TRUE(TakeNotifications().empty());
  Midi::Play("MUSIC\\TITLE.MID");
  EXPECT_GT(Peak(MixSeconds(0.2)), 1000);
}

TEST_F(MidiTest, ASuccessNotificationForAStillPlayingPieceChangesNothing) {
  Midi::Play("MUSIC\\TITLE.MID");
  MixSeconds(0.1);
  os::PostMessage(MainWindow, os::msg::MciNotify, platform::mci::kNotifySuccessful, 1);
  ServeMessages();  // the mode answers "playing", so no replay
  MixSeconds(0.45);
  EXPECT_EQ(TakeNotifications(), std::vector<uintptr_t>{platform::mci::kNotifySuccessful});
}

TEST_F(MidiTest, ANotificationPostedFromTheAudioThreadReachesTheQueue) {
  pthread_t audio_thread;
  ASSERT_EQ(pthread_create(
                &audio_thread, nullptr,
                [](void*) -> void* {
                  os::PostMessage(MainWindow, os::msg::MciNotify, platform::mci::kNotifySuccessful,
                                  1);
                  return nullptr;
                },
                nullptr),
            0);
  pthread_join(audio_thread, nullptr);
  EXPECT_EQ(TakeNotifications(), std::vector<uintptr_t>{platform::mci::kNotifySuccessful});
}
