#include "midi.h"

#include <algorithm>

#include "bytes.h"

namespace datagen {
namespace {

enum Order { kEnd = 0, kSetting = 1, kStart = 2 };

void VariableLength(std::vector<uint8_t>& out, uint32_t value) {
  uint8_t groups[5];
  int n = 0;
  do {
    groups[n++] = uint8_t(value & 0x7F);
    value >>= 7;
  } while (value);
  while (n > 1) out.push_back(uint8_t(groups[--n] | 0x80));
  out.push_back(groups[0]);
}

std::vector<uint8_t> Meta(uint8_t type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> bytes{0xFF, type};
  VariableLength(bytes, uint32_t(data.size()));
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

std::vector<uint8_t> Chunk(const std::vector<std::pair<int, std::vector<uint8_t>>>& timed) {
  std::vector<uint8_t> body;
  int last = 0;
  for (const auto& [tick, bytes] : timed) {
    VariableLength(body, uint32_t(tick - last));
    body.insert(body.end(), bytes.begin(), bytes.end());
    last = tick;
  }
  ByteWriter out;
  out.Text("MTrk");
  out.U32Big(uint32_t(body.size()));
  out.Append(body);
  return out.Take();
}

std::vector<uint8_t> Name(const std::string& name) {
  return Meta(0x03, {name.begin(), name.end()});
}

}  // namespace

MidiTrack::MidiTrack(std::string name, int channel) : name_(std::move(name)), channel_(channel) {}

void MidiTrack::Program(int program) {
  events_.push_back({0, kSetting, {uint8_t(0xC0 | channel_), uint8_t(program)}});
}

void MidiTrack::Control(int tick, int controller, int value) {
  events_.push_back(
      {tick, kSetting, {uint8_t(0xB0 | channel_), uint8_t(controller), uint8_t(value)}});
}

void MidiTrack::Note(int tick, int length, int key, int velocity) {
  events_.push_back({tick, kStart, {uint8_t(0x90 | channel_), uint8_t(key), uint8_t(velocity)}});
  events_.push_back({tick + length, kEnd, {uint8_t(0x80 | channel_), uint8_t(key), 64}});
}

std::vector<uint8_t> MidiTrack::ToChunk(int end_tick) const {
  std::vector<Event> events = events_;
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
  });
  std::vector<std::pair<int, std::vector<uint8_t>>> timed{{0, Name(name_)}};
  for (const Event& e : events) timed.push_back({e.tick, e.bytes});
  // All notes off, so that nothing hangs over when the piece starts again.
  timed.push_back({end_tick, {uint8_t(0xB0 | channel_), 123, 0}});
  timed.push_back({end_tick, Meta(0x2F, {})});
  return Chunk(timed);
}

std::vector<uint8_t> EncodeMidi(const std::string& title, int beats_per_minute,
                                const std::vector<MidiTrack>& tracks, int bars) {
  const int end_tick = bars * kTicksPerBar;
  const uint32_t micros_per_quarter = uint32_t(60000000 / beats_per_minute);
  const std::vector<std::pair<int, std::vector<uint8_t>>> tempo = {
      {0, Name(title)},
      {0, Meta(0x51, {uint8_t(micros_per_quarter >> 16), uint8_t(micros_per_quarter >> 8),
                      uint8_t(micros_per_quarter)})},
      {0, Meta(0x58, {4, 2, 24, 8})},  // 4/4
      {end_tick, Meta(0x2F, {})},
  };
  ByteWriter out;
  out.Text("MThd");
  out.U32Big(6);
  out.U16Big(1);  // format 1
  out.U16Big(uint16_t(tracks.size() + 1));
  out.U16Big(kTicksPerQuarter);
  out.Append(Chunk(tempo));
  for (const MidiTrack& track : tracks) out.Append(track.ToChunk(end_tick));
  return out.Take();
}

}  // namespace datagen
