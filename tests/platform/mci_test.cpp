// The sequencer through its command strings, heard through the headless
// device: playing, the end and its notification, stops, supersedes, failures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/audio/output.h"
#include "platform/mci/mci.h"
#include "platform/mci/synth.h"
#include "tests/support/midi_files.h"

using namespace platform;

namespace {

struct Note {
  void* window;
  uint32_t code;
};
std::vector<Note> notes;
int window_a, window_b;

void Record(void* window, uint32_t code, uint32_t device) {
  EXPECT_EQ(device, mci::kSequencerDeviceId);
  notes.push_back({window, code});
}

int Peak(const std::vector<int16_t>& out) {
  int peak = 0;
  for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
  return peak;
}

std::vector<int16_t> MixSeconds(double seconds) {
  return audio::MixHeadless(size_t(seconds * audio::kMixRate));
}

class SequencerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    notes.clear();
    mci::SetNotifyCallback(Record);
    // A piano note for a quarter second in a piece of half a second.
    piece_ = test::WriteFile(test::TempFolder() + "/piece.mid",
                             test::MidiFile({{0, 0x90, 60, 110}, {240, 0x80, 60, 0}}, 480));
  }
  uint32_t Send(const std::string& command, void* window = nullptr) {
    return mci::SendString(command.c_str(), nullptr, 0, window);
  }
  std::string Mode() {
    char reply[32] = "x";
    if (mci::SendString("status midi mode", reply, sizeof reply, nullptr) != 0) return "error";
    return reply;
  }
  void Open(const std::string& path) {
    ASSERT_EQ(Send("open \"" + path + "\" type sequencer alias midi"), 0u);
  }
  std::string piece_;
};

}  // namespace

TEST_F(SequencerTest, APiecePlaysToItsEndAndNotifiesSuccessOnce) {
  Open(piece_);
  EXPECT_EQ(Mode(), "stopped");
  EXPECT_EQ(Send("seek midi to start"), 0u);
  EXPECT_EQ(Send("play midi notify", &window_a), 0u);
  EXPECT_EQ(Mode(), "playing");
  EXPECT_GT(Peak(MixSeconds(0.2)), 1000);
  EXPECT_TRUE(notes.empty());
  MixSeconds(0.35);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].window, &window_a);
  EXPECT_EQ(notes[0].code, mci::kNotifySuccessful);
  EXPECT_EQ(Mode(), "stopped");
  MixSeconds(1.0);
  EXPECT_EQ(notes.size(), 1u);
}

TEST_F(SequencerTest, ReplayingFromTheStartNotifiesAgain) {
  Open(piece_);
  Send("play midi notify", &window_a);
  MixSeconds(0.6);
  ASSERT_EQ(notes.size(), 1u);
  Send("seek midi to start");
  Send("play midi notify", &window_a);
  EXPECT_EQ(Mode(), "playing");
  EXPECT_GT(Peak(MixSeconds(0.2)), 1000);
  MixSeconds(0.4);
  EXPECT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].code, mci::kNotifySuccessful);
}

TEST_F(SequencerTest, AHeldNoteNeitherKeepsThePieceGoingNorRingsForever) {
  std::string held =
      test::WriteFile(test::TempFolder() + "/held.mid", test::MidiFile({{0, 0x90, 60, 110}}, 480));
  Open(held);
  Send("play midi notify", &window_a);
  MixSeconds(0.55);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].code, mci::kNotifySuccessful);
  MixSeconds(3.1);
  EXPECT_EQ(Peak(MixSeconds(0.1)), 0);
}

TEST_F(SequencerTest, StopAbortsAndAnotherPlaySupersedes) {
  Open(piece_);
  Send("play midi notify", &window_a);
  MixSeconds(0.1);
  Send("play midi notify", &window_b);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].window, &window_a);
  EXPECT_EQ(notes[0].code, mci::kNotifySuperseded);
  Send("stop midi");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1].window, &window_b);
  EXPECT_EQ(notes[1].code, mci::kNotifyAborted);
  EXPECT_EQ(Mode(), "stopped");
  Send("close midi");
  MixSeconds(1.0);
  EXPECT_EQ(notes.size(), 2u);
  EXPECT_EQ(Mode(), "error");
}

TEST_F(SequencerTest, AnRmidFilePlaysAsTheMidiFileItHolds) {
  const test::Bytes smf = test::MidiFile({{0, 0x90, 60, 110}, {240, 0x80, 60, 0}}, 480);
  Open(test::WriteFile(test::TempFolder() + "/piece.rmi",
                       test::Riff("RMID", {test::Chunk("data", smf)})));
  EXPECT_EQ(Send("play midi notify", &window_a), 0u);
  EXPECT_GT(Peak(MixSeconds(0.2)), 1000);
  MixSeconds(0.35);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].code, mci::kNotifySuccessful);
}

TEST_F(SequencerTest, MissingOrBrokenFilesGiveSilenceAndNothingElse) {
  std::string data = std::string(SKYFANG_TEST_DATA) + "/midi/";
  for (std::string path :
       {test::TempFolder() + "/none.mid", data + "test-empty-file.mid",
        data + "test-not-a-midi-file.mid", data + "test-corrupt-file-missing-byte.mid"}) {
    EXPECT_NE(Send("open \"" + path + "\" type sequencer alias midi"), 0u) << path;
    EXPECT_NE(Send("seek midi to start"), 0u);
    EXPECT_NE(Send("play midi notify", &window_a), 0u);
    EXPECT_EQ(Peak(MixSeconds(0.3)), 0);
    EXPECT_NE(Send("stop midi"), 0u);
    EXPECT_NE(Send("close midi"), 0u);
  }
  EXPECT_TRUE(notes.empty());
}

// The soundfont chosen afresh in each case, from files that are no usable soundfont.
class SoundFontTest : public SequencerTest {
 protected:
  void SetUp() override {
    SequencerTest::SetUp();
    std::string folder = test::TempFolder();
    not_a_font_ = test::WriteFile(folder + "/not-a-font.sf2", std::vector<uint8_t>(64, 'x'));
    // The right header with nothing sound behind it: only the loader itself can refuse this one.
    broken_font_ = test::WriteFile(folder + "/broken.sf2", test::Riff("sfbk", {}));
    missing_ = folder + "/none.sf2";
  }
  void TearDown() override { unsetenv("SKYFANG_SOUNDFONT"); }
  std::string not_a_font_, broken_font_, missing_;
};

TEST_F(SoundFontTest, ABadChoiceFallsBackToTheInstalledSoundFontAndSaysSo) {
  for (const std::string& asked : {missing_, not_a_font_, broken_font_}) {
    mci::Synth::Unload();
    setenv("SKYFANG_SOUNDFONT", asked.c_str(), 1);
    testing::internal::CaptureStderr();
    Open(piece_);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "skyfang: SKYFANG_SOUNDFONT=" + asked +
                        " is not a usable soundfont; using /usr/share/sounds/sf2/FluidR3_GM.sf2\n");
    EXPECT_EQ(Send("play midi"), 0u);
    EXPECT_GT(Peak(MixSeconds(0.2)), 1000) << asked;
    EXPECT_EQ(Send("close midi"), 0u);
  }
}

TEST_F(SoundFontTest, WithoutAnyUsableSoundFontNothingOpensAndTheLineNamesThePathsTried) {
  mci::SetInstalledSoundFonts({missing_});
  setenv("SKYFANG_SOUNDFONT", not_a_font_.c_str(), 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(Send("open \"" + piece_ + "\" type sequencer alias midi"), mci::kErrorCannotOpen);
  EXPECT_EQ(Send("open \"" + piece_ + "\" type sequencer alias midi"), mci::kErrorCannotOpen);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "skyfang: no usable soundfont (tried " + not_a_font_ + ", " + missing_ +
                      "); the music is silent: install fluid-soundfont-gm or set "
                      "SKYFANG_SOUNDFONT to a .sf2 file\n")
      << "one line, however often music is asked for";
  EXPECT_EQ(Mode(), "error");
}

TEST_F(SoundFontTest, TheLoadersOwnReasonGoesToTheDebugChannelOnlyWhenAskedFor) {
  mci::SetInstalledSoundFonts({});
  setenv("SKYFANG_SOUNDFONT", broken_font_.c_str(), 1);
  for (bool debug : {false, true}) {
    mci::Synth::Unload();
    if (debug) setenv("SKYFANG_LOG", "debug", 1);
    testing::internal::CaptureStderr();
    Send("open \"" + piece_ + "\" type sequencer alias midi");
    const std::string said = testing::internal::GetCapturedStderr();
    unsetenv("SKYFANG_LOG");
    EXPECT_EQ(said.find("skyfang: debug: FluidSynth: ") != std::string::npos, debug) << said;
  }
}

// The settings' soundfont is tried after SKYFANG_SOUNDFONT and before the installed ones.
TEST_F(SoundFontTest, TheSettingsSoundFontComesBetweenTheEnvironmentsAndTheInstalledOnes) {
  const std::string installed = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
  mci::SetInstalledSoundFonts({missing_});
  mci::SetSoundFont(installed);
  setenv("SKYFANG_SOUNDFONT", not_a_font_.c_str(), 1);
  testing::internal::CaptureStderr();
  Open(piece_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "skyfang: SKYFANG_SOUNDFONT=" + not_a_font_ +
                                                        " is not a usable soundfont; using " +
                                                        installed + "\n");
  Send("close midi");
  mci::Synth::Unload();
  unsetenv("SKYFANG_SOUNDFONT");
  mci::SetSoundFont(not_a_font_);
  mci::SetInstalledSoundFonts({installed});
  testing::internal::CaptureStderr();
  Open(piece_);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "skyfang: the settings' soundfont " + not_a_font_ +
                " is not a usable soundfont; using " + installed + "\n");
}

TEST_F(SequencerTest, TheFileNameIsQuotedAndFoundRegardlessOfCase) {
  std::string folder = test::TempFolder() + "/Program Folder";
  std::filesystem::create_directories(folder + "/MUSIC");
  std::filesystem::copy_file(piece_, folder + "/MUSIC/Main.mid");
  Open(folder + "\\music\\MAIN.MID");
  EXPECT_EQ(Send("play midi"), 0u);
  EXPECT_GT(Peak(MixSeconds(0.2)), 1000);
}

TEST_F(SequencerTest, OneDeviceUnderOneAliasAndOnlyKnownCommands) {
  Open(piece_);
  EXPECT_EQ(Send("open \"" + piece_ + "\" type sequencer alias other"), mci::kErrorAliasInUse);
  EXPECT_EQ(Send("play other"), mci::kErrorNoSuchAlias);
  EXPECT_EQ(Send("play midi loudly"), mci::kErrorUnknownCommand);
  EXPECT_EQ(Send("open \"" + piece_ + "\" type waveaudio alias w"), mci::kErrorUnknownCommand);
  EXPECT_EQ(Send("close midi"), 0u);
  EXPECT_EQ(Send("open \"" + piece_ + "\" type sequencer alias other"), 0u);
}
