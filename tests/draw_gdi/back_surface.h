// A 640 x 480 5-6-5 Back surface on the headless display, with the text layer
// started, for the tests of the DirectDraw text and GDI operations.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "draw/screen.h"
#include "draw/text.h"
#include "platform/backend.h"
#include "platform/display/display.h"
#include "platform/os/clock.h"
#include "tests/support/windowed_display.h"

// 5-6-5 pixel value of a 0x00BBGGRR colour, worked out here independently of the code under test.
constexpr uint16_t Raw565(uint32_t bgr) {
  return static_cast<uint16_t>((bgr & 0xF8) << 8 | (bgr >> 8 & 0xFC) << 3 |
                               (bgr >> 16 & 0xF8) >> 3);
}

inline constexpr uint32_t kYellow = 0x00FFFF;
inline constexpr uint16_t kGrey =
    0x4208;  // the untouched background: red 8, green 16, blue 8 of 31/63/31

using PixelSet = std::set<std::pair<int, int>>;

class BackSurfaceTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::SelectBackend(platform::Backend::Headless);
    DirectDrawObject = OpenWindowedDisplay();
    ASSERT_NE(DirectDrawObject, nullptr);
    ASSERT_EQ(DirectDrawObject->CreateSurface({platform::surface_caps::kOffscreenPlain, 640, 480},
                                              &BackSurface),
              platform::kDisplayOk);
    Paint(kGrey);
    DirectDraw::InitText();
    os::SetTickCount(0);
  }
  void TearDown() override {
    DirectDraw::EndText();
    DirectDraw::ReleaseText();
    DirectDrawObject->Release();
    DirectDrawObject = nullptr;
    BackSurface = nullptr;
  }

 public:
  static void Paint(uint16_t raw) { BackSurface->Fill(nullptr, raw); }
  static uint16_t Raw(int x, int y) { return BackSurface->Pixels().Row16(y)[x]; }
  static int Red(uint16_t raw) { return raw >> 11; }
  static int Blue(uint16_t raw) { return raw & 31; }

  // Every pixel that is no longer the grey background.
  static PixelSet Changed() {
    PixelSet changed;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (Raw(x, y) != kGrey) changed.insert({x, y});
    return changed;
  }
  static PixelSet Area(int left, int top, int right, int bottom) {
    PixelSet area;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) area.insert({x, y});
    return area;
  }
  static platform::gdi::Rect Bounds(const PixelSet& pixels) {
    platform::gdi::Rect box{640, 480, 0, 0};
    for (auto [x, y] : pixels) {
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
    return box;
  }
};
