// The sound table: slots, names, failures, settings, release and rebuild.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/output.h"
#include "sound/directsound.h"
#include "tests/sound/sound_fixture.h"

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

test::Bytes Tone(int16_t level = 8000, size_t frames = 4800, uint32_t rate = 22050) {
  return test::WaveFile(1, rate, 16, test::Pcm16(test::ConstantSamples(frames, level)));
}

int Peak(const std::vector<int16_t>& out, int channel) {
  int peak = 0;
  for (size_t i = size_t(channel); i < out.size(); i += 2)
    peak = std::max(peak, std::abs(int(out[i])));
  return peak;
}

class SoundTableTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    Put("SOUND/SHOT.WAV", Tone());
  }
};

}  // namespace

TEST_F(SoundTableTest, LoadsFillSlotsInOrderUntilTheTableIsFull) {
  for (int32_t no = 0; no < kSoundSlots; ++no)
    ASSERT_EQ(DirectSound::LoadObject("SOUND\\SHOT.WAV"), no);
  EXPECT_EQ(Boxes(), 0u);
  EXPECT_EQ(DirectSound::LoadObject("SOUND\\SHOT.WAV"), 0);
  EXPECT_EQ(LastBoxText(), Utf8(u8"DirectSound::LoadObject : オブジェクト数が多すぎます"));
  DirectSound::ReleaseObject(3);
  EXPECT_EQ(SoundTable[3].used, 0);
  EXPECT_EQ(SoundTable[3].buffer, nullptr);
  EXPECT_EQ(DirectSound::LoadObject("sound\\shot.wav"), 3);
}

TEST_F(SoundTableTest, AFailedLoadAnswersZeroAndLeavesTheSlotFree) {
  Put("SOUND/BAD.WAV", test::Bytes{'R', 'I', 'F', 'F', 1, 0});
  EXPECT_EQ(DirectSound::LoadObject("SOUND\\BAD.WAV"), 0);
  EXPECT_EQ(LastBoxText(), Utf8(u8"DirectSound::LoadObject : WAVEリソースが見つかりません"));
  EXPECT_EQ(SoundTable[0].used, 0);
  test::Bytes adpcm = test::FormatBody(2, 1, 22050, 4);
  adpcm.insert(adpcm.end(), {0, 0});  // no extra bytes
  Put("SOUND/ADPCM.WAV",
      test::Riff("WAVE", {test::Chunk("fmt ", adpcm), test::Chunk("data", test::Bytes(100, 0))}));
  EXPECT_EQ(DirectSound::LoadObject("SOUND\\ADPCM.WAV"), 0);
  EXPECT_EQ(LastBoxText(), Utf8(u8"DirectSound::LoadObject : サウンドバッファが生成できません"));
  EXPECT_EQ(SoundTable[0].used, 0);
  EXPECT_EQ(DirectSound::LoadObject("SOUND\\SHOT.WAV"), 0);  // the lowest free slot is 0 again
  EXPECT_EQ(SoundTable[0].used, 1);
}

TEST_F(SoundTableTest, NamesOfThirtyBytesAreKeptLongerOnesAnswerZero) {
  std::string thirty = "SOUND\\" + std::string(20, 'a') + ".WAV";
  std::string thirty_one = "SOUND\\" + std::string(21, 'b') + ".WAV";
  Put("SOUND/" + thirty.substr(6), Tone());
  Put("SOUND/" + thirty_one.substr(6), Tone());
  EXPECT_EQ(DirectSound::LoadObject(thirty.c_str()), 0);
  EXPECT_EQ(std::string(SoundTable[0].name), thirty);
  EXPECT_EQ(Boxes(), 0u);
  EXPECT_EQ(DirectSound::LoadObject(thirty_one.c_str()), 0);
  EXPECT_EQ(LastBoxText(),
            Utf8(u8"DirectSound::LoadObject : ファイル名またはリソース名が長すぎます"));
  EXPECT_EQ(SoundTable[1].used, 1);  // loaded all the same, without a name
  EXPECT_NE(SoundTable[1].buffer, nullptr);
  EXPECT_EQ(SoundTable[1].name[0], '\0');
}

TEST_F(SoundTableTest, LoadingRecordsTheBuffersRateAndNeutralSettings) {
  int32_t no = DirectSound::LoadObject("SOUND\\SHOT.WAV");
  EXPECT_EQ(SoundTable[no].frequency, 22050u);
  EXPECT_EQ(SoundTable[no].base_frequency, 22050u);
  EXPECT_EQ(SoundTable[no].volume, 0);
  EXPECT_EQ(SoundTable[no].pan, 0);
}

TEST_F(SoundTableTest, EverySettingStaysInItsBounds) {
  using Op = void (*)(int32_t, int32_t);
  enum Field { Volume, Pan, Frequency };
  struct Case {
    const char* what;
    Op op;
    int32_t start, step;
    Field field;
    int64_t expected;
  } cases[] = {
      {"AddVolume +5 at full", DirectSound::AddVolume, 0, 5, Volume, 0},
      {"AddVolume -150", DirectSound::AddVolume, 0, -150, Volume, -10000},
      {"AddVolume -6", DirectSound::AddVolume, -1000, -6, Volume, -1600},
      {"SetVolume -30", DirectSound::SetVolume, -500, -30, Volume, -3000},
      {"SetVolume +1", DirectSound::SetVolume, -500, 1, Volume, 0},
      {"AddPan +1 from left", DirectSound::AddPan, -10000, 1, Pan, -9900},
      {"AddPan +200", DirectSound::AddPan, 0, 200, Pan, 10000},
      {"SetPan 3", DirectSound::SetPan, 0, 3, Pan, 300},
      {"SetPan -101", DirectSound::SetPan, 0, -101, Pan, -10000},
      {"AddFrequency past max", DirectSound::AddFrequency, 99000, 20, Frequency, 100000},
      {"AddFrequency huge", DirectSound::AddFrequency, 22050, 2147483647, Frequency, 100000},
      {"AddFrequency below min", DirectSound::AddFrequency, 22050, -300, Frequency, 100},
      {"SetFrequency negative", DirectSound::SetFrequency, 30000, -500, Frequency, 100},
      {"SetFrequency +10", DirectSound::SetFrequency, 30000, 10, Frequency, 23050},
  };
  int32_t no = DirectSound::LoadObject("SOUND\\SHOT.WAV");
  SoundSlot& slot = SoundTable[no];
  for (const Case& c : cases) {
    slot.volume = c.field == Volume ? c.start : 0;
    slot.pan = c.field == Pan ? c.start : 0;
    slot.frequency = c.field == Frequency ? uint32_t(c.start) : 22050;
    c.op(no, c.step);
    int64_t got = c.field == Volume ? slot.volume
                  : c.field == Pan  ? slot.pan
                                    : int64_t(slot.frequency);
    int64_t sent = c.field == Volume ? slot.buffer->Volume()
                   : c.field == Pan  ? slot.buffer->Pan()
                                     : int64_t(slot.buffer->Frequency());
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_EQ(sent, c.expected) << c.what << " (buffer)";
  }
}

TEST_F(SoundTableTest, TheFixedSettingsSendTheirValues) {
  int32_t no = DirectSound::LoadObject("SOUND\\SHOT.WAV");
  SoundSlot& slot = SoundTable[no];
  DirectSound::SetVolume(no, -20);
  DirectSound::ResetVolume(no);
  EXPECT_EQ(slot.buffer->Volume(), 0);
  DirectSound::PanLeft(no);
  EXPECT_EQ(slot.buffer->Pan(), -10000);
  DirectSound::PanRight(no);
  EXPECT_EQ(slot.buffer->Pan(), 10000);
  DirectSound::CenterPan(no);
  EXPECT_EQ(slot.buffer->Pan(), 0);
  DirectSound::AddFrequency(no, 50);
  DirectSound::ResetFrequency(no);
  EXPECT_EQ(slot.buffer->Frequency(), 22050u);
}

TEST_F(SoundTableTest, NumbersOutsideTheTableAndEmptySlotsAreHarmless) {
  for (int32_t no : {-1, 70, 5}) {
    DirectSound::Play(no);
    DirectSound::PlayLoop(no);
    DirectSound::TogglePause(no);
    DirectSound::Stop(no);
    DirectSound::AddVolume(no, -3);
    DirectSound::ReleaseObject(no);
  }
  EXPECT_EQ(Peak(platform::audio::MixHeadless(1000), 0), 0);
}

TEST_F(SoundTableTest, RestoreBringsBackEverySlotWithItsSettings) {
  Put("SOUND/BOM.WAV", Tone(-6000, 2000, 11025));
  int32_t shot = DirectSound::LoadObject("SOUND\\SHOT.WAV");
  int32_t bom = DirectSound::LoadObject("SOUND\\BOM.WAV");
  DirectSound::SetVolume(shot, -6);
  DirectSound::SetPan(shot, -20);
  DirectSound::AddFrequency(bom, 30);
  DirectSound::PlaySync("SOUND\\BOM.WAV");  // releases the layer, plays, rebuilds it
  for (int32_t no : {shot, bom}) {
    SoundSlot& slot = SoundTable[no];
    ASSERT_EQ(slot.used, 1) << no;
    ASSERT_NE(slot.buffer, nullptr) << no;
    EXPECT_EQ(slot.buffer->Volume(), slot.volume) << no;
    EXPECT_EQ(slot.buffer->Pan(), slot.pan) << no;
    EXPECT_EQ(slot.buffer->Frequency(), slot.frequency) << no;
  }
  EXPECT_EQ(SoundTable[shot].volume, -600);
  EXPECT_EQ(SoundTable[shot].pan, -2000);
  EXPECT_EQ(SoundTable[bom].frequency, 11025u + 3000u);
  EXPECT_EQ(SoundTable[bom].base_frequency, 11025u);
  EXPECT_EQ(SoundReloading, 0);
  DirectSound::Play(shot);
  auto out = platform::audio::MixHeadless(500);
  EXPECT_NEAR(Peak(out, 0), 8000 * 0.501, 80);  // -6 dB, and the far side 20 dB lower
  EXPECT_NEAR(Peak(out, 1), 8000 * 0.501 * 0.1, 10);
  EXPECT_EQ(Boxes(), 0u);
}

TEST_F(SoundTableTest, RestoreKeepsFailedReloadsUsedWithoutABuffer) {
  int32_t no = DirectSound::LoadObject("SOUND\\SHOT.WAV");
  std::remove((folder_ + "/SOUND/SHOT.WAV").c_str());
  DirectSound::Restore();
  EXPECT_EQ(LastBoxText(), Utf8(u8"DirectSound::LoadObject : WAVEリソースが見つかりません"));
  EXPECT_EQ(SoundTable[no].used, 1);
  EXPECT_EQ(SoundTable[no].buffer, nullptr);
  DirectSound::Play(no);  // nothing to play, nothing breaks
  DirectSound::AddVolume(no, -3);
  EXPECT_EQ(SoundTable[no].volume, -300);
}

TEST_F(SoundTableTest, ReleaseEmptiesBuffersButKeepsTheRows) {
  int32_t no = DirectSound::LoadObject("SOUND\\SHOT.WAV");
  DirectSound::SetVolume(no, -4);
  DirectSound::Release();
  EXPECT_EQ(SoundDevice, nullptr);
  EXPECT_EQ(SoundTable[no].buffer, nullptr);
  EXPECT_EQ(SoundTable[no].used, 1);
  EXPECT_EQ(SoundTable[no].volume, -400);
  EXPECT_EQ(std::string(SoundTable[no].name), "SOUND\\SHOT.WAV");
}

TEST(SoundOff, WithoutADeviceNothingIsTouched) {
  platform::audio::SetHeadlessDeviceAvailable(false);
  EXPECT_EQ(DirectSound::Init(), 0);
  EXPECT_EQ(SoundOn, 0);
  EXPECT_EQ(DirectSound::LoadObject("SOUND\\SHOT.WAV"), 0);
  EXPECT_TRUE(os::RecordedBoxes().empty());
  SoundTable[4].used = 1;
  SoundTable[4].volume = -100;
  DirectSound::AddVolume(4, -5);
  DirectSound::SetFrequency(4, 3);
  DirectSound::PanLeft(4);
  DirectSound::Play(4);
  DirectSound::PlaySync("SOUND\\SHOT.WAV");
  EXPECT_EQ(SoundTable[4].volume, -100);
  EXPECT_EQ(SoundTable[4].frequency, 0u);
  EXPECT_EQ(SoundTable[4].pan, 0);
  EXPECT_EQ(SoundOn, 0);
}
