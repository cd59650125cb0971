// A fixture with the display set up on the headless backend as the start-up
// does, a program folder of its own for picture files, and helpers that make
// pictures with a distinct value in every pixel so that geometry can be read
// back from the Back surface.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/bmp.h"

class DisplayScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;     // headless, program folder empty, FullScreen 1
  void TearDown() override;  // 3D layer and display released, program folder removed
  int32_t StartScreen();     // DirectDraw::Screen(640, 480)
  void StopScreen();         // releases the 3D layer and the display, in the shutdown's order

  // The value a test picture holds at (x, y): nonzero, so never the black key.
  static uint16_t Code(int x, int y) { return static_cast<uint16_t>((y << 8 | x) + 1); }
  // A created picture object with Code(x, y) in its top-left w x h pixels.
  int32_t CodedPicture(int w, int h);
  static uint16_t BackAt(int x, int y);  // a pixel of the Back surface
  static int BackCount(uint16_t value);  // how many Back pixels hold this value

  // Writes a 24-bit BMP below the program folder; returns its engine name.
  std::string WriteBmp(const std::string& name, const platform::DecodedBitmap& picture);
  std::string folder;
};

std::vector<std::string>
RecordedBoxTexts();  // the texts of every box shown, as Shift_JIS like the engine's
