#include "platform/os/replay.h"

#include <pthread.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/files/read.h"
#include "platform/files/write.h"
#include "platform/os/input.h"
#include "platform/os/internal.h"
#include "platform/text/parse.h"

namespace os::replay {

namespace {

constexpr const char* kHeader = "skyfang replay 1";
constexpr size_t kMaxRecordingBytes = 16 << 20;

// One recorded item: 'S' seed, 'T' tick, 'F' frame step, 'E' input event, 'J' joystick read.
struct Item {
  char type = 0;
  char kind = 0;  // of an input event
  int64_t v[5] = {};
};

Mode mode = Mode::Live;
pthread_t owner;  // only the main thread's tick reads are part of the run
platform::StreamedFile out;
std::string out_path;
std::vector<Item> items;
size_t cursor = 0;

bool OnOwner() { return pthread_equal(pthread_self(), owner) != 0; }

// The replay no longer matches the program (or has run out): carry on live.
void EndReplay(const char* why) {
  std::fprintf(stderr, "skyfang: replay %s after %zu of %zu records; going on live\n", why, cursor,
               items.size());
  mode = Mode::Live;
}

bool At(char type) {
  if (mode != Mode::Replay) return false;
  if (cursor < items.size() && items[cursor].type == type) return true;
  return false;
}

void Inject(const Item& e) {
  switch (e.kind) {
    case 'K':
      InjectKey(static_cast<int>(e.v[0]), e.v[1] != 0, e.v[2] != 0);
      break;
    case 'M':
      InjectMouseMove(static_cast<int>(e.v[0]), static_cast<int>(e.v[1]));
      break;
    case 'B':
      InjectMouseButton(e.v[0] ? MouseButton::Right : MouseButton::Left, e.v[1] != 0,
                        static_cast<int>(e.v[2]));
      break;
    case 'A':
      InjectActivation(e.v[0] != 0);
      break;
    case 'W':
      InjectWindowMove(static_cast<int>(e.v[0]), static_cast<int>(e.v[1]));
      break;
    case 'C':
      InjectClose();
      break;
    default:
      break;
  }
}

constexpr int64_t kU32 = 0xFFFFFFFF, kI32 = 0x7FFFFFFF;

// The range of each number a record carries: seeds, ticks and joystick readings are unsigned
// 32-bit, the rest signed 32-bit.
struct Shape {
  char type;
  int count;
  int64_t low[5], high[5];
};
constexpr Shape kShapes[] = {
    {'S', 1, {0}, {kU32}},
    {'T', 1, {0}, {kU32}},
    {'F', 0, {}, {}},
    {'E', 3, {-kI32 - 1, -kI32 - 1, -kI32 - 1}, {kI32, kI32, kI32}},
    {'J', 5, {-kI32 - 1, -kI32 - 1, 0, 0, 0}, {kI32, kI32, kU32, kU32, kU32}},
};

// One record; false with what is wrong.
bool ParseLine(const std::string& line, Item& item, std::string& why) {
  std::istringstream in(line);
  std::string word;
  why = "cannot read";
  if (!(in >> word) || word.size() != 1) return false;
  item.type = word[0];
  const Shape* shape = nullptr;
  for (const Shape& s : kShapes)
    if (s.type == item.type) shape = &s;
  if (!shape) return false;
  if (item.type == 'E') {
    std::string kind;
    if (!(in >> kind) || kind.size() != 1 ||
        std::string("KMBAWC").find(kind[0]) == std::string::npos)
      return false;
    item.kind = kind[0];
  }
  for (int i = 0; i < shape->count; ++i) {
    if (!(in >> word)) return false;
    if (!platform::ParseInteger(word, 10, shape->low[i], shape->high[i], item.v[i])) {
      if (platform::IsDecimal(word)) why = "number out of range in";
      return false;
    }
  }
  return !(in >> word);
}

// One record line, printf-style.
void Write(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Write(const char* format, ...) {
  char line[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  out.Append(line);
}

}  // namespace

bool StartRecording(const std::string& path, std::string& error) {
  std::string reason;
  if (!out.Create(path, reason)) {
    error = "cannot create " + path + ": " + reason;
    return false;
  }
  out_path = path;
  out.Append(std::string(kHeader) + "\n");
  owner = pthread_self();
  mode = Mode::Record;
  std::atexit(Finish);
  return true;
}

bool StartReplay(const std::string& path, std::string& error) {
  std::vector<uint8_t> bytes;
  std::string reason;
  if (!platform::ReadRegularFile(path, kMaxRecordingBytes, bytes, reason)) {
    error = "cannot read " + path + ": " + reason;
    return false;
  }
  std::string text(bytes.begin(), bytes.end());
  text.erase(text.rfind('\n') == std::string::npos
                 ? 0
                 : text.rfind('\n') + 1);  // a run cut off mid-line ends before it
  std::istringstream file(text);
  std::string line;
  // Lines may end in CR LF, as a recording copied through another system does.
  auto next_line = [&] {
    if (!std::getline(file, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  if (!next_line() || line != kHeader) {
    error = path + " is not a recorded run";
    return false;
  }
  items.clear();
  for (int number = 2; next_line(); ++number) {
    Item item;
    std::string why;
    if (!ParseLine(line, item, why)) {
      error = path + ", line " + std::to_string(number) + ": " + why + " " +
              platform::QuoteExcerpt(line);
      return false;
    }
    items.push_back(item);
  }
  owner = pthread_self();
  cursor = 0;
  mode = Mode::Replay;
  return true;
}

void Finish() {
  out.Close();
  if (mode == Mode::Record) mode = Mode::Live;
}

std::string RecordingPath() { return out_path; }
std::string RecordingFailure() { return out.Failure(); }

unsigned Seed(unsigned live) {
  if (mode == Mode::Record) Write("S %u\n", live);
  if (!At('S')) return live;
  return static_cast<unsigned>(items[cursor++].v[0]);
}

uint32_t Tick(uint32_t live) {
  if (mode == Mode::Live || !OnOwner()) return live;
  if (mode == Mode::Record) {
    Write("T %u\n", live);
    return live;
  }
  DeliverInput();  // events recorded before this read enter first
  if (!At('T')) {
    EndReplay(cursor < items.size() ? "left its course" : "ended");
    return live;
  }
  return static_cast<uint32_t>(items[cursor++].v[0]);
}

void NoteInput(const InputEvent& e) {
  if (mode == Mode::Record && OnOwner()) Write("E %c %d %d %d\n", e.kind, e.a, e.b, e.c);
}

bool LiveInput() { return mode != Mode::Replay; }

void DeliverInput() {
  while (At('E')) Inject(items[cursor++]);
}

void FrameStep() {
  if (mode == Mode::Record) {
    out.Append("F\n");
    out.Flush();  // a run cut short still replays up to here
    return;
  }
  DeliverInput();
  if (!At('F')) {
    if (mode == Mode::Replay) EndReplay(cursor < items.size() ? "left its course" : "ended");
    return;
  }
  ++cursor;
  DeliverInput();
}

bool Joystick(int pad, bool answered, platform::joystick::Reading& reading) {
  if (mode == Mode::Record) {
    Write("J %d %d %u %u %u\n", pad, answered ? 1 : 0, reading.x, reading.y, reading.buttons);
    return answered;
  }
  if (mode != Mode::Replay) return answered;
  if (!At('J') || items[cursor].v[0] != pad) {
    EndReplay("left its course");
    return answered;
  }
  const Item& j = items[cursor++];
  reading = {static_cast<uint32_t>(j.v[2]), static_cast<uint32_t>(j.v[3]),
             static_cast<uint32_t>(j.v[4])};
  return j.v[1] != 0;
}

}  // namespace os::replay

namespace os::internal {

void ResetReplay() {
  using namespace os::replay;
  Finish();
  // A fresh file record too, so that no failure of an earlier recording is told.
  std::destroy_at(&out);
  std::construct_at(&out);
  mode = Mode::Live;
  out_path.clear();
  items.clear();
  cursor = 0;
}

}  // namespace os::internal
