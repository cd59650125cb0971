// The real SDL window on a virtual X server: caption, icon, and closing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/application.h"
#include "app/directsystem.h"
#include "app/run_control.h"
#include "app/states.h"
#include "app/wndproc.h"
#include "draw/directdraw.h"
#include "platform/backend.h"
#include "platform/display/bmp.h"
#include "platform/display/pixel_color.h"
#include "platform/os/window.h"
#include "tests/support/process.h"

namespace {

const std::string kProgram = SKYFANG_BUILD_DIR "/skyfang";

// Starts Xvfb on a display it picks itself and stops it afterwards.
class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string fd = std::to_string(fds[1]);
    xvfb_ = fork();
    if (xvfb_ == 0) {
      close(fds[0]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char number[32] = {};
    ssize_t n = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    if (n <= 0) GTEST_SKIP() << "Xvfb could not start";
    display_ = ":" + std::string(number, number + n - (number[n - 1] == '\n'));
  }
  void TearDown() override {
    if (xvfb_ > 0) {
      kill(xvfb_, SIGTERM);
      waitpid(xvfb_, nullptr, 0);
    }
  }
  std::string DisplayEnv() const { return "DISPLAY=" + display_; }
  // The id of the window captioned SKYFANG, waiting up to fifteen seconds for it
  // (a loaded machine may be slow to start the server and the program).
  std::string FindWindow() {
    for (int attempt = 0; attempt < 300; ++attempt) {
      ProcessResult r = RunProcess({"xdotool", "search", "--name", "^SKYFANG$"}, {DisplayEnv()});
      if (r.exit_status == 0 && !r.output.empty()) return r.output.substr(0, r.output.find('\n'));
      usleep(50 * 1000);
    }
    return {};
  }

  pid_t xvfb_ = -1;
  std::string display_;
};

TEST_F(RealWindowTest, ProgramOpensItsCaptionedWindowAndEndsCleanlyOnSigterm) {
  pid_t program = StartProcess({kProgram, "--windowed"}, {DisplayEnv()});
  ASSERT_GT(program, 0);
  std::string window = FindWindow();
  ASSERT_FALSE(window.empty()) << "no window captioned SKYFANG";
  ProcessResult name = RunProcess({"xprop", "-id", window, "WM_NAME", "_NET_WM_ICON"}, {DisplayEnv()});
  EXPECT_NE(name.output.find("WM_NAME(STRING) = \"SKYFANG\""), std::string::npos) << name.output;
  EXPECT_NE(name.output.find("Icon (32 x 32)"), std::string::npos);
  kill(program, SIGTERM);
  int status = WaitProcess(program, 15000);
  if (status == -1) kill(program, SIGKILL);
  EXPECT_EQ(status, 0);
}

int frames_run = 0;

// In this process: SIGTERM becomes a close of the window, and the shutdown runs once.
TEST_F(RealWindowTest, SigtermBecomesACloseThatReleasesOnce) {
  setenv("DISPLAY", display_.c_str(), 1);
  platform::SelectBackend(platform::Backend::Sdl);
  FullScreen = 0;
  StateFunctions[0] = [] {
    if (++frames_run == 3) kill(getpid(), SIGTERM);
  };
  EXPECT_EQ(WinMain(os::ProgramInstance(), nullptr, "", 1), 0);
  EXPECT_GE(frames_run, 3);
  EXPECT_EQ(ReleaseCount, 1);
  EXPECT_EQ(ShutdownStage, 2);
  EXPECT_FALSE(os::IsWindow(MainWindow));
}

int32_t picture = 0;

// The SDL presenter shows the frames, and --screenshot writes the one presented.
TEST_F(RealWindowTest, PresentedFrameIsWhatTheScreenshotHolds) {
  setenv("DISPLAY", display_.c_str(), 1);
  platform::SelectBackend(platform::Backend::Sdl);
  FullScreen = 0;
  const std::string shot = testing::TempDir() + "real-shot.bmp";
  RunSettings settings;
  settings.screenshot_frame = 2;
  settings.screenshot_file = shot;
  SetRunSettings(settings);
  frames_run = 0;
  StateFunctions[0] = [] {
    if (picture == 0) {
      picture = DirectDraw::CreateObject();
      platform::PixelBuffer p = PictureTable[picture].surface->Pixels();
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) p.Row16(y)[x] = static_cast<uint16_t>(x * 97 + y * 31 + 1);
    }
    DirectDraw::Clear();
    DirectDraw::Blit(0, 0, picture, 0, 0, 640, 480);
    DirectDraw::Present();
    if (++frames_run == 3) kill(getpid(), SIGTERM);
  };
  EXPECT_EQ(WinMain(os::ProgramInstance(), nullptr, "", 1), 0);
  std::ifstream file(shot, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  platform::DecodedBitmap written;
  ASSERT_TRUE(platform::DecodeBmp(bytes.data(), bytes.size(), written));
  ASSERT_EQ(written.width, 640);
  const platform::PixelFormat format = platform::kFormat565;
  EXPECT_EQ(written.pixels[0], platform::UnpackColor(format, 1));
  EXPECT_EQ(written.pixels[479 * 640 + 639], platform::UnpackColor(format, uint16_t(639 * 97 + 479 * 31 + 1)));
}

}  // namespace
