// Message boxes in real windows on a virtual X server, answered by a real X
// client typing into them or clicking them, and captured from the server as
// pictures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/directsystem.h"
#include "platform/backend.h"
#include "platform/os/box_picture.h"
#include "platform/text/sjis.h"
#include "tests/support/process.h"
#include "tests/support/xvfb.h"

namespace {

struct Capture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB
};

uint32_t Big32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// An xwd file of a 24-bit TrueColor window: its header is big-endian, its 32-bit pixels in the
// byte order the header names.
bool ReadXwd(const std::string& path, Capture& out) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> b{std::istreambuf_iterator<char>(file), {}};
  if (b.size() < 100) return false;
  const uint32_t header = Big32(b, 0), width = Big32(b, 16), height = Big32(b, 20);
  const uint32_t byte_order = Big32(b, 28), bits = Big32(b, 44), line = Big32(b, 48);
  const uint32_t colours = Big32(b, 76);
  const size_t start = header + size_t(colours) * 12;
  if (bits != 32 || b.size() < start + size_t(line) * height) return false;
  out.width = int(width);
  out.height = int(height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = &b[start + size_t(y) * line + x * 4];
      const uint32_t v = byte_order == 0 ? uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | p[3] << 24
                                         : uint32_t(p[3]) | p[2] << 8 | p[1] << 16 | p[0] << 24;
      out.pixels.push_back(v & 0xFFFFFF);
    }
  return true;
}

class MessageBoxWindowTest : public XvfbTest {
 protected:
  void SetUp() override {
    XvfbTest::SetUp();
    if (!IsSkipped()) OpenWindowsHere();
  }
  // An X client that waits for this process's box, takes its picture, then acts on it (xdotool
  // commands: keys typed, or the pointer moved over it and clicked; $id names the box). Should
  // it fail, it ends the wait with SIGTERM, which closes the box.
  pid_t Answerer(const std::string& actions, const std::string& picture) {
    const std::string self = std::to_string(getpid());
    const std::string find = "xdotool search --onlyvisible --pid " + self + " | tail -n 1";
    const std::string script = "timeout 15 xdotool search --sync --onlyvisible --pid " + self +
                               " >/dev/null && sleep 0.3 && id=$(" + find +
                               ") && [ -n \"$id\" ] && xwd -silent -id $id -out '" + picture +
                               "' && timeout 15 xdotool windowfocus --sync $id " + actions +
                               " || { kill -TERM " + self + "; exit 1; }";
    return StartProcess({"sh", "-c", script}, {DisplayEnv()});
  }
};

// One server for the whole case: the program's display connection is made once.
TEST_F(MessageBoxWindowTest, BoxesShowTheirPictureAndAreAnsweredByKeyboardAndMouse) {
  const std::string picture = testing::TempDir() + "box-" + std::to_string(getpid()) + ".xwd";
  // What the server shows in the error box's window is the picture the box drew: Japanese
  // glyphs from the program's own renderer, whatever the locale.
  pid_t client = Answerer("key Return", picture);
  ASSERT_GT(client, 0);
  EXPECT_EQ(DirectSystem::ReportError("DirectDraw::LoadObject", "BMPファイルを読み込めません"), 0);
  ASSERT_EQ(WaitProcess(client, 15000), 0);
  Capture shown;
  ASSERT_TRUE(ReadXwd(picture, shown));
  const os::BoxPicture drawn =
      os::DrawBoxPicture("DirectDraw::LoadObject : BMPファイルを読み込めません", 0x1030, 0);
  ASSERT_EQ(shown.width, drawn.width);
  ASSERT_EQ(shown.height, drawn.height);
  EXPECT_TRUE(shown.pixels == drawn.pixels);

  // The No button's centre, in the box's own pixels.
  const platform::gdi::Rect no =
      os::DrawBoxPicture("続けますか？\r\n", 0x1024, 0).buttons.at(1).area;
  const std::string click_no = "mousemove --window $id " +
                               std::to_string((no.left + no.right) / 2) + " " +
                               std::to_string((no.top + no.bottom) / 2) + " click 1";
  struct Case {
    std::string actions;
    int32_t answer;
  };
  const Case cases[] = {{"key Return", 1}, {"key --delay 40 Right Return", 0},
                        {"key Escape", 0}, {"key --delay 40 Tab Tab space", 1},
                        {"key n", 0},      {"key --delay 40 Right Left y", 1},
                        {click_no, 0}};
  for (const Case& c : cases) {
    client = Answerer(c.actions, picture);
    ASSERT_GT(client, 0);
    EXPECT_EQ(DirectSystem::Question("続けますか？"), c.answer) << c.actions;
    EXPECT_EQ(WaitProcess(client, 15000), 0) << c.actions;
  }
  unlink(picture.c_str());
}

}  // namespace
