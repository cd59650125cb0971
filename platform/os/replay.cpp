#include "platform/os/replay.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/os/input.h"

namespace os::replay {

namespace {

constexpr const char* kHeader = "skyfang replay 1";

// One recorded item: 'S' seed, 'T' tick, 'F' frame step, 'E' input event, 'J' joystick read.
struct Item {
  char type = 0;
  char kind = 0;  // of an input event
  int64_t v[5] = {};
};

Mode mode = Mode::Live;
pthread_t owner;  // only the main thread's tick reads are part of the run
std::FILE* out = nullptr;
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

bool ParseLine(const std::string& line, Item& item) {
  std::istringstream in(line);
  std::string word;
  if (!(in >> word) || word.size() != 1) return false;
  item.type = word[0];
  int count = 0;
  switch (item.type) {
    case 'S':
    case 'T':
      count = 1;
      break;
    case 'F':
      count = 0;
      break;
    case 'J':
      count = 5;
      break;
    case 'E': {
      std::string kind;
      if (!(in >> kind) || kind.size() != 1 ||
          std::string("KMBAWC").find(kind[0]) == std::string::npos)
        return false;
      item.kind = kind[0];
      count = 3;
      break;
    }
    default:
      return false;
  }
  for (int i = 0; i < count; ++i)
    if (!(in >> item.v[i])) return false;
  return !(in >> word);
}

}  // namespace

bool StartRecording(const std::string& path, std::string& error) {
  out = std::fopen(path.c_str(), "w");
  if (!out) {
    error = "cannot create " + path;
    return false;
  }
  std::fprintf(out, "%s\n", kHeader);
  owner = pthread_self();
  mode = Mode::Record;
  std::atexit(Finish);
  return true;
}

bool StartReplay(const std::string& path, std::string& error) {
  std::ifstream source(path);
  std::stringstream whole;
  whole << source.rdbuf();
  std::string text = whole.str();
  text.erase(text.rfind('\n') == std::string::npos
                 ? 0
                 : text.rfind('\n') + 1);  // a run cut off mid-line ends before it
  std::istringstream file(text);
  std::string line;
  if (!source || !std::getline(file, line) || line != kHeader) {
    error = path + " is not a recorded run";
    return false;
  }
  items.clear();
  for (int number = 2; std::getline(file, line); ++number) {
    Item item;
    if (!ParseLine(line, item)) {
      error = path + ", line " + std::to_string(number) + ": cannot read \"" + line + "\"";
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
  if (out) std::fclose(out);
  out = nullptr;
  if (mode == Mode::Record) mode = Mode::Live;
}

unsigned Seed(unsigned live) {
  if (mode == Mode::Record) std::fprintf(out, "S %u\n", live);
  if (!At('S')) return live;
  return static_cast<unsigned>(items[cursor++].v[0]);
}

uint32_t Tick(uint32_t live) {
  if (mode == Mode::Live || !OnOwner()) return live;
  if (mode == Mode::Record) {
    std::fprintf(out, "T %u\n", live);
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
  if (mode == Mode::Record && OnOwner())
    std::fprintf(out, "E %c %d %d %d\n", e.kind, e.a, e.b, e.c);
}

bool LiveInput() { return mode != Mode::Replay; }

void DeliverInput() {
  while (At('E')) Inject(items[cursor++]);
}

void FrameStep() {
  if (mode == Mode::Record) {
    std::fputs("F\n", out);
    std::fflush(out);  // a run cut short still replays up to here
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
    std::fprintf(out, "J %d %d %u %u %u\n", pad, answered ? 1 : 0, reading.x, reading.y,
                 reading.buttons);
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
