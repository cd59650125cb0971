#include "tests/support/midi_files.h"

namespace test {

namespace {

void PutVlq(Bytes& out, uint32_t v) {
  uint8_t bytes[5];
  int n = 0;
  do {
    bytes[n++] = uint8_t(v & 0x7F);
    v >>= 7;
  } while (v);
  while (n > 1) out.push_back(bytes[--n] | 0x80);
  out.push_back(bytes[0]);
}

void PutBe(Bytes& out, uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

Bytes MidiFile(const std::vector<MidiNote>& events, uint32_t end_tick) {
  Bytes track;
  uint32_t now = 0;
  for (const MidiNote& e : events) {
    PutVlq(track, e.tick - now);
    now = e.tick;
    track.push_back(e.status);
    track.push_back(e.data1);
    if ((e.status & 0xE0) != 0xC0) track.push_back(e.data2);
  }
  PutVlq(track, end_tick - now);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});
  Bytes file = {'M', 'T', 'h', 'd'};
  PutBe(file, 6, 4);
  PutBe(file, 0, 2);
  PutBe(file, 1, 2);
  PutBe(file, 480, 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  PutBe(file, uint32_t(track.size()), 4);
  file.insert(file.end(), track.begin(), track.end());
  return file;
}

}  // namespace test
