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
#include "platform/display/bmp.h"
#include "platform/display/kept_frame.h"
#include "platform/os/window.h"
#include "platform/pixels.h"
#include "tests/support/main_window.h"
#include "tests/support/process.h"
#include "tests/support/test_folder.h"
#include "tests/support/xvfb.h"

namespace {

const std::string kProgram = SKYFANG_BUILD_DIR "/skyfang";

using RealWindowTest = XvfbTest;

// Ends a child the test did not see end, so that no program outlives its server.
class ChildGuard {
 public:
  explicit ChildGuard(pid_t pid) : pid_(pid) {}
  ~ChildGuard() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  int WaitForExit(int timeout_ms) {
    int status = WaitProcess(pid_, timeout_ms);
    if (status != -1) pid_ = -1;  // reaped
    return status;
  }

 private:
  pid_t pid_;
};

TEST_F(RealWindowTest, ProgramOpensItsCaptionedWindowAndEndsCleanlyOnSigterm) {
  pid_t pid = StartProcess({kProgram, "--windowed"}, {DisplayEnv()});
  ASSERT_GT(pid, 0);
  ChildGuard program(pid);
  // The window may be made again once the renderer comes up: read the one that stays.
  ProcessResult name;
  for (int attempt = 0; attempt < 20 && name.output.find("WM_NAME(") == std::string::npos;
       ++attempt) {
    std::string window = FindWindow(pid);
    ASSERT_FALSE(window.empty()) << "no window captioned SKYFANG";
    name = X({"xprop", "-id", window, "WM_NAME", "_NET_WM_ICON"});
  }
  EXPECT_NE(name.output.find("WM_NAME(STRING) = \"SKYFANG\""), std::string::npos) << name.output;
  EXPECT_NE(name.output.find("Icon (32 x 32)"), std::string::npos);
  kill(pid, SIGTERM);
  EXPECT_EQ(program.WaitForExit(15000), 0);
}

int frames_run = 0;

// In this process: SIGTERM becomes a close of the window, and the shutdown runs once.
TEST_F(RealWindowTest, SigtermBecomesACloseThatReleasesOnce) {
  OpenWindowsHere();
  FullScreen = 0;
  frames_run = 0;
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
  OpenWindowsHere();
  FullScreen = 0;
  const test::ScratchFolder scratch;
  const std::string shot = scratch.path() + "/real-shot.bmp";
  RunSettings settings;
  settings.screenshots = {{2, shot}};
  SetRunSettings(settings);
  frames_run = 0;
  picture = 0;  // a picture of an earlier case went with its display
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
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                   std::istreambuf_iterator<char>()};
  platform::DecodedBitmap written;
  ASSERT_TRUE(platform::DecodeBmp(bytes.data(), bytes.size(), written));
  ASSERT_EQ(written.width, 640);
  const platform::PixelFormat format = platform::kFormat565;
  EXPECT_EQ(written.pixels[0], platform::UnpackColor(format, 1));
  EXPECT_EQ(written.pixels[479 * 640 + 639],
            platform::UnpackColor(format, uint16_t(639 * 97 + 479 * 31 + 1)));
}

// A full-screen window that another X client moves away from the desktop's
// corner (a window manager, a second monitor) goes on showing every frame.
TEST_F(RealWindowTest, FullScreenFramesStillShowAfterTheWindowIsMoved) {
  OpenWindowsHere();
  FullScreen = 1;
  OpenMainWindow(os::WindowStyle::Popup);
  ASSERT_NE(MainWindow, nullptr);
  InitApplication();
  const std::string window = FindWindow(getpid());
  ASSERT_FALSE(window.empty());
  const int32_t picture = DirectDraw::CreateObject();
  // Presents a frame filled with value; the value of the frame then shown.
  auto show = [picture](uint16_t value) {
    PictureTable[picture].surface->Fill(nullptr, value);
    DirectDraw::Clear();
    DirectDraw::BlitOpaque(0, 0, picture, 0, 0, 640, 480);
    DirectDraw::Present();
    platform::DecodedBitmap shown;
    return platform::CapturePresentedFrame(shown) ? shown.pixels[320 * 240] : 0u;
  };
  const platform::PixelFormat format = platform::kFormat565;
  EXPECT_EQ(show(0x1234), platform::UnpackColor(format, 0x1234));
  X({"xdotool", "windowmove", window, "40", "0"});
  ASSERT_TRUE(ServeMessagesUntil([] { return ClientOrigin.x == 40; }))
      << "the move did not reach the window procedure";
  EXPECT_EQ(show(0x4321), platform::UnpackColor(format, 0x4321));
}

// The server's depth-24 screen keeps 32-bit pixels, as a 32-bit desktop does.
TEST_F(RealWindowTest, DesktopDepthCountsTheBitsEachPixelIsStoredIn) {
  OpenWindowsHere();
  EXPECT_EQ(DirectSystem::GetDisplayDepth(), 32);
}

}  // namespace
