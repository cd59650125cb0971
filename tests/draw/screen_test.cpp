#include <gtest/gtest.h>

#include "app/application.h"
#include "draw/directdraw.h"
#include "platform/display/faults.h"
#include "scene/direct3d.h"
#include "tests/support/display_screen.h"

namespace {

using platform::display_faults::FailSurfaceCreation;
using Screen = DisplayScreenTest;

TEST_F(Screen, StartUpLeavesScreenPicturesEmptySlotsAndTheWholeClip) {
  ASSERT_EQ(StartScreen(), 1);
  EXPECT_TRUE(RecordedBoxTexts().empty());
  EXPECT_NE(PictureTable[0].surface, nullptr);
  EXPECT_NE(PictureTable[1].surface, nullptr);
  for (int n = 2; n < kPictureCount; ++n) ASSERT_EQ(PictureTable[n].surface, nullptr);
  EXPECT_EQ(ClipLeft, 0);
  EXPECT_EQ(ClipTop, 0);
  EXPECT_EQ(ClipRight, 640);
  EXPECT_EQ(ClipBottom, 480);
  EXPECT_EQ(AddOnDevice, 0);
  EXPECT_EQ(FrontSurface->Attached(platform::surface_caps::kBackBuffer), nullptr);  // one primary
  EXPECT_EQ(BackSurface->Attached(platform::surface_caps::kZBuffer), ZBufferSurface);
  uint32_t low, high;
  ASSERT_TRUE(Surface3D->GetColorKey(low, high));
  EXPECT_EQ(low, 0u);
  EXPECT_EQ(high, 0u);
}

TEST_F(Screen, RefusedSixteenBitModeShowsOneBoxAndStops) {
  platform::display_faults::RefuseDepth(16);
  EXPECT_EQ(StartScreen(), 0);
  EXPECT_EQ(RecordedBoxTexts(),
            std::vector<std::string>{"DirectDraw::Screen : 解像度が変更できません"});
  EXPECT_EQ(ColorDepth, 16);
  EXPECT_EQ(FrontSurface, nullptr);
}

TEST_F(Screen, ThirtyTwoBitsFallBackToTwentyFour) {
  DirectDraw::SetTrueColor();
  platform::display_faults::RefuseDepth(32);
  ASSERT_EQ(StartScreen(), 1);
  EXPECT_EQ(ColorDepth, 24);
  EXPECT_EQ(BackSurface->Format().bits_per_pixel, 24);
  EXPECT_TRUE(RecordedBoxTexts().empty());
}

struct MaskCase {
  platform::PixelFormat format;
  uint32_t red, green, blue;
  int32_t red_shift, green_shift, blue_shift;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << "green mask " << c.green; }

class ScreenMasks : public DisplayScreenTest, public testing::WithParamInterface<MaskCase> {};

TEST_P(ScreenMasks, MasksAndShiftsOfTheBackSurface) {
  const MaskCase c = GetParam();
  platform::display_faults::Use16BitFormat(c.format);
  ASSERT_EQ(StartScreen(), 1);
  EXPECT_EQ(RedMask, c.red);
  EXPECT_EQ(GreenMask, c.green);
  EXPECT_EQ(BlueMask, c.blue);
  EXPECT_EQ(RedShift, c.red_shift);
  EXPECT_EQ(GreenShift, c.green_shift);
  EXPECT_EQ(BlueShift, c.blue_shift);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ScreenMasks,
    testing::Values(MaskCase{platform::kFormat565, 0xF800, 0x07E0, 0x001F, 11, 5, 0},
                    MaskCase{platform::kFormat555, 0x7C00, 0x03E0, 0x001F, 10, 5, 0}),
    [](const auto& info) { return info.index == 0 ? "Rgb565" : "Rgb555"; });

TEST_F(Screen, SinTableKeepsItsTruncatedValues) {
  ASSERT_EQ(StartScreen(), 1);
  const std::pair<int, int32_t> expected[] = {{0, 0},   {30, 179},   {90, 360},   {150, 179},
                                              {180, 0}, {210, -180}, {270, -360}, {330, -180},
                                              {360, 0}, {390, 179},  {449, 359}};
  for (auto [i, value] : expected) EXPECT_EQ(SinTable[i], value) << "entry " << i;
}

TEST_F(Screen, AddOnDriverGivesAFlippingChainInFullScreenOnly) {
  platform::display_faults::AddSecondaryDriver();
  ASSERT_EQ(StartScreen(), 1);
  EXPECT_EQ(AddOnDevice, 1);
  EXPECT_EQ(FrontSurface->Attached(platform::surface_caps::kBackBuffer), BackSurface);
  EXPECT_EQ(CanStretch, 1);
  StopScreen();

  FullScreen = 0;
  ASSERT_EQ(StartScreen(), 1);
  EXPECT_EQ(AddOnDevice, 1);
  EXPECT_EQ(FrontSurface->Attached(platform::surface_caps::kBackBuffer), nullptr);
}

struct FailureCase {
  int nth_surface;  // which surface creation fails
  const char* message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << "surface " << c.nth_surface; }

class ScreenFailures : public DisplayScreenTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(ScreenFailures, EachFailedSurfaceShowsItsBox) {
  FailSurfaceCreation(GetParam().nth_surface);
  EXPECT_EQ(StartScreen(), 0);
  EXPECT_EQ(RecordedBoxTexts(),
            std::vector<std::string>{std::string("DirectDraw::Screen : ") + GetParam().message});
}

// Creation order: Front, Back, Buffer, Screen, 3D, Z Buffer.
INSTANTIATE_TEST_SUITE_P(Steps, ScreenFailures,
                         testing::Values(FailureCase{1, "スプライト(Front)が生成できません"},
                                         FailureCase{2, "スプライト(Back)が取得できません"},
                                         FailureCase{3, "スプライト(Buffer)が生成できません"},
                                         FailureCase{4, "スプライト(Screen)が生成できません"},
                                         FailureCase{5, "スプライト(3D)が生成できません"},
                                         FailureCase{6, "スプライト(Z Buffer)が生成できません"}),
                         [](const auto& info) {
                           return "Surface" + std::to_string(info.param.nth_surface);
                         });

TEST_F(Screen, NoDisplayAndNoFullScreenGiveTheirBoxes) {
  platform::display_faults::FailDisplayCreation();
  EXPECT_EQ(StartScreen(), 0);
  platform::display_faults::Reset();
  platform::display_faults::FailCooperativeLevel();
  EXPECT_EQ(StartScreen(), 0);
  EXPECT_EQ(RecordedBoxTexts(),
            (std::vector<std::string>{"DirectDraw::Screen : DirectDrawが使用できません",
                                      "DirectDraw::Screen : フルスクリーン化できません"}));
}

TEST_F(Screen, ReleaseFreesEverythingAndIsSafeBeforeSetUp) {
  DirectDraw::Release();  // nothing set up: nothing happens
  ASSERT_EQ(StartScreen(), 1);
  ASSERT_NE(DirectDraw::CreateObject(), 0);
  DirectDraw::Release();
  EXPECT_EQ(DirectDrawObject, nullptr);
  EXPECT_EQ(FrontSurface, nullptr);
  EXPECT_EQ(BackSurface, nullptr);
  for (const PictureSlot& slot : PictureTable) {
    ASSERT_EQ(slot.surface, nullptr);
    ASSERT_EQ(slot.name[0], '\0');
  }
}

TEST_F(Screen, ResetStateEndsOpenContextsAndLeavesTheLayerAsAtStart) {
  DirectDraw::ResetState();  // nothing set up: nothing happens
  ASSERT_EQ(StartScreen(), 1);
  Direct3D::Release();  // the layer above goes first, as in the engine's reset
  DirectDraw::SetKeyFromPixel();
  ASSERT_NE(DirectDraw::CreateObject(), 0);
  ASSERT_EQ(DirectDraw::StartWipe(1, 2, 10.0f, 0), 1);
  DirectDraw::StartFadeIn();
  DirectDraw::ShowFps();
  DirectDraw::BeginText(kGothicFont, 12, 0, 0, 0, 0);
  ASSERT_NE(TextContext, nullptr);
  DirectDraw::ResetState();
  EXPECT_EQ(DirectDrawObject, nullptr);
  EXPECT_EQ(BackSurface, nullptr);
  EXPECT_EQ(TextFont, nullptr);
  EXPECT_EQ(TextContext, nullptr);
  EXPECT_EQ(TextFontHandle, nullptr);
  for (const PictureSlot& slot : PictureTable) ASSERT_EQ(slot.name[0], '\0');
  EXPECT_EQ(KeyFromPixel, 0);
  EXPECT_EQ(WipeState, 0);
  EXPECT_EQ(FadeLevel, 0);
  EXPECT_EQ(FadeStep, 0);
  EXPECT_EQ(FpsFrames, 0);
  EXPECT_EQ(FpsDeadline, 0u);
  EXPECT_EQ(ClipRight, 0);
  ASSERT_EQ(StartScreen(), 1);  // a second start-up in the same process
  DirectDraw::BeginGdi();
  EXPECT_NE(GdiContext, nullptr);
  DirectDraw::ResetState();
  EXPECT_EQ(GdiContext, nullptr);
}

}  // namespace
