#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "data_files.h"
#include "platform/audio/output.h"
#include "platform/mci/mci.h"
#include "platform/mci/smf.h"

namespace datatest {
namespace {

struct TrackEvent {
  uint32_t tick;
  uint8_t status, data1, data2;  // status 0xFF for meta events, data1 their type
};

struct MidiFile {
  uint16_t format = 0, division = 0;
  std::vector<std::vector<TrackEvent>> tracks;
  uint32_t microsPerQuarter = 0;
};

bool ReadVariable(const std::vector<uint8_t>& b, size_t& at, size_t end, uint32_t& value) {
  value = 0;
  for (int i = 0; i < 4; ++i) {
    if (at >= end) return false;
    value = value << 7 | (b[at] & 0x7F);
    if (!(b[at++] & 0x80)) return true;
  }
  return false;
}

// Reads the chunks and events of a standard MIDI file; false on anything malformed.
bool ParseMidi(const std::vector<uint8_t>& b, MidiFile& out) {
  if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) || U32Big(b, 4) != 6) return false;
  out.format = U16Big(b, 8);
  const uint16_t count = U16Big(b, 10);
  out.division = U16Big(b, 12);
  size_t at = 14;
  for (uint16_t t = 0; t < count; ++t) {
    if (at + 8 > b.size() || std::memcmp(b.data() + at, "MTrk", 4)) return false;
    const size_t end = at + 8 + U32Big(b, at + 4);
    if (end > b.size()) return false;
    at += 8;
    std::vector<TrackEvent> events;
    uint32_t tick = 0;
    uint8_t running = 0;
    bool ended = false;
    while (at < end) {
      if (ended) return false;  // bytes after the end of the track
      uint32_t delta;
      if (!ReadVariable(b, at, end, delta) || at >= end) return false;
      tick += delta;
      uint8_t status = b[at];
      if (status & 0x80)
        ++at;
      else
        status = running;
      if (status == 0xFF || status == 0xF0 || status == 0xF7) {
        const uint8_t type = status == 0xFF ? b.at(at++) : 0;
        uint32_t length;
        if (!ReadVariable(b, at, end, length) || at + length > end) return false;
        if (status == 0xFF && type == 0x51 && length == 3)
          out.microsPerQuarter = uint32_t(b[at]) << 16 | uint32_t(b[at + 1]) << 8 | b[at + 2];
        events.push_back({tick, status, type, 0});
        ended = status == 0xFF && type == 0x2F;
        at += length;
        continue;
      }
      if (!(status & 0x80)) return false;
      running = status;
      const int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (at + size_t(dataBytes) > end) return false;
      events.push_back({tick, status, b[at], dataBytes == 2 ? b[at + 1] : uint8_t(0)});
      at += size_t(dataBytes);
    }
    if (!ended) return false;
    out.tracks.push_back(events);
  }
  return at == b.size();
}

class MusicFile : public testing::TestWithParam<const char*> {
 protected:
  std::vector<uint8_t> bytes_ = ReadDataFile(std::string("MUSIC/") + GetParam());
  MidiFile Load() {
    MidiFile midi;
    EXPECT_TRUE(ParseMidi(bytes_, midi)) << GetParam();
    return midi;
  }
};

TEST_P(MusicFile, IsAGeneralMidiPieceWithATempo) {
  const MidiFile midi = Load();
  EXPECT_LE(midi.format, 1);
  EXPECT_TRUE(midi.division > 0 && midi.division < 0x8000) << "ticks per quarter note";
  EXPECT_GT(midi.microsPerQuarter, 0u);
  std::set<int> melodic;
  bool drums = false;
  for (const auto& track : midi.tracks) {
    for (const TrackEvent& e : track) {
      if ((e.status & 0xF0) != 0x90 || e.data2 == 0) continue;
      if ((e.status & 0x0F) == 9)
        drums = true;
      else
        melodic.insert(e.status & 0x0F);
    }
  }
  EXPECT_TRUE(drums);
  EXPECT_GE(melodic.size(), 3u);
  // Every melodic channel chooses its instrument before its first note.
  for (int channel : melodic) {
    bool chosen = false;
    for (const auto& track : midi.tracks)
      for (const TrackEvent& e : track)
        if (e.status == (0xC0 | channel) && e.tick == 0) chosen = true;
    EXPECT_TRUE(chosen) << "channel " << channel;
  }
}

TEST_P(MusicFile, EndsOnABarLineWithEveryNoteReleased) {
  const MidiFile midi = Load();
  ASSERT_FALSE(midi.tracks.empty());
  const uint32_t end = midi.tracks[0].back().tick;
  EXPECT_GT(end, 0u);
  EXPECT_EQ(end % (4u * midi.division), 0u) << "a whole number of 4/4 bars";
  for (const auto& track : midi.tracks) {
    EXPECT_EQ(track.back().tick, end) << "every track ends together";
    std::map<std::pair<int, int>, int> sounding;
    for (const TrackEvent& e : track) {
      const int kind = e.status & 0xF0;
      const std::pair<int, int> note{e.status & 0x0F, e.data1};
      if (kind == 0x90 && e.data2 > 0) {
        EXPECT_EQ(sounding[note]++, 0) << "note " << note.second << " struck again while sounding";
      } else if (kind == 0x80 || kind == 0x90) {
        EXPECT_EQ(sounding[note]--, 1)
            << "note " << note.second << " released without being struck";
      }
    }
    for (const auto& [note, count] : sounding)
      EXPECT_EQ(count, 0) << "note " << note.second << " hangs";
  }
}

TEST_P(MusicFile, ReadsThroughTheEngineSequencer) {
  const MidiFile midi = Load();
  ASSERT_FALSE(midi.tracks.empty());
  platform::mci::MidiSequence sequence;
  constexpr int kRate = 44100;
  ASSERT_TRUE(platform::mci::ParseMidiFile(bytes_.data(), bytes_.size(), kRate, sequence));
  const double seconds =
      double(midi.tracks[0].back().tick) / midi.division * midi.microsPerQuarter / 1e6;
  EXPECT_NEAR(double(sequence.length_frames), seconds * kRate, 2.0)
      << "the loop lasts exactly its bars";
  EXPECT_GT(seconds, 15.0);
  EXPECT_LT(seconds, 90.0);
}

// As loud as the explosion at most, so that music and effects together seldom
// need the limiter; heard through the sequencer with the General MIDI soundfont.
TEST_P(MusicFile, PeaksBetweenMinusTwelveAndMinusSixDbfsWhenPlayed) {
  ASSERT_TRUE(platform::audio::OpenOutput());
  const std::string open = std::string("open \"") + SKYFANG_BUILD_DIR + "/MUSIC/" + GetParam() +
                           "\" type sequencer alias midi";
  ASSERT_EQ(platform::mci::SendString(open.c_str(), nullptr, 0, nullptr), 0u);
  platform::mci::SendString("play midi", nullptr, 0, nullptr);
  int peak = 0;
  char mode[32] = "playing";
  while (mode[0] == 'p') {
    for (int16_t s : platform::audio::MixHeadless(platform::audio::kMixRate))
      peak = std::max(peak, std::abs(int(s)));
    platform::mci::SendString("status midi mode", mode, sizeof mode, nullptr);
  }
  platform::mci::SendString("close midi", nullptr, 0, nullptr);
  const double dbfs = 20 * std::log10(peak / 32768.0);
  EXPECT_LE(dbfs, -6.0);
  EXPECT_GT(dbfs, -12.0);
}

INSTANTIATE_TEST_SUITE_P(Music, MusicFile, testing::Values("TITLE.MID", "MAIN.MID"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(0, std::strlen(info.param) - 4);
                         });

TEST(MusicFiles, MalformedFilesAreRefused) {
  MidiFile midi;
  EXPECT_FALSE(ParseMidi({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 1, 0xE0}, midi))
      << "track missing";
  const std::vector<uint8_t> unterminated = {'M', 'T', 'h', 'd', 0,    0,    0,   6,   0,
                                             0,   0,   1,   1,   0xE0, 'M',  'T', 'r', 'k',
                                             0,   0,   0,   4,   0,    0x90, 60,  100};
  EXPECT_FALSE(ParseMidi(unterminated, midi)) << "no end of track";
}

}  // namespace
}  // namespace datatest
