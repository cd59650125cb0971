#include <gtest/gtest.h>

#include "platform/display/display.h"
#include "platform/gdi/context.h"
#include "platform/gdi/shapes.h"
#include "tests/support/windowed_display.h"

using namespace platform;

class SurfaceContext : public testing::Test {
 protected:
  void SetUp() override {
    display = OpenWindowedDisplay();
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->CreateSurface({surface_caps::kOffscreenPlain, 16, 8}, &surface), kDisplayOk);
    ASSERT_EQ(display->CreateSurface({surface_caps::kOffscreenPlain, 16, 8}, &other), kDisplayOk);
  }
  void TearDown() override { display->Release(); }

  Display* display = nullptr;
  Surface* surface = nullptr;
  Surface* other = nullptr;
};

TEST_F(SurfaceContext, SurfaceIsBusyUntilTheContextIsClosed) {
  gdi::Context* context = gdi::OpenSurfaceContext(*surface);
  ASSERT_NE(context, nullptr);
  PixelBuffer locked;
  EXPECT_EQ(surface->Lock(locked), kSurfaceBusy);
  EXPECT_EQ(surface->BltFast(0, 0, *other, {0, 0, 4, 4}, false), kSurfaceBusy);
  EXPECT_EQ(other->BltFast(0, 0, *surface, {0, 0, 4, 4}, false), kSurfaceBusy);
  EXPECT_EQ(gdi::OpenSurfaceContext(*surface), nullptr);  // one context at a time

  gdi::SetPixel(context, 3, 2, 0x0000FF);
  gdi::CloseContext(context);
  ASSERT_EQ(surface->Lock(locked), kDisplayOk);
  EXPECT_EQ(locked.Row16(2)[3], 0xF800);                  // drawn into the surface's own memory
  EXPECT_EQ(gdi::OpenSurfaceContext(*surface), nullptr);  // and a lock keeps contexts out
  surface->Unlock();
}
