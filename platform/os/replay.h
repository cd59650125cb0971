// Recorded runs. Everything from outside that steers the program (the random
// seed, every tick-count read of the main thread, every input event as it
// enters, every joystick read) is written to a file in the order it happens;
// a replay feeds the same values back in the same order, so the run repeats
// exactly, on the real backend as on the headless one.
#pragma once
#include <cstdint>
#include <string>

#include "platform/joystick/joystick.h"

namespace os::replay {

enum class Mode { Live, Record, Replay };

struct InputEvent {
  char kind = 0;  // 'K' key (vk, down, repeat), 'M' mouse move (x, y), 'B' button (right, down,
                  // clicks), 'A' activation (on), 'W' window move (x, y), 'C' close
  int a = 0, b = 0, c = 0;
};

bool StartRecording(const std::string& path,
                    std::string& error);  // false when the file cannot be made
bool StartReplay(const std::string& path,
                 std::string& error);  // false when unreadable or malformed
void Finish();                         // flushes and closes a recording; a replay ends
std::string RecordingFailure();  // why the last recording could not be written whole; empty if fine

unsigned Seed(unsigned live);         // the random seed: recorded, or the recorded one given back
uint32_t Tick(uint32_t live);         // a tick read: recorded, or the recorded one given back
void NoteInput(const InputEvent& e);  // recording: an input event as it enters the program
bool LiveInput();                     // false while replaying: device input is not let in
void DeliverInput();                  // replay: injects the events that came next in the recording
void FrameStep();  // marks the step before each frame; replay: that step's events
// A joystick read: recorded, or replaced by the recorded one. Returns whether the pad answered.
bool Joystick(int pad, bool answered, platform::joystick::Reading& reading);

}  // namespace os::replay
