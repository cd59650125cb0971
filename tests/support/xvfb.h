// A virtual X server for the tests that open real windows.
#pragma once
#include <gtest/gtest.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/process.h"

class XvfbTest : public ::testing::Test {
 protected:
  void SetUp() override;  // starts Xvfb on a free display (skips the test if it cannot)
  // Stops it; windows opened here are let go first, and the display and backend put back.
  void TearDown() override;
  std::string DisplayEnv() const { return "DISPLAY=" + display_; }
  // This process's own windows open on the server, through the real backend.
  void OpenWindowsHere();
  // Runs an X tool (xdotool, xprop) against the server.
  ProcessResult X(const std::vector<std::string>& argv) const {
    return RunProcess(argv, {DisplayEnv()});
  }
  // The id of process pid's window captioned SKYFANG, waiting up to fifteen seconds
  // for it (a loaded machine may be slow to start the server and the program);
  // empty if none. Only that process's window counts, should a server be shared.
  std::string FindWindow(pid_t pid) const;
  // Starts a window manager (openbox) on the server, as a player's desktop has
  // one: full-screen switches and resizes go through it. False if it cannot.
  bool StartWindowManager();

  pid_t xvfb_ = -1;
  pid_t window_manager_ = -1;
  std::string display_;

 private:
  bool opened_here_ = false;                  // OpenWindowsHere was called
  std::optional<std::string> outer_display_;  // DISPLAY as this process had it
};
