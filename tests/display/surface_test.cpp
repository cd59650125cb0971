#include <gtest/gtest.h>

#include "platform/display/display.h"
#include "platform/display/faults.h"
#include "platform/display/kept_frame.h"
#include "tests/support/windowed_display.h"

namespace {

using namespace platform;

class SurfaceTest : public testing::Test {
 protected:
  void SetUp() override {
    display = OpenWindowedDisplay();
    ASSERT_NE(display, nullptr);
  }
  void TearDown() override { display->Release(); }

  Surface* Plain(int w, int h) {
    Surface* s = nullptr;
    EXPECT_EQ(display->CreateSurface({surface_caps::kOffscreenPlain, w, h}, &s), kDisplayOk);
    return s;
  }
  static uint16_t At(Surface* s, int x, int y) { return s->Pixels().Row16(y)[x]; }
  static void Put(Surface* s, int x, int y, uint16_t v) { s->Pixels().Row16(y)[x] = v; }

  Display* display = nullptr;
};

TEST_F(SurfaceTest, BltFastRefusesRectanglesOutsideEitherSurface) {
  Surface* dst = Plain(8, 8);
  Surface* src = Plain(4, 4);
  EXPECT_EQ(dst->BltFast(4, 4, *src, {0, 0, 4, 4}, false), kDisplayOk);  // ends exactly at the edge
  EXPECT_EQ(dst->BltFast(5, 4, *src, {0, 0, 4, 4}, false), kRectOutside);
  EXPECT_EQ(dst->BltFast(-1, 0, *src, {0, 0, 4, 4}, false), kRectOutside);
  EXPECT_EQ(dst->BltFast(0, 0, *src, {0, 0, 5, 4}, false), kRectOutside);
  EXPECT_EQ(dst->BltFast(0, 0, *src, {-1, 0, 2, 2}, false), kRectOutside);
}

TEST_F(SurfaceTest, KeyedBltFastSkipsTheKeyRangeOpaqueCopiesAll) {
  Surface* dst = Plain(2, 1);
  Surface* src = Plain(2, 1);
  Put(src, 0, 0, 0x0010);
  Put(src, 1, 0, 0x1234);
  src->SetColorKey(0x0010, 0x0020);
  dst->Fill(nullptr, 0x7777);
  dst->BltFast(0, 0, *src, {0, 0, 2, 1}, true);
  EXPECT_EQ(At(dst, 0, 0), 0x7777);
  EXPECT_EQ(At(dst, 1, 0), 0x1234);
  dst->BltFast(0, 0, *src, {0, 0, 2, 1}, false);
  EXPECT_EQ(At(dst, 0, 0), 0x0010);
}

TEST_F(SurfaceTest, OverlappingCopyWithinOneSurfaceUsesTheOriginalPixels) {
  Surface* s = Plain(4, 1);
  for (int x = 0; x < 4; ++x) Put(s, x, 0, uint16_t(x + 1));
  EXPECT_EQ(s->BltFast(1, 0, *s, {0, 0, 3, 1}, false), kDisplayOk);
  EXPECT_EQ(At(s, 1, 0), 1);
  EXPECT_EQ(At(s, 2, 0), 2);
  EXPECT_EQ(At(s, 3, 0), 3);
}

TEST_F(SurfaceTest, DeviceContextMakesTheSurfaceBusy) {
  Surface* s = Plain(4, 4);
  Surface* other = Plain(4, 4);
  PixelBuffer view;
  ASSERT_TRUE(s->TakeDc());
  EXPECT_TRUE(s->DcOut());
  EXPECT_FALSE(s->TakeDc());
  EXPECT_EQ(s->Lock(view), kSurfaceBusy);
  EXPECT_EQ(s->Fill(nullptr, 0), kSurfaceBusy);
  EXPECT_EQ(other->BltFast(0, 0, *s, {0, 0, 4, 4}, false), kSurfaceBusy);
  s->GiveBackDc();
  EXPECT_EQ(s->Lock(view), kDisplayOk);
  EXPECT_EQ(view.pitch, 8);
  EXPECT_FALSE(s->TakeDc());  // locked
  s->Unlock();
}

TEST_F(SurfaceTest, StillDrawingLocksAnswerTheRetryCode) {
  Surface* s = Plain(4, 4);
  PixelBuffer view;
  display_faults::StillDrawingLocks(2);
  EXPECT_EQ(s->Lock(view), kStillDrawing);
  EXPECT_EQ(s->Lock(view), kStillDrawing);
  EXPECT_EQ(s->Lock(view), kDisplayOk);
}

TEST_F(SurfaceTest, LostSurfacesRefuseUntilRestoredAndComeBackCleared) {
  Surface* s = Plain(4, 4);
  Surface* src = Plain(4, 4);
  s->Fill(nullptr, 0x1234);
  display_faults::TakeDisplayAway(true);
  EXPECT_TRUE(s->IsLost());
  EXPECT_EQ(s->BltFast(0, 0, *src, {0, 0, 4, 4}, false), 0x887601C2u);
  EXPECT_EQ(s->Restore(), kSurfaceLost);  // still away
  display_faults::TakeDisplayAway(false);
  EXPECT_EQ(s->Restore(), kDisplayOk);
  EXPECT_FALSE(s->IsLost());
  EXPECT_EQ(At(s, 0, 0), 0);
  EXPECT_EQ(src->BltFast(0, 0, *s, {0, 0, 4, 4}, false), kSurfaceLost);  // src was not restored
}

TEST_F(SurfaceTest, FillCutsTheValueToTheDepthAndTheRectangleToTheSurface) {
  Surface* s = Plain(4, 4);
  Rect r{-5, 2, 2, 99};
  EXPECT_EQ(s->Fill(&r, 0xFFFFFF), kDisplayOk);
  EXPECT_EQ(At(s, 0, 2), 0xFFFF);
  EXPECT_EQ(At(s, 1, 3), 0xFFFF);
  EXPECT_EQ(At(s, 2, 2), 0);
  EXPECT_EQ(At(s, 0, 1), 0);
}

TEST_F(SurfaceTest, WindowedPrimaryShowsTheRectangleCopiedOntoIt) {
  Surface* front = nullptr;
  ASSERT_EQ(display->CreateSurface({surface_caps::kPrimary}, &front), kDisplayOk);
  Surface* back = Plain(4, 2);
  back->Fill(nullptr, 0xF800);  // red in 5-6-5
  ASSERT_EQ(front->BltFast(100, 50, *back, {0, 0, 4, 2}, false), kDisplayOk);
  EXPECT_EQ(front->BltFast(-300, 5000, *back, {0, 0, 4, 2}, false), kDisplayOk);  // another monitor
  DecodedBitmap frame;
  ASSERT_TRUE(CapturePresentedFrame(frame));
  EXPECT_EQ(frame.width, 4);
  EXPECT_EQ(frame.height, 2);
  EXPECT_EQ(frame.pixels[0], 0xFF0000u);
}

// The presented picture stays what was shown while the primary is written
// through a lock or a device context, lost and restored, or freed.
TEST_F(SurfaceTest, CaptureKeepsThePresentedPictureWhateverTouchesThePrimaryLater) {
  Surface* front = nullptr;
  ASSERT_EQ(display->CreateSurface({surface_caps::kPrimary}, &front), kDisplayOk);
  Surface* back = Plain(4, 2);
  back->Fill(nullptr, 0xF800);  // red in 5-6-5
  ASSERT_EQ(front->BltFast(0, 0, *back, {0, 0, 4, 2}, false), kDisplayOk);
  auto first_pixel = [] {
    DecodedBitmap frame;
    EXPECT_TRUE(CapturePresentedFrame(frame));
    return frame.pixels.empty() ? 0u : frame.pixels[0];
  };
  PixelBuffer locked;
  ASSERT_EQ(front->Lock(locked), kDisplayOk);
  locked.Row16(0)[0] = 0x001F;  // blue, not shown until the unlock
  EXPECT_EQ(first_pixel(), 0xFF0000u);
  front->Unlock();
  EXPECT_EQ(first_pixel(), 0x0000FFu);
  ASSERT_TRUE(front->TakeDc());
  front->Pixels().Row16(0)[0] = 0x07E0;
  EXPECT_EQ(first_pixel(), 0x0000FFu);
  front->GiveBackDc();
  EXPECT_EQ(first_pixel(), 0x00FF00u);
  front->Release();
  EXPECT_EQ(first_pixel(), 0x00FF00u);
}

class FullScreenTest : public SurfaceTest {
 protected:
  void SetUp() override {
    SurfaceTest::SetUp();
    display->SetCooperativeLevel(nullptr, 0x13);
  }
};

TEST_F(FullScreenTest, ModesFollowTheDepthAndRefusalsOnDemand) {
  display_faults::RefuseDepth(32);
  EXPECT_EQ(display->SetDisplayMode(640, 480, 32), kModeRefused);
  EXPECT_EQ(display->SetDisplayMode(640, 480, 24), kDisplayOk);
  EXPECT_EQ(display->SurfaceFormat().bits_per_pixel, 24);
  display_faults::Use16BitFormat(kFormat555);
  EXPECT_EQ(display->SetDisplayMode(640, 480, 16), kDisplayOk);
  Surface* s = Plain(2, 2);
  EXPECT_EQ(s->Format().green_mask, 0x03E0u);
}

TEST_F(FullScreenTest, FlippingPrimaryShowsItsBackBuffer) {
  ASSERT_EQ(display->SetDisplayMode(640, 480, 16), kDisplayOk);
  Surface* front = nullptr;
  ASSERT_EQ(display->CreateSurface({0x2218, 0, 0, 1}, &front), kDisplayOk);
  Surface* back = front->Attached(surface_caps::kBackBuffer);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Width(), 640);
  back->Fill(nullptr, 0x001F);
  ASSERT_EQ(front->Flip(), kDisplayOk);
  DecodedBitmap frame;
  ASSERT_TRUE(CapturePresentedFrame(frame));
  EXPECT_EQ(frame.width, 640);
  EXPECT_EQ(frame.pixels[640 * 480 - 1], 0x0000FFu);
  EXPECT_EQ(At(back, 0, 0), 0);  // the old front is the new back buffer
}

TEST(DisplayReset, ReleasesEveryDisplayAndForgetsFaultsTrackingAndTheKeptFrame) {
  Display* full = OpenWindowedDisplay();
  ASSERT_NE(full, nullptr);
  full->SetCooperativeLevel(nullptr, 0x13);
  ASSERT_EQ(full->SetDisplayMode(640, 480, 16), kDisplayOk);
  Surface* front = nullptr;
  ASSERT_EQ(full->CreateSurface({0x2218, 0, 0, 1}, &front), kDisplayOk);
  ASSERT_EQ(front->Flip(), kDisplayOk);
  ASSERT_NE(OpenWindowedDisplay(), nullptr);  // a second one, left to the reset
  display_faults::FailDisplayCreation();
  SetRegionTracking(false);
  ResetDisplayState();
  DecodedBitmap frame;
  EXPECT_FALSE(CapturePresentedFrame(frame));
  EXPECT_TRUE(RegionTracking());
  EXPECT_NE(Display::Create(nullptr), nullptr);
  ResetDisplayState();  // and that one goes the same way
}

TEST(Drivers, SecondaryDriverOnlyWhenOffered) {
  int count = 0;
  auto counter = [](const DriverId* id, const char*, const char*, void* context) {
    ++*static_cast<int*>(context);
    return id == nullptr ? 1 : 0;
  };
  EnumerateDrivers(counter, &count);
  EXPECT_EQ(count, 1);
  display_faults::AddSecondaryDriver();
  EnumerateDrivers(counter, &count);
  EXPECT_EQ(count, 3);
  const DriverId id{1};
  Display* secondary = Display::Create(&id);
  ASSERT_NE(secondary, nullptr);
  DisplayCaps hardware;
  secondary->GetCaps(&hardware, nullptr);
  EXPECT_TRUE(hardware.caps & display_caps::k3d);
  EXPECT_TRUE(hardware.surface_caps & surface_caps::kTexture);
  secondary->Release();
}

}  // namespace
