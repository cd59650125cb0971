// The rendered scene as the game sees it: pixels of the 3D surface after
// Direct3D::Render, and the keyed copy over the 2D picture.
#include <cmath>

#include "draw/blit.h"
#include "draw/picture.h"
#include "draw/screen.h"
#include "platform/rm/raster.h"
#include "tests/scene/scene_fixture.h"

namespace {

constexpr uint16_t kRed = 0xF800, kBlue = 0x001F;

// Under the full ambient light alone, every face shows its colour exactly;
// light 1 of the start-up would add its highlights (shown on its own below).
class RenderTest : public SceneTest {
 protected:
  void StartScene() override {
    SceneTest::StartScene();
    Direct3D::HideLight(1);
  }
  static uint16_t At(int x, int y) { return Surface3D->Pixels().Row16(y)[x]; }
  // Left, top, right, bottom (exclusive) of the pixels that are not black.
  static std::vector<int> Extent() {
    int l = 640, t = 480, r = -1, b = -1;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (At(x, y))
          l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
    return {l, t, r + 1, b + 1};
  }
};

TEST_F(RenderTest, UnitCubeAtFiveCoversTheRectangleOfFieldHalfInItsColour) {
  ModelNo cube = Direct3D::LoadObject("cube.x", 0, nullptr);
  Direct3D::SetPosition(cube, 0, 0, -5);
  Direct3D::Render();
  const float half = 0.5f / 4.5f * 480;  // the front face, 4.5 units from the camera
  std::vector<int> e = Extent();
  EXPECT_NEAR(e[0], 320 - half, 1);
  EXPECT_NEAR(e[1], 240 - half, 1);
  EXPECT_NEAR(e[2], 320 + half, 1);
  EXPECT_NEAR(e[3], 240 + half, 1);
  EXPECT_EQ(At(320, 240), kRed);  // full ambient light: the material colour
  EXPECT_EQ(At(320 + 50, 240 - 50), kRed);
  EXPECT_EQ(Direct3D::GetPolygons(), 2u);
}

// The start-up's light 1 shines from below: on top of the full ambient light
// its highlight whitens the front face of a red cube by (N.H)^5, H halfway
// between the directions to the light and to the eye.
TEST_F(RenderTest, LightOneAddsItsHighlightToTheFullAmbientLight) {
  Direct3D::ShowLight(1);
  Direct3D::SetFlat();  // one colour per face, lit at its centre
  ModelNo cube = Direct3D::LoadObject("cube.x", 0, nullptr);
  Direct3D::SetPosition(cube, 0, 0, -5);
  Direct3D::Render();
  const rm::Vector centre{0, 0, 4.5f}, normal{0, 0, -1};
  const rm::Vector to_light = rm::Normalize(rm::Vector{0, -100, 0} - rm::Vector{0, 0, 5});
  const rm::Vector halfway = rm::Normalize(to_light + rm::Normalize(centre * -1.0f));
  const float highlight = std::pow(rm::Dot(normal, halfway), 5.0f);
  EXPECT_NEAR(highlight, 0.2f, 0.01f);
  EXPECT_EQ(At(320, 240),
            platform::PackColor(platform::kFormat565, rm::RgbOf(1, highlight, highlight)));
  Direct3D::HideLight(1);
  Direct3D::Render();
  EXPECT_EQ(At(320, 240), kRed);
}

TEST_F(RenderTest, HiddenModelIsNotDrawnAndComesBackWhereItWas) {
  ModelNo cube = Direct3D::LoadObject("cube.x", 0, nullptr);
  Direct3D::SetPosition(cube, 1, 0, -5);
  Direct3D::Render();
  std::vector<int> shown = Extent();
  Direct3D::HideModel(cube);
  Direct3D::Render();
  EXPECT_EQ(Extent()[2], 0);  // nothing but black
  Direct3D::ShowModel(cube);
  Direct3D::Render();
  EXPECT_EQ(Extent(), shown);
}

TEST_F(RenderTest, NearerModelHidesTheFartherInEitherOrder) {
  for (bool near_first : {true, false}) {
    Direct3D::SetColor(0, 0, 1);
    ModelNo blue = Direct3D::LoadObject("cube.x", 0, nullptr);
    ModelNo red = Direct3D::LoadObject("cube.x", 0, nullptr);
    ModelNo near = near_first ? blue : red, far = near_first ? red : blue;
    Direct3D::SetPosition(near, 0, 0, -4);
    Direct3D::SetPosition(far, 0.5f, 0, -6);
    Direct3D::Render();
    EXPECT_EQ(At(320, 240), near == red ? kRed : kBlue) << near_first;
    EXPECT_EQ(At(320 + 85, 240), far == red ? kRed : kBlue) << near_first;  // the far one beside it
    Direct3D::ReleaseObject(&blue);
    Direct3D::ReleaseObject(&red);
  }
}

TEST_F(RenderTest, WireframeDrawsOnlyTheEdges) {
  Direct3D::SetWireframe();
  ModelNo cube = Direct3D::LoadObject("cube.x", 0, nullptr);
  Direct3D::SetPosition(cube, 0, 0, -5);
  Direct3D::Render();
  std::vector<int> e = Extent();
  EXPECT_NEAR(e[0], 320 - 53.3f, 1.5f);
  EXPECT_EQ(At(320, 240), 0);
  EXPECT_EQ(At(e[0], 240), kRed);
  EXPECT_EQ(At(e[2] - 1, 260), kRed);
}

// checker.bmp: 4 x 4 texels, red and blue squares of 2 x 2, red at the top left.
// Both wraps put the picture's top rows at the model's bottom (v grows upward).
TEST_F(RenderTest, FlatWrapSpansTheSquare) {
  TextureNo checker = Direct3D::LoadTexture("checker.bmp");
  Direct3D::SetTexture(checker, 1, 0, 1, 1);
  ModelNo square = Direct3D::LoadObject("square.x", 0, nullptr);
  Direct3D::SetPosition(square, 0, 0, -4);  // two units wide at four: 200..440 across
  Direct3D::Render();
  EXPECT_EQ(At(260, 300), kRed);   // lower left: texels (0..1, 0..1)
  EXPECT_EQ(At(380, 300), kBlue);  // lower right
  EXPECT_EQ(At(260, 180), kBlue);  // upper left
  EXPECT_EQ(At(380, 180), kRed);
  EXPECT_EQ(At(205, 300), kRed);  // the picture ends at the square's edges
  EXPECT_EQ(At(195, 300), 0);
}

TEST_F(RenderTest, FlatWrapRepeats) {
  TextureNo checker = Direct3D::LoadTexture("checker.bmp");
  Direct3D::SetTexture(checker, 0, 0, 2, 1);  // twice across, affine
  ModelNo square = Direct3D::LoadObject("square.x", 0, nullptr);
  Direct3D::SetPosition(square, 0, 0, -4);
  Direct3D::Render();
  // Each copy is 120 pixels wide: red, blue, red, blue along the bottom.
  EXPECT_EQ(At(230, 300), kRed);
  EXPECT_EQ(At(290, 300), kBlue);
  EXPECT_EQ(At(350, 300), kRed);
  EXPECT_EQ(At(410, 300), kBlue);
}

TEST_F(RenderTest, CylinderWrapGoesAroundTheCube) {
  TextureNo checker = Direct3D::LoadTexture("checker.bmp");
  Direct3D::SetTexture(checker, 1, 1, 1, 1);
  Direct3D::SetColor(1, 1, 1);
  ModelNo cube = Direct3D::LoadObject("cube.x", 0, nullptr);
  Direct3D::SetPosition(cube, 0, 0, -5);
  Direct3D::Render();
  // The face toward the camera spans u 0.375 .. 0.625: texel columns 1 and 2.
  EXPECT_EQ(At(295, 265), kRed);
  EXPECT_EQ(At(345, 265), kBlue);
  EXPECT_EQ(At(295, 215), kBlue);
  EXPECT_EQ(At(345, 215), kRed);
  // A quarter turn brings the face that spans u 0.125 .. 0.375 round: columns 0 and 1.
  Direct3D::RotateY(cube, -90);
  Direct3D::Render();
  EXPECT_EQ(At(295, 265), kRed);
  EXPECT_EQ(At(345, 265), kRed);
}

TEST_F(RenderTest, BlackBackgroundLetsThePictureShowThroughTheKeyedCopy) {
  ModelNo cube = Direct3D::LoadObject("cube.x", 0, nullptr);
  Direct3D::SetPosition(cube, 0, 0, -5);
  Direct3D::Render();
  EXPECT_EQ(At(10, 10), 0);
  BackSurface->Fill(nullptr, 0x07E0);  // a green 2D background
  DirectDraw::Blit3D(0, 0, 0, 0, 640, 480);
  const platform::PixelBuffer back = BackSurface->Pixels();
  EXPECT_EQ(back.Row16(10)[10], 0x07E0);
  EXPECT_EQ(back.Row16(240)[320], kRed);
}

TEST_F(RenderTest, TwoCamerasDrawIntoTheirOwnRectangles) {
  ModelNo cube = Direct3D::LoadObject("cube.x", 0, nullptr);
  Direct3D::SetPosition(cube, 0, 0, -5);
  Direct3D::SetCameraView(1, 0, 0, 320, 480, 1);
  Direct3D::CreateCamera(2, 320, 0, 640, 480);
  Direct3D::SetCameraPosition(2, 0, 0, -10);  // behind the cube, looking away from it
  Direct3D::Render();
  EXPECT_EQ(At(160, 240), kRed);  // camera 1's half, centred on its own rectangle
  EXPECT_EQ(At(480, 240), 0);
  Direct3D::HideCamera(1, 1);
  Direct3D::Render();
  EXPECT_EQ(At(160, 240), 0);  // cleared, and no longer drawn
}

}  // namespace

namespace {

class CounterTest : public RenderTest {};

TEST_F(CounterTest, ShowAndGetKeepTheirOwnPreviousCounts) {
  ModelNo cube = Direct3D::LoadObject("cube.x", 0, nullptr);
  Direct3D::SetPosition(cube, 0, 0, -5);
  Direct3D::Render();
  Direct3D::ShowPolygons();
  EXPECT_EQ(Direct3D::TrianglesAtShow, 2u);
  EXPECT_EQ(Direct3D::GetPolygons(), 2u);  // the full count since its own previous call
  Direct3D::Render();
  Direct3D::Render();
  EXPECT_EQ(Direct3D::GetPolygons(), 4u);
  Direct3D::ShowPolygons();
  EXPECT_EQ(Direct3D::TrianglesAtShow, 6u);
  // The line sits at (0, 15) on the Back surface, white on navy.
  const platform::PixelBuffer back = BackSurface->Pixels();
  int navy = 0;
  for (int y = 15; y < 27; ++y)
    for (int x = 0; x < 40; ++x) navy += back.Row16(y)[x] == 0x0010;
  EXPECT_GT(navy, 100);
  EXPECT_EQ(back.Row16(40)[5], 0);
}

}  // namespace

namespace {

class MaterialTest : public RenderTest {};

TEST_F(MaterialTest, FrameMaterialModelsTakeTheirFramesColourAndTexture) {
  Direct3D::SetFrameMaterial();
  ModelNo handles[2];
  Direct3D::LoadObject("cube.x", 2, handles);
  Direct3D::SetPosition(handles[0], -1, 0, -5);
  Direct3D::SetPosition(handles[1], 1, 0, -5);
  Direct3D::SetModelColor(handles[0], 0, 0, 1);
  Direct3D::SetModelShade(handles[1], 0.5f);
  Direct3D::Render();
  const int left = 320 - 107, right = 320 + 107;  // one unit at 4.5
  EXPECT_EQ(At(left, 240), kBlue);
  EXPECT_EQ(At(right, 240), 0x8410);  // half grey: 16, 32, 16
  TextureNo checker = Direct3D::LoadTexture("checker.bmp");
  Direct3D::SetModelTexture(handles[0], checker);  // white under the texture; no wrap was made
  Direct3D::Render();
  uint16_t textured = At(left, 240);
  EXPECT_TRUE(textured == kRed || textured == kBlue) << textured;
  Direct3D::ClearModelTexture(handles[0]);
  Direct3D::Render();
  EXPECT_EQ(At(left, 240), 0xFFFF);
  Direct3D::ReleaseTexture(&checker);
}

TEST_F(MaterialTest, ShadowFallsOnTheGroundAwayFromTheLight) {
  Direct3D::SetBackground(1, 1, 1);
  Direct3D::CreateLight(2, 1.0f, 9);  // from the upper right of the screen
  Direct3D::SetShadow(2);
  ModelNo cube = Direct3D::LoadObject("cube.x", 0, nullptr);
  Direct3D::SetPosition(cube, 0, -2, -5);  // two units above the ground plane
  ModelNo ground_point = Direct3D::CreateObject();
  Direct3D::SetPosition(ground_point, 0, 0, -5);
  Direct3D::SetCameraPosition(1, 0, -8, -5);  // straight above, looking down
  Direct3D::LookAt(ground_point);
  Direct3D::Render();
  EXPECT_EQ(At(30, 30), 0xFFFF);           // the white background
  EXPECT_EQ(At(320, 240) & 0xF800, kRed);  // the cube's top, with light 2's highlight
  // The shadow lies about 2 units toward -x on the ground, 8 units below the camera.
  EXPECT_EQ(At(320 - 122, 234), 0);
  EXPECT_EQ(At(320 + 122, 234), 0xFFFF);
}

}  // namespace
