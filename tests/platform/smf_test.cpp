// Reading standard MIDI files: timing, track layouts and broken files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/mci/smf.h"
#include "tests/support/midi_files.h"

using platform::mci::MidiSequence;
using platform::mci::ParseMidiFile;

namespace {

constexpr int kRate = 48000;

test::Bytes DataFile(const std::string& name) {
  std::ifstream in(std::string(SKYFANG_TEST_DATA) + "/midi/" + name, std::ios::binary);
  return test::Bytes(std::istreambuf_iterator<char>(in), {});
}

bool Parse(const test::Bytes& bytes, MidiSequence& out) {
  return ParseMidiFile(bytes.data(), bytes.size(), kRate, out);
}

}  // namespace

TEST(MidiFile, ValidFilesGiveTheirLengthAndOrderedEvents) {
  struct Case {
    const char* name;
    double seconds;
  } cases[] = {
      {"test-c-major-scale.mid", 4.0},
      {"test-2-tracks-type-2.mid", 9.0},  // patterns in turn
      {"test-running-status-metaevent.mid", 4.0},
      {"test-vlq-4-byte.mid", 4.0},
      {"test-multichannel-chords-1.mid", 4.0},
  };
  for (const Case& c : cases) {
    MidiSequence s;
    ASSERT_TRUE(Parse(DataFile(c.name), s)) << c.name;
    EXPECT_NEAR(double(s.length_frames) / kRate, c.seconds, 0.001) << c.name;
    EXPECT_FALSE(s.events.empty()) << c.name;
    EXPECT_TRUE(std::is_sorted(s.events.begin(), s.events.end(), [](auto& a, auto& b) {
      return a.frame < b.frame;
    })) << c.name;
    EXPECT_LE(s.events.back().frame, s.length_frames) << c.name;
  }
}

// A RIFF "RMID" form carries a standard MIDI file in its "data" chunk, here
// behind an odd-sized chunk of another kind; the RIFF size does not bound it.
TEST(MidiFile, RmidFormsReadAsTheFileInTheirDataChunk) {
  const test::Bytes smf = DataFile("test-c-major-scale.mid");
  MidiSequence plain;
  ASSERT_TRUE(Parse(smf, plain));
  test::Bytes rmid =
      test::Riff("RMID", {test::Chunk("LIST", test::Bytes(5, 'i')), test::Chunk("data", smf)});
  test::Bytes small_size = rmid;
  small_size[4] = 4, small_size[5] = small_size[6] = small_size[7] = 0;
  for (const test::Bytes& file : {rmid, small_size}) {
    MidiSequence s;
    ASSERT_TRUE(Parse(file, s));
    EXPECT_EQ(s.length_frames, plain.length_frames);
    ASSERT_EQ(s.events.size(), plain.events.size());
    for (size_t i = 0; i < s.events.size(); ++i) {
      EXPECT_EQ(s.events[i].frame, plain.events[i].frame) << i;
      EXPECT_EQ(s.events[i].status, plain.events[i].status) << i;
      EXPECT_EQ(s.events[i].data1, plain.events[i].data1) << i;
    }
  }
  test::Bytes cut = rmid;
  cut.resize(cut.size() - 20);  // the data chunk claims more than is there
  const test::Bytes refused[] = {
      test::Riff("RMID", {test::Chunk("LIST", test::Bytes(5, 'i'))}),  // no data chunk
      test::Riff("WAVE", {test::Chunk("data", smf)}),                  // not a MIDI form
      cut,
  };
  for (const test::Bytes& file : refused) {
    MidiSequence s;
    EXPECT_FALSE(Parse(file, s));
  }
}

TEST(MidiFile, BrokenFilesAreRefused) {
  for (const char* name : {"test-empty-file.mid", "test-not-a-midi-file.mid",
                           "test-corrupt-file-missing-byte.mid", "test-illegal-message-f4.mid"}) {
    MidiSequence s;
    EXPECT_FALSE(Parse(DataFile(name), s)) << name;
  }
}

TEST(MidiFile, EveryCutOfAFileIsRefusedOrReadWithinBounds) {
  test::Bytes whole = DataFile("test-c-major-scale.mid");
  ASSERT_FALSE(whole.empty());
  for (size_t size = 0; size < whole.size(); ++size) {
    test::Bytes cut(whole.begin(), whole.begin() + long(size));
    MidiSequence s;
    if (Parse(cut, s)) {
      EXPECT_LE(s.events.size(), 16u);
    }
  }
}

TEST(MidiFile, NoteTimesFollowTheDivision) {
  MidiSequence s;
  ASSERT_TRUE(Parse(test::MidiFile({{0, 0x90, 60, 100}, {480, 0x80, 60, 0}}, 960), s));
  ASSERT_EQ(s.events.size(), 2u);
  EXPECT_EQ(s.events[1].frame, uint64_t(kRate / 2));  // 480 ticks at 120 bpm = half a second
  EXPECT_EQ(s.length_frames, uint64_t(kRate));
}
