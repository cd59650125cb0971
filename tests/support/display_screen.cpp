#include "tests/support/display_screen.h"

#include <filesystem>

#include "app/application.h"
#include "draw/directdraw.h"
#include "platform/backend.h"
#include "platform/display/image_file.h"
#include "platform/files/paths.h"
#include "platform/os/msgbox.h"
#include "platform/os/system.h"
#include "platform/text/sjis.h"
#include "scene/direct3d.h"

void DisplayScreenTest::SetUp() {
  platform::SelectBackend(platform::Backend::Headless);
  folder =
      (std::filesystem::temp_directory_path() / ("skyfang-display-" + std::to_string(getpid())))
          .string();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  platform::SetProgramFolder(folder);
  AppInstance = os::ProgramInstance();
  FullScreen = 1;
}

void DisplayScreenTest::TearDown() {
  StopScreen();
  std::filesystem::remove_all(folder);
}

int32_t DisplayScreenTest::StartScreen() { return DirectDraw::Screen(640, 480); }

void DisplayScreenTest::StopScreen() {
  Direct3D::Release();
  DirectDraw::Release();
}

int32_t DisplayScreenTest::CodedPicture(int w, int h) {
  const int32_t n = DirectDraw::CreateObject();
  EXPECT_NE(n, 0);
  platform::PixelBuffer p = PictureTable[n].surface->Pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.Row16(y)[x] = Code(x, y);
  return n;
}

uint16_t DisplayScreenTest::BackAt(int x, int y) { return BackSurface->Pixels().Row16(y)[x]; }

int DisplayScreenTest::BackCount(uint16_t value) {
  int count = 0;
  const platform::PixelBuffer p = BackSurface->Pixels();
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) count += p.Row16(y)[x] == value;
  return count;
}

std::string DisplayScreenTest::WriteBmp(const std::string& name,
                                        const platform::DecodedBitmap& picture) {
  std::filesystem::path path = std::filesystem::path(folder) / name;
  std::filesystem::create_directories(path.parent_path());
  EXPECT_TRUE(platform::WriteImageFile(path.string(), picture));
  return name;
}

std::vector<std::string> RecordedBoxTexts() {
  std::vector<std::string> texts;
  for (const os::RecordedBox& box : os::RecordedBoxes())
    texts.push_back(platform::Utf8ToSjis(box.text));
  return texts;
}
