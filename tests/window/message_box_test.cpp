// Message boxes in real windows on a virtual X server, answered by a real X
// client typing into them or clicking them, and captured from the server as
// pictures.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/directsystem.h"
#include "platform/os/box_picture.h"
#include "platform/text/sjis.h"
#include "tests/support/process.h"
#include "tests/support/test_folder.h"
#include "tests/support/xvfb.h"

namespace {

struct Capture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB
};

uint32_t Big32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// An xwd file of a 24-bit TrueColor window: its header is big-endian, each pixel 3 or 4 bytes
// (a server under a window manager may pack them in 3) in the byte order the header names.
bool ReadXwd(const std::string& path, Capture& out) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> b{std::istreambuf_iterator<char>(file), {}};
  if (b.size() < 100) return false;
  const uint32_t header = Big32(b, 0), width = Big32(b, 16), height = Big32(b, 20);
  const uint32_t byte_order = Big32(b, 28), step = Big32(b, 44) / 8, line = Big32(b, 48);
  const size_t start = header + size_t(Big32(b, 76)) * 12;
  if ((step != 3 && step != 4) || b.size() < start + size_t(line) * height) return false;
  out.width = int(width);
  out.height = int(height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = &b[start + size_t(y) * line + x * step];
      const uint8_t* low = byte_order == 0 ? p : p + step - 1;  // the blue byte
      const int towards = byte_order == 0 ? 1 : -1;
      out.pixels.push_back(uint32_t(low[0]) | uint32_t(low[towards]) << 8 |
                           uint32_t(low[2 * towards]) << 16);
    }
  return true;
}

class MessageBoxWindowTest : public XvfbTest {
 protected:
  void SetUp() override {
    XvfbTest::SetUp();
    if (!IsSkipped()) OpenWindowsHere();
  }
  // An X client that waits for this process's next box, takes its picture, focuses it and acts
  // on it as a keyboard and a mouse would (xdotool commands through the server's test input, so
  // a key released after the box has gone goes nowhere; $id names the box), then
  // waits for the box to close. Boxes answered before are passed over, as their windows may
  // still stand while the server catches up. Should any step fail, it ends the wait with
  // SIGTERM, which closes the box, so a lost key fails the case instead of hanging it.
  pid_t Answerer(const std::string& actions, const std::string& picture) {
    const std::string self = std::to_string(getpid());
    const std::string boxes = "xdotool search --onlyvisible --pid " + self;
    const std::string script =
        "touch '" + answered_ + "'; for try in $(seq 150); do id=$(" + boxes + " | grep -vxFf '" +
        answered_ + "' | tail -n 1); [ -n \"$id\" ] && break; sleep 0.1; done; [ -n \"$id\" ] && " +
        "sleep 0.3 && xwd -silent -id $id -out '" + picture +
        "' && timeout 15 xdotool windowfocus --sync $id && xdotool " + actions +
        " && for try in $(seq 150); do " + boxes + " | grep -qx $id || { echo $id >> '" +
        answered_ + "'; exit 0; }; sleep 0.1; done; " + "kill -TERM " + self + "; exit 1";
    return StartProcess({"sh", "-c", script}, {DisplayEnv()});
  }
  void TearDown() override {
    unlink(answered_.c_str());
    XvfbTest::TearDown();
  }
  const std::string answered_ =
      testing::TempDir() + "answered-boxes-" + std::to_string(getpid()) + ".txt";
};

// One server for the whole case: the program's display connection is made once.
TEST_F(MessageBoxWindowTest, BoxesShowTheirPictureAndAreAnsweredByKeyboardAndMouse) {
  const test::ScratchFolder scratch;
  const std::string picture = scratch.path() + "/box.xwd";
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
}

}  // namespace

namespace {

// The whole desktop as the server shows it, and where the box's client area lies on it.
class BoxOverGameTest : public XvfbTest {
 protected:
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    XvfbTest::TearDown();
  }
  std::filesystem::path folder_ =
      std::filesystem::path(SKYFANG_BUILD_DIR) / ("box_over_game_" + std::to_string(getpid()));
};

TEST_F(BoxOverGameTest, AnErrorBoxShowsInFrontOfTheFullScreenGameAndTheGameGoesOn) {
  ASSERT_TRUE(StartWindowManager());
  std::filesystem::create_directories(folder_);
  const std::string program = PlaceProgram(folder_, {"bmp", "SOUND", "MODEL", "MUSIC"});
  std::filesystem::remove(folder_ / "bmp" / "TITLE.BMP");
  const std::string screen = (folder_ / "screen.xwd").string();
  const std::string where = (folder_ / "where").string();
  const pid_t game = StartProcess({program}, {DisplayEnv(), "SDL_AUDIODRIVER=dummy"});
  ASSERT_GT(game, 0);
  // The box is the program's window not captioned SKYFANG; once it is up, the screen is taken
  // and the box answered from the keyboard, then the game is left with Escape from the title.
  const std::string script =
      "for try in $(seq 150); do for w in $(xdotool search --onlyvisible --pid " +
      std::to_string(game) +
      "); do [ \"$(xdotool getwindowname $w)\" != SKYFANG ] && id=$w; done; [ -n \"$id\" ] && "
      "break; sleep 0.1; done; [ -n \"$id\" ] && sleep 0.5 && xwininfo -id $id | "
      "sed -n 's/.*Absolute upper-left [XY]: *//p' > '" +
      where + "' && xwd -root -silent -out '" + screen +
      "' && xdotool windowfocus --sync $id key Return && for try in $(seq 10); do sleep 1; "
      "g=$(xdotool search --onlyvisible --pid " +
      std::to_string(game) +
      " --name '^SKYFANG$' | head -n 1); [ -z \"$g\" ] && break; "
      "xdotool windowfocus $g key Escape; done; true";
  ProcessResult client = X({"sh", "-c", script});
  EXPECT_EQ(client.exit_status, 0) << client.output;
  const int status = WaitProcess(game, 15000);
  if (status == -1) kill(game, SIGKILL), WaitProcess(game, 5000);
  EXPECT_EQ(status, 0) << "the game went on to its title and ended there";

  std::ifstream at(where);
  int x = -1, y = -1;
  at >> x >> y;
  Capture shown;
  ASSERT_TRUE(ReadXwd(screen, shown));
  const os::BoxPicture drawn =
      os::DrawBoxPicture("DirectDraw::LoadObject : BMPファイルを読み込めません", 0x1030, 0);
  ASSERT_GE(x, 0);
  ASSERT_LE(x + drawn.width, shown.width);
  ASSERT_LE(y + drawn.height, shown.height);
  int differing = 0;
  for (int row = 0; row < drawn.height; ++row)
    for (int col = 0; col < drawn.width; ++col)
      differing += shown.pixels[size_t(y + row) * shown.width + x + col] !=
                   drawn.pixels[size_t(row) * drawn.width + col];
  EXPECT_EQ(differing, 0) << "nothing of the game covers the box";
}

}  // namespace
