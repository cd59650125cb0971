// --record files, through the reader --replay uses.
#include "fuzz/harness.h"
#include "platform/os/replay.h"

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::InputFile(data, size, ".rec");
  std::string error;
  if (os::replay::StartReplay(path, error)) {
    for (int step = 0; step < 64; ++step) {  // play a little of it: seed, ticks, input, pads
      os::replay::Seed(1);
      os::replay::Tick(0);
      os::replay::FrameStep();
      os::replay::DeliverInput();
      platform::joystick::Reading reading{};
      os::replay::Joystick(0, false, reading);
    }
  }
  os::replay::Finish();
  return 0;
}
