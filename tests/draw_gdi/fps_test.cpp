#include "back_surface.h"

#include <vector>

using Strip = std::vector<uint16_t>;

// The top 16 rows of the Back surface.
Strip TopStrip() {
  Strip strip;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 640; ++x) strip.push_back(BackSurfaceTest::Raw(x, y));
  return strip;
}

// The frame-rate line as the small style draws a given text at (0, 0).
Strip LineDrawnAs(const char* text) {
  BackSurfaceTest::Paint(kGrey);
  DirectDraw::PrintFormat(0, 0, "%s", text);
  return TopStrip();
}

class ShowFpsTest : public BackSurfaceTest {
 protected:
  Strip Shown() {
    Paint(kGrey);
    DirectDraw::ShowFps();
    return TopStrip();
  }
};

TEST_F(ShowFpsTest, FirstLineReadsZeroWithMinimumNinetyNine) {
  os::SetTickCount(5000);
  const Strip first = Shown();
  EXPECT_EQ(first, LineDrawnAs("0.0 fps ( max 0.0 / min 99.9 )"));
  EXPECT_NE(first, LineDrawnAs("0.0 fps ( max 0.0 / min 99.8 )"));
  EXPECT_EQ(FpsDeadline, 7000u);
  EXPECT_EQ(FpsFrames, 1);
}

TEST_F(ShowFpsTest, SteadySixtyFramesASecond) {
  for (int frame = 0; frame < 120; ++frame) {
    os::SetTickCount(frame * 1000 / 60);
    DirectDraw::ShowFps();
  }
  os::SetTickCount(2000);
  const Strip line = Shown();
  EXPECT_FLOAT_EQ(FrameRate, 60.0f);
  EXPECT_EQ(line, LineDrawnAs("60.0 fps ( max 60.0 / min 60.0 )"));
}

TEST_F(ShowFpsTest, WindowsKeepMaximumAndMinimum) {
  auto run_window = [](uint32_t start, int frames) {
    for (int i = 0; i < frames; ++i) {
      os::SetTickCount(start + static_cast<uint32_t>(i) * 2000 / frames);
      DirectDraw::ShowFps();
    }
  };
  run_window(0, 60);      // its first call samples the empty window before it; then 30 fps
  run_window(2000, 100);  // 50 fps
  run_window(4000, 40);   // 20 fps
  os::SetTickCount(6000);
  DirectDraw::ShowFps();
  EXPECT_FLOAT_EQ(FrameRate, 20.0f);
  EXPECT_FLOAT_EQ(FpsMaximum, 50.0f);
  EXPECT_FLOAT_EQ(FpsMinimum, 20.0f);
}

TEST_F(ShowFpsTest, FrameCountStopsAt999) {
  DirectDraw::ShowFps();
  for (int i = 0; i < 1500; ++i) DirectDraw::ShowFps();  // the clock stands still
  EXPECT_EQ(FpsFrames, 999);
  os::SetTickCount(2000);
  EXPECT_EQ(Shown(), LineDrawnAs("499.5 fps ( max 499.5 / min 99.9 )"));
}

TEST_F(ShowFpsTest, DeadlineComparesUnsignedAcrossTheWrap) {
  os::SetTickCount(0xFFFFFF00u);
  DirectDraw::ShowFps();
  EXPECT_EQ(FpsDeadline, 0xFFFFFF00u + 2000);  // wrapped to a small number
  os::SetTickCount(0xFFFFFF80u);
  DirectDraw::ShowFps();  // past the small deadline as an unsigned number: samples at once
  EXPECT_EQ(FpsFrames, 1);
}
