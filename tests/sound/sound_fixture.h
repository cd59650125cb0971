// The sound layer started on the headless backend, with a program folder of
// its own where tests put their WAV and MIDI files.
#pragma once
#include <string>

#include "platform/os/msgbox.h"
#include "tests/support/headless_app.h"
#include "tests/support/wave_files.h"

class SoundTest : public HeadlessAppTest {
 protected:
  void SetUp() override;
  std::string Put(const std::string& name,
                  const test::Bytes& bytes);  // a file below the program folder
  std::string LastBoxText();                  // text of the newest message box, "" if none
  size_t Boxes() { return os::RecordedBoxes().size(); }

  std::string folder_;
};
