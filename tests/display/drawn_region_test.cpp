// What surfaces remember of what was drawn on them: the region itself, and
// surfaces drawing with it against surfaces drawing whole (the reference).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/drawn_region.h"
#include "platform/gdi/context.h"
#include "platform/gdi/shapes.h"
#include "tests/support/windowed_display.h"

namespace {

using namespace platform;

bool Covered(const DrawnRegion& region, int x, int y) {
  for (const Rect& r : region.Rects())
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

TEST(DrawnRegion, KeepsEveryPixelDrawnBeyondItsRectangleLimitAndOnlyInsideItsBounds) {
  DrawnRegion region({0, 0, 300, 200});
  std::mt19937 random(7);
  std::vector<Rect> drawn;
  for (size_t i = 0; i < 3 * DrawnRegion::kMaxRects; ++i) {
    const int x = int(random() % 320) - 10, y = int(random() % 220) - 10;
    drawn.push_back({x, y, x + 1 + int(random() % 6), y + 1 + int(random() % 6)});
    region.Add(drawn.back());
  }
  EXPECT_LE(region.Rects().size(), DrawnRegion::kMaxRects);
  for (const Rect& r : region.Rects()) EXPECT_TRUE(Contains(region.Bounds(), r));
  for (const Rect& d : drawn)
    for (int y = std::max(d.top, 0); y < std::min(d.bottom, 200); ++y)
      for (int x = std::max(d.left, 0); x < std::min(d.right, 300); ++x)
        ASSERT_TRUE(Covered(region, x, y)) << x << ", " << y;
}

TEST(DrawnRegion, DropsWhatWasOverwrittenAndIsWholeWithTrackingOff) {
  DrawnRegion region({0, 0, 100, 100});
  region.Add({10, 10, 20, 20});
  region.Add({50, 50, 60, 60});
  region.Add({-5, 95, 5, 105});  // cut to the bounds
  region.DropInside({0, 0, 40, 40});
  ASSERT_EQ(region.Rects().size(), 2u);
  EXPECT_EQ(region.Rects()[0].left, 50);
  EXPECT_EQ(region.Rects()[1].bottom, 100);
  SetRegionTracking(false);
  region.Add({1, 1, 2, 2});
  SetRegionTracking(true);
  ASSERT_EQ(region.Rects().size(), 1u);
  EXPECT_TRUE(Contains(region.Rects()[0], region.Bounds()));
}

TEST(DrawnRegion, DeviceContextTellsTheBoundsOfWhatItDrew) {
  Display* display = OpenWindowedDisplay();
  Surface* surface = nullptr;
  display->CreateSurface({surface_caps::kOffscreenPlain, 64, 48}, &surface);
  surface->Fill(nullptr, 0);
  gdi::Context* context = gdi::OpenSurfaceContext(*surface);
  gdi::DrawRectangle(context, {10, 5, 20, 25});
  gdi::CloseContext(context);
  ASSERT_EQ(surface->Content().drawn.Rects().size(), 1u);
  const Rect r = surface->Content().drawn.Rects()[0];
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 5);
  EXPECT_EQ(r.right, 20);
  EXPECT_EQ(r.bottom, 25);
  display->Release();
}

// The surfaces of a frame: a back buffer, what it is presented onto, a keyed
// picture and a rendered scene keyed with black, as the game uses them.
struct Screens {
  static constexpr int kWidth = 160, kHeight = 120;
  Display* display = OpenWindowedDisplay();
  Surface *back = Plain(), *front = Plain(), *picture = Plain(), *scene = Plain();
  std::vector<uint16_t*> memory;

  Surface* Plain() {
    Surface* s = nullptr;
    display->CreateSurface({surface_caps::kOffscreenPlain, kWidth, kHeight}, &s);
    return s;
  }
  explicit Screens(uint32_t seed) {
    for (Surface* s : {back, front, picture, scene}) {
      memory.push_back(s->Pixels().Row16(0));
      s->Fill(nullptr, 0);
    }
    std::mt19937 random(seed);
    PixelBuffer p = picture->Pixels();
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) p.Row16(y)[x] = random() % 3 == 0 ? 0 : uint16_t(random());
    picture->SetColorKey(0, 0);
    scene->SetColorKey(0, 0);
  }
  ~Screens() { display->Release(); }
};

Rect RandomRect(std::mt19937& random, int width, int height) {
  const int x = int(random() % width), y = int(random() % height);
  return {x, y, x + 1 + int(random() % (width - x)), y + 1 + int(random() % (height - y))};
}

// One step of a frame, the same on both sets of surfaces.
void Step(Screens& s, std::mt19937& random) {
  const int w = Screens::kWidth, h = Screens::kHeight;
  switch (random() % 8) {
    case 0:
      s.back->Fill(nullptr, random() % 4 == 0 ? 0x1234 : 0);
      break;
    case 1: {
      const Rect r = RandomRect(random, w, h);
      s.back->Fill(&r, random() % 2 ? 0 : 0xBEEF);
      break;
    }
    case 2: {  // a picture's part, keyed
      const Rect r = RandomRect(random, w, h);
      s.back->BltFast(int(random() % (w - r.Width() + 1)), int(random() % (h - r.Height() + 1)),
                      *s.picture, r, true);
      break;
    }
    case 3: {  // a rendered scene: cleared, a few things drawn
      s.scene->Fill(nullptr, 0);
      PixelBuffer pixels;
      s.scene->Lock(pixels);
      SurfaceContent content{0, DrawnRegion({0, 0, w, h})};
      for (int n = int(random() % 4); n > 0; --n) {
        const Rect r = RandomRect(random, w, h);
        for (int y = r.top; y < r.bottom; ++y)
          for (int x = r.left; x < r.right; ++x) pixels.Row16(y)[x] = uint16_t(random() | 1);
        content.drawn.Add(r);
      }
      s.scene->Unlock(&content);
      break;
    }
    case 4:
      s.back->BltFast(0, 0, *s.scene, {0, 0, w, h}, true);
      break;
    case 5:  // presenting
      s.front->BltFast(0, 0, *s.back, {0, 0, w, h}, false);
      break;
    case 6: {  // drawing through a device context
      const Rect r = RandomRect(random, w, h);
      s.back->TakeDc();
      PixelBuffer pixels = s.back->Pixels();
      for (int x = r.left; x < r.right; ++x) pixels.Row16(r.top)[x] = 0x0F0F;
      s.back->GiveBackDc(&r);
      break;
    }
    case 7: {  // a part of the front copied back opaque
      const Rect r = RandomRect(random, w, h);
      s.back->BltFast(int(random() % (w - r.Width() + 1)), int(random() % (h - r.Height() + 1)),
                      *s.front, r, false);
      break;
    }
  }
}

TEST(DrawnRegion, SurfacesDrawingWhatChangesMatchSurfacesDrawingWhole) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    Screens tracked(seed), whole(seed);
    std::mt19937 random_tracked(seed), random_whole(seed);
    for (int step = 0; step < 400; ++step) {
      Step(tracked, random_tracked);
      SetRegionTracking(false);
      Step(whole, random_whole);
      SetRegionTracking(true);
      for (size_t i = 0; i < tracked.memory.size(); ++i)
        ASSERT_TRUE(std::equal(tracked.memory[i],
                               tracked.memory[i] + Screens::kWidth * Screens::kHeight,
                               whole.memory[i]))
            << "seed " << seed << ", step " << step << ", surface " << i;
    }
  }
}

}  // namespace
