#include "platform/mci/smf.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::mci {

namespace {

constexpr uint32_t kDefaultTempo = 500000;  // microseconds per quarter note (120 bpm)
constexpr uint8_t kMetaTempo = 0x51;
constexpr uint8_t kMetaEndOfTrack = 0x2F;
constexpr uint8_t kTempoChange = 0xFF;  // internal status of a tempo event before timing

// Bounds-checked reader over one chunk of the file.
struct Reader {
  const uint8_t* p;
  const uint8_t* end;
  bool ok = true;

  bool Has(size_t n) const { return ok && size_t(end - p) >= n; }
  uint8_t Byte() {
    if (!Has(1)) return ok = false, 0;
    return *p++;
  }
  uint32_t Be(int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | Byte();
    return v;
  }
  uint32_t Vlq() {  // at most four bytes
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b = Byte();
      v = v << 7 | (b & 0x7F);
      if (!(b & 0x80)) return v;
    }
    ok = false;
    return 0;
  }
  const uint8_t* Take(size_t n) {
    if (!Has(n)) return ok = false, nullptr;
    const uint8_t* at = p;
    p += n;
    return at;
  }
};

struct TickEvent {
  uint64_t tick;
  MidiEvent event;  // for kTempoChange events, frame holds the new tempo
};

int DataBytes(uint8_t status) {
  uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Reads one track; appends its events and answers the tick of its end.
bool ReadTrack(Reader r, std::vector<TickEvent>& events, std::vector<uint8_t>& sysex,
               uint64_t& end_tick) {
  uint64_t tick = 0;
  uint8_t running = 0;
  while (r.Has(1)) {
    tick += r.Vlq();
    uint8_t status = r.Byte();
    if (!r.ok) return false;
    MidiEvent e{};
    if (status < 0x80) {  // running status: this byte is the first data byte
      if (!running) return false;
      --r.p;
      status = running;
    }
    if (status < 0xF0) {
      running = status;
      e.status = status;
      e.data1 = r.Byte();
      e.data2 = DataBytes(status) == 2 ? r.Byte() : 0;
      if (!r.ok || (e.data1 | e.data2) & 0x80) return false;
    } else if (status == 0xF0 || status == 0xF7) {
      uint32_t size = r.Vlq();
      const uint8_t* bytes = r.Take(size);
      if (!r.ok) return false;
      if (status == 0xF7) continue;  // an escaped fragment: nothing the synthesiser takes
      if (size > 0 && bytes[size - 1] == 0xF7) --size;
      e.status = 0xF0;
      e.sysex_start = uint32_t(sysex.size());
      e.sysex_size = size;
      sysex.insert(sysex.end(), bytes, bytes + size);
    } else if (status == 0xFF) {
      uint8_t type = r.Byte();
      uint32_t size = r.Vlq();
      const uint8_t* bytes = r.Take(size);
      if (!r.ok) return false;
      if (type == kMetaEndOfTrack) break;
      if (type != kMetaTempo || size != 3) continue;
      e.status = kTempoChange;
      e.frame = uint32_t(bytes[0]) << 16 | bytes[1] << 8 | bytes[2];
    } else {
      return false;  // a system message that has no place in a file
    }
    events.push_back({tick, e});
  }
  end_tick = tick;
  return true;
}

// Turns ticks into frames with the tempo changes met on the way (events of
// equal tick keep their order); answers the frame of `end_tick`.
uint64_t TimeEvents(std::vector<TickEvent>& events, uint64_t end_tick, uint16_t division, int rate,
                    uint64_t start_frame, MidiSequence& out) {
  std::stable_sort(events.begin(), events.end(),
                   [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });
  const bool smpte = division & 0x8000;
  const double smpte_ticks_per_second =
      smpte ? (-int8_t(division >> 8) == 29 ? 29.97 : -int8_t(division >> 8)) * (division & 0xFF)
            : 0;
  const double ticks_per_quarter = smpte ? 1 : std::max(1, int(division));
  double seconds = 0;
  uint64_t last_tick = 0;
  uint32_t tempo = kDefaultTempo;
  auto advance = [&](uint64_t tick) {
    double ticks = double(tick - last_tick);
    seconds += smpte ? ticks / smpte_ticks_per_second : ticks * tempo / 1e6 / ticks_per_quarter;
    last_tick = tick;
    return start_frame + uint64_t(std::llround(seconds * rate));
  };
  for (TickEvent& t : events) {
    uint64_t frame = advance(t.tick);
    if (t.event.status == kTempoChange) {
      if (t.event.frame > 0) tempo = uint32_t(t.event.frame);
      continue;
    }
    t.event.frame = frame;
    out.events.push_back(t.event);
  }
  return advance(std::max(end_tick, last_tick));
}

uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// A RIFF "RMID" form holds a standard MIDI file in its "data" chunk: narrows
// [data, data + size) to that chunk. Chunks are bounded by the bytes there,
// not by the RIFF size; false for an RMID form without a whole data chunk.
// Anything else is left as it is.
bool UnwrapRmid(const uint8_t*& data, size_t& size) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "RMID", 4) != 0)
    return true;
  for (size_t at = 12; size - at >= 8;) {
    const size_t length = Le32(data + at + 4);
    if (length > size - at - 8) return false;
    if (std::memcmp(data + at, "data", 4) == 0) {
      data += at + 8;
      size = length;
      return true;
    }
    at += 8 + length + (length & 1);
    if (at > size) return false;
  }
  return false;
}

}  // namespace

bool ParseMidiFile(const uint8_t* data, size_t size, int frame_rate, MidiSequence& out) {
  out = {};
  if (size > kMaxMidiFileBytes || !UnwrapRmid(data, size)) return false;
  Reader file{data, data + size};
  auto chunk = [&](Reader& body) {
    const uint8_t* id = file.Take(4);
    uint32_t length = file.Be(4);
    const uint8_t* bytes = file.Take(length);
    if (!file.ok) return uint32_t(0);
    body = {bytes, bytes + length};
    uint32_t v;
    std::memcpy(&v, id, 4);
    return v;
  };
  constexpr uint32_t kHeader = 'M' | 'T' << 8 | 'h' << 16 | uint32_t('d') << 24;
  constexpr uint32_t kTrack = 'M' | 'T' << 8 | 'r' << 16 | uint32_t('k') << 24;
  Reader header{};
  if (chunk(header) != kHeader) return false;
  uint16_t format = uint16_t(header.Be(2));
  uint16_t tracks = uint16_t(header.Be(2));
  uint16_t division = uint16_t(header.Be(2));
  if (!header.ok || format > 2 || tracks == 0 || division == 0) return false;

  std::vector<TickEvent> events;
  uint64_t end_tick = 0;
  uint64_t frame = 0;
  int found = 0;
  while (found < tracks && file.Has(8)) {
    Reader body{};
    uint32_t id = chunk(body);
    if (!file.ok) return false;
    if (id != kTrack) continue;  // chunks of other kinds are skipped
    ++found;
    uint64_t track_end = 0;
    if (!ReadTrack(body, events, out.sysex, track_end)) return false;
    end_tick = std::max(end_tick, track_end);
    if (format == 2) {  // independent patterns, one after another
      frame = TimeEvents(events, end_tick, division, frame_rate, frame, out);
      events.clear();
      end_tick = 0;
    }
  }
  if (found == 0) return false;
  if (format != 2) frame = TimeEvents(events, end_tick, division, frame_rate, 0, out);
  out.length_frames = frame;
  return true;
}

}  // namespace platform::mci
