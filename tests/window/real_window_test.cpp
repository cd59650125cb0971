// The real SDL window on a virtual X server: caption, icon, and closing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "app/application.h"
#include "app/directsystem.h"
#include "app/run_control.h"
#include "app/states.h"
#include "app/wndproc.h"
#include "platform/backend.h"
#include "platform/os/window.h"
#include "tests/support/process.h"
#include "tests/support/xvfb.h"

namespace {

const std::string kProgram = SKYFANG_BUILD_DIR "/skyfang";

using RealWindowTest = XvfbTest;

TEST_F(RealWindowTest, ProgramOpensItsCaptionedWindowAndEndsCleanlyOnSigterm) {
  pid_t program = StartProcess({kProgram, "--windowed"}, {DisplayEnv()});
  ASSERT_GT(program, 0);
  std::string window = FindWindow();
  ASSERT_FALSE(window.empty()) << "no window captioned SKYFANG";
  ProcessResult name = X({"xprop", "-id", window, "WM_NAME", "_NET_WM_ICON"});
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

}  // namespace
