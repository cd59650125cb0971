// Cameras and lights: numbers and codes, placement, following, projection and picking.
#include "platform/rm/light.h"
#include "tests/scene/scene_fixture.h"

namespace {

class CameraTest : public SceneTest {
 protected:
  rm::Frame* Camera() { return Direct3D::Cameras[1].frame; }
  rm::Vector CameraForward() {
    rm::Vector direction, up;
    Camera()->GetOrientation(Direct3D::SceneRoot, direction, up);
    return direction;
  }
};

TEST_F(CameraTest, LightNumbersAndCodesAreChecked) {
  EXPECT_EQ(Direct3D::CreateLight(4, 1.0f, 2), 0);
  EXPECT_EQ(Direct3D::CreateLight(0, 1.0f, 2), 0);
  EXPECT_EQ(Direct3D::CreateLight(2, 1.0f, 10), 0);
  EXPECT_EQ(Direct3D::Lights[2].frame, nullptr);
  EXPECT_EQ(Boxes(),
            (std::vector<std::string>{Utf8(u8"Direct3D::CreateLight : ライトNoが範囲外です"),
                                      Utf8(u8"Direct3D::CreateLight : ライトNoが範囲外です"),
                                      Utf8(u8"Direct3D::CreateLight : ライト方向が異常です")}));
}

TEST_F(CameraTest, LightCodesZeroAndFive) {
  ASSERT_EQ(Direct3D::CreateLight(2, 0.5f, 0), 1);
  EXPECT_EQ(Direct3D::Lights[2].light->Kind(), rm::LightKind::Point);
  EXPECT_VECTOR_NEAR(ScenePosition(Direct3D::Lights[2].frame), 0, 0, 0);
  ASSERT_EQ(Direct3D::CreateLight(3, 0.5f, 5), 1);
  EXPECT_EQ(Direct3D::Lights[3].light->Kind(), rm::LightKind::ParallelPoint);
  EXPECT_VECTOR_NEAR(ScenePosition(Direct3D::Lights[3].frame), 0, 0, -100);  // behind the camera
  EXPECT_VECTOR_NEAR(ScenePosition(Direct3D::Lights[1].frame), 0, -100,
                     0);  // light 1 of the start-up: below
}

TEST_F(CameraTest, RecreatedLightLeavesTheOldOneInTheScene) {
  size_t before = Direct3D::SceneRoot->Children().size();
  Direct3D::CreateLight(1, 1.0f, 8);
  EXPECT_EQ(Direct3D::SceneRoot->Children().size(), before + 1);
}

TEST_F(CameraTest, MoveLightTurnsBackBeyondTheBounds) {
  Direct3D::SetLightPosition(1, 90, 0, 0);
  Direct3D::SetLightMotion(1, 30, 0, 0);
  Direct3D::MoveLight(1);
  EXPECT_FLOAT_EQ(Direct3D::Lights[1].x, 120);
  EXPECT_FLOAT_EQ(Direct3D::Lights[1].vx, -30);
  Direct3D::MoveLight(1);
  EXPECT_FLOAT_EQ(Direct3D::Lights[1].x, 90);
  EXPECT_VECTOR_NEAR(ScenePosition(Direct3D::Lights[1].frame), 90, 0, 0);
}

TEST_F(CameraTest, HiddenLightLeavesTheSceneAndLightToModelMovesIt) {
  Direct3D::HideLight(1);
  EXPECT_EQ(Direct3D::Lights[1].frame->Parent(), nullptr);
  Direct3D::ShowLight(1);
  EXPECT_EQ(Direct3D::Lights[1].frame->Parent(), Direct3D::SceneRoot);
  ModelNo model = Direct3D::CreateObject();
  Direct3D::SetPosition(model, 1, 2, 3);
  Direct3D::LightToModel(model, 1);
  EXPECT_VECTOR_NEAR(ScenePosition(Direct3D::Lights[1].frame), 1, -2, -3);
  EXPECT_FLOAT_EQ(Direct3D::Lights[1].y, 100);  // the stored position stays
}

TEST_F(CameraTest, CameraNumbersAreChecked) {
  EXPECT_EQ(Direct3D::CreateCamera(5, 0, 0, 10, 10), 0);
  EXPECT_EQ(Direct3D::CreateCamera(0, 0, 0, 10, 10), 0);
  EXPECT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[0], Utf8(u8"Direct3D::CreateCamera : カメラNoが範囲外です"));
  EXPECT_EQ(Direct3D::Cameras[1].in_use, 1);
  EXPECT_EQ(Direct3D::Cameras[2].in_use, 0);
}

TEST_F(CameraTest, AxisPlacementZeroesTheOtherCoordinates) {
  Direct3D::SetCameraPosition(1, 1, 2, 3);
  Direct3D::SetCameraY(1, 5);
  EXPECT_VECTOR_NEAR(Camera()->GetPosition(Direct3D::SceneRoot), 0, -5, 0);
  Direct3D::SetCameraZ(1, 4);
  EXPECT_VECTOR_NEAR(Camera()->GetPosition(Direct3D::SceneRoot), 0, 0, -4);
}

TEST_F(CameraTest, RateTurnsAboutTheCombinedAxis) {
  FrameSeconds = 0.5f;
  Direct3D::RotateCamera(1, 1.0f, 0, 0);
  rm::Vector f = CameraForward();
  EXPECT_NEAR(f.x, std::sin(0.5f), 1e-5);
  EXPECT_NEAR(f.z, std::cos(0.5f), 1e-5);
  Direct3D::CreateCamera(1, 0, 0, 640, 480);
  Direct3D::RotateCamera(1, 1.0f, 1.0f, 0);  // 2 x 0.5 radians about (1, 1, 0)
  rm::Vector expected = rm::TransformVector({0, 0, 1}, rm::Rotation({1, 1, 0}, 1.0f));
  EXPECT_VECTOR_NEAR(CameraForward(), expected.x, expected.y, expected.z);
  Direct3D::RotateCamera(1, 0, 0, 0);
  Direct3D::RotateCameraAxis(1, 0, 0, 0, 90);
  EXPECT_VECTOR_NEAR(CameraForward(), expected.x, expected.y, expected.z);
}

TEST_F(CameraTest, FollowSitsBehindARolledModel) {
  ModelNo ship = Direct3D::CreateObject();
  Direct3D::SetPosition(ship, 1, 0, -2);
  Direct3D::RotateZ(ship, 30);
  Direct3D::Follow(ship, 0, 0, 2.0f);
  EXPECT_VECTOR_NEAR(Camera()->GetPosition(Direct3D::SceneRoot), 1, 0, 0);
  rm::Vector direction, up, ship_direction, ship_up;
  Camera()->GetOrientation(Direct3D::SceneRoot, direction, up);
  ship->GetOrientation(Direct3D::SceneRoot, ship_direction, ship_up);
  EXPECT_VECTOR_NEAR(up, ship_up.x, ship_up.y, ship_up.z);  // rolled with the ship
  EXPECT_VECTOR_NEAR(direction, 0, 0, 1);
  // The offset is in the ship's own axes.
  Direct3D::Follow(ship, 0, 1, 2.0f);
  EXPECT_VECTOR_NEAR(Camera()->GetPosition(Direct3D::SceneRoot), 1 + ship_up.x, ship_up.y, 0);
}

TEST_F(CameraTest, OrbitTurnsAroundTheTarget) {
  ModelNo target = Direct3D::CreateObject();
  Direct3D::SetPosition(target, 0, 0, -5);
  Direct3D::Orbit(target, 90, 0, 3);
  EXPECT_VECTOR_NEAR(Camera()->GetPosition(Direct3D::SceneRoot), -3, 0, 5);
  EXPECT_VECTOR_NEAR(CameraForward(), 1, 0, 0);
}

TEST_F(CameraTest, LookAtAimsTheCurrentCameraWithoutRoll) {
  ModelNo target = Direct3D::CreateObject();
  Direct3D::SetPosition(target, 3, 0, -3);
  Direct3D::LookAt(target);
  float s = std::sqrt(0.5f);
  EXPECT_VECTOR_NEAR(CameraForward(), s, 0, s);
  int32_t x, y;
  float depth;
  Direct3D::GetScreenPosition(target, 1, &x, &y, &depth);
  EXPECT_EQ(x, 320);
  EXPECT_EQ(y, 240);
}

TEST_F(CameraTest, ScreenPositionFollowsTheFieldAndFailsBehindTheCamera) {
  ModelNo model = Direct3D::CreateObject();
  Direct3D::SetPosition(model, 1, 0.5f, -4);  // 480 pixels per unit at distance 1
  int32_t x, y;
  float depth;
  Direct3D::GetScreenPosition(model, 1, &x, &y, &depth);
  EXPECT_EQ(x, 320 + 120);
  EXPECT_EQ(y, 240 + 60);  // game y runs down the screen
  EXPECT_GT(depth, 0);
  Direct3D::SetPosition(model, 0, 0, 3);  // behind the camera
  Direct3D::GetScreenPosition(model, 1, &x, &y, &depth);
  EXPECT_EQ(x, -9999);
  EXPECT_EQ(y, -9999);
  EXPECT_EQ(depth, -9999.0f);
  Direct3D::SetPosition(model, 0, 0, -2500);  // beyond the back plane at 2000
  Direct3D::GetScreenPosition(model, 1, &x, &y, &depth);
  EXPECT_EQ(x, -9999);
}

TEST_F(CameraTest, PickFindsTheModelAParentHolds) {
  ModelNo near_parent = Direct3D::CreateObject();
  ModelNo far_parent = Direct3D::CreateObject();
  Direct3D::SetParent(near_parent);
  ModelNo near_cube = Direct3D::LoadObject("cube.x", 0, nullptr);
  Direct3D::SetParent(far_parent);
  ModelNo far_cube = Direct3D::LoadObject("cube.x", 0, nullptr);
  Direct3D::SetPosition(near_cube, 0, 0, -4);
  Direct3D::SetPosition(far_cube, 0, 0, -8);
  EXPECT_EQ(Direct3D::Pick(320, 240, 1, far_parent, near_parent), 2);  // nearest first
  EXPECT_EQ(Direct3D::Pick(320, 240, 1, far_parent, nullptr), 1);  // the far cube is under it too
  EXPECT_EQ(Direct3D::Pick(320, 240, 1, near_parent, nullptr), 1);
  EXPECT_EQ(Direct3D::Pick(5, 5, 1, near_parent, far_parent), 0);
  // A model carrying the mesh itself is no parent of any frame on the path.
  EXPECT_EQ(Direct3D::Pick(320, 240, 1, near_cube, nullptr), 0);
}

TEST_F(CameraTest, HiddenCameraKeepsItsRectangleAndStaysInUse) {
  Direct3D::CreateCamera(2, 0, 0, 320, 240);
  Direct3D::HideCamera(2, 0);
  EXPECT_EQ(Direct3D::Cameras[2].in_use, 1);
  EXPECT_EQ(Direct3D::Cameras[2].viewport->Width(), 0);
  Direct3D::ShowCamera(2);
  EXPECT_EQ(Direct3D::Cameras[2].viewport->Width(), 320);
  Direct3D::SetCameraView(2, 10, 20, 110, 70, 0);
  EXPECT_EQ(Direct3D::Cameras[2].viewport->X(), 10);
  EXPECT_EQ(Direct3D::Cameras[2].viewport->Height(), 50);
}

TEST_F(CameraTest, ReorderSwapsTheDrawingOrder) {
  Direct3D::CreateCamera(2, 0, 0, 320, 240);
  const auto& order = Direct3D::RenderDevice->Viewports();
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], Direct3D::Cameras[1].viewport);
  Direct3D::ReorderCameras(1, 2);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], Direct3D::Cameras[2].viewport);
  EXPECT_EQ(order[1], Direct3D::Cameras[1].viewport);
  EXPECT_EQ(order[1]->Width(), 640);
}

}  // namespace
