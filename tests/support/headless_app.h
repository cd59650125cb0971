// A test fixture that brings the application frame up on the headless
// backend the way WinMain does, without entering the main loop.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/os/queue.h"
#include "platform/os/window.h"

class HeadlessAppTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Registers the class, opens and shows the main window, runs InitApplication.
  void StartApplication(os::WindowStyle style = os::WindowStyle::Popup);
  // Takes and dispatches every pending message, as the main loop does between frames;
  // returns false once the quit message has been taken.
  bool ServeMessages();
  // Runs frames of the main loop, each advancing the virtual clock by ms.
  void RunFrames(int count, uint32_t ms = 16);
};
