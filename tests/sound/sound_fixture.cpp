#include "tests/sound/sound_fixture.h"

#include "platform/files/paths.h"
#include "sound/directsound.h"

void SoundTest::SetUp() {
  HeadlessAppTest::SetUp();
  folder_ = test::TempFolder() + "/program";
  platform::SetProgramFolder(folder_);
  StartApplication();
  DirectSound::Init();
  DirectSound::ClearTable();
}

std::string SoundTest::Put(const std::string& name, const test::Bytes& bytes) {
  return test::WriteFile(folder_ + "/" + name, bytes);
}

std::string SoundTest::LastBoxText() {
  const auto& boxes = os::RecordedBoxes();
  return boxes.empty() ? std::string() : std::string(boxes.back().text);
}
