// Placing and turning models in game coordinates, and scene membership.
#include "tests/scene/scene_fixture.h"

namespace {

class PlacementTest : public SceneTest {
 protected:
  ModelNo model_ = nullptr;
  void StartScene() override {
    SceneTest::StartScene();
    model_ = Direct3D::CreateObject();
  }
  rm::Vector Forward() {  // the model's own z axis in scene axes
    rm::Vector direction, up;
    model_->GetOrientation(Direct3D::SceneRoot, direction, up);
    return direction;
  }
};

TEST_F(PlacementTest, SetPositionReplacesTheWholeTransform) {
  Direct3D::RotateX(model_, 40);
  Direct3D::MoveZ(model_, 7);
  Direct3D::SetPosition(model_, 1, 2, 3);
  EXPECT_VECTOR_NEAR(ScenePosition(model_), 1, -2, -3);
  EXPECT_VECTOR_NEAR(Forward(), 0, 0, 1);
}

TEST_F(PlacementTest, TurnsMadeBeforePlacingAreLost) {
  Direct3D::RotateY(model_, 90);
  Direct3D::SetPosition(model_, 0, 0, 0);
  EXPECT_VECTOR_NEAR(Forward(), 0, 0, 1);
  Direct3D::RotateY(model_, 90);  // now after placing: turned about its own Y
  EXPECT_VECTOR_NEAR(Forward(), 1, 0, 0);
}

TEST_F(PlacementTest, TurnsChainInTheModelsOwnAxes) {
  Direct3D::SetPosition(model_, 0, 0, 0);
  Direct3D::RotateY(model_, 90);  // z now along scene +x
  Direct3D::RotateX(model_, 90);  // about the turned x axis (scene -z): z goes to scene -y
  EXPECT_VECTOR_NEAR(Forward(), 0, -1, 0);
}

TEST_F(PlacementTest, MoveZAfterAHalfTurnGoesTowardSceneFar) {
  Direct3D::SetPosition(model_, 0, 0, 0);
  Direct3D::RotateY(model_, 180);
  Direct3D::MoveZ(model_, 2);
  EXPECT_VECTOR_NEAR(ScenePosition(model_), 0, 0, 2);
  Direct3D::MoveY(model_, 1);  // one unit down the screen
  EXPECT_VECTOR_NEAR(ScenePosition(model_), 0, -1, 2);
}

TEST_F(PlacementTest, ZeroRatesAndZeroFlagsChangeNothing) {
  Direct3D::SetPosition(model_, 1, 1, 1);
  Direct3D::RotateY(model_, 30);
  rm::Vector before = Forward();
  Direct3D::Rotate(model_, 0, 0, 0);
  Direct3D::RotateAxis(model_, 0, 0, 0, 45);
  EXPECT_VECTOR_NEAR(Forward(), before.x, before.y, before.z);
}

TEST_F(PlacementTest, RateTurnsScaleWithTheFrameTime) {
  FrameSeconds = 0.5f;
  Direct3D::SetPosition(model_, 0, 0, 0);
  Direct3D::Rotate(model_, 3.14159265f, 0, 0);  // half a turn per second about Y, for half a second
  EXPECT_VECTOR_NEAR(Forward(), 1, 0, 0);
}

TEST_F(PlacementTest, HidingAndShowingKeepThePlacement) {
  Direct3D::SetPosition(model_, 4, 5, 6);
  Direct3D::HideModel(model_);
  Direct3D::HideModel(model_);
  EXPECT_EQ(Direct3D::GetParent(model_), nullptr);
  Direct3D::ShowModel(model_);
  Direct3D::ShowModel(model_);
  EXPECT_EQ(Direct3D::GetParent(model_), Direct3D::SceneRoot);
  EXPECT_EQ(Direct3D::SceneRoot->Children().size(), 4u);  // camera, two lights and the model once
  EXPECT_VECTOR_NEAR(ScenePosition(model_), 4, -5, -6);
}

TEST_F(PlacementTest, AttachedModelsArePlacedInTheParentsAxesAndShowMovesThemBack) {
  ModelNo child = Direct3D::CreateObject();
  Direct3D::SetPosition(model_, 10, 0, 0);
  Direct3D::AttachModel(model_, child);
  Direct3D::SetPosition(child, 1, 2, 3);
  EXPECT_EQ(Direct3D::GetParent(child), model_);
  EXPECT_VECTOR_NEAR(ScenePosition(child), 11, -2, -3);
  Direct3D::HideModel(child);  // not directly under the root: no effect
  EXPECT_EQ(Direct3D::GetParent(child), model_);
  Direct3D::ShowModel(child);
  EXPECT_EQ(Direct3D::GetParent(child), Direct3D::SceneRoot);
  Direct3D::AttachModel(model_, child);
  Direct3D::DetachModel(model_, child);
  EXPECT_EQ(Direct3D::GetParent(child), nullptr);
}

TEST_F(PlacementTest, DistancesAndAlignment) {
  ModelNo other = Direct3D::CreateObject();
  Direct3D::SetPosition(model_, 3, 4, 0);
  Direct3D::SetPosition(other, 3, 4, -12);
  EXPECT_NEAR(Direct3D::GetDistance(model_), 5, 1e-4);
  EXPECT_NEAR(Direct3D::GetModelDistance(model_, other), 12, 1e-4);
  EXPECT_NEAR(Direct3D::GetModelDistance(model_, model_), 0, 1e-6);
  Direct3D::RotateY(other, 90);
  Direct3D::AlignModel(other, model_);
  EXPECT_VECTOR_NEAR(ScenePosition(model_), 3, -4, 12);
  EXPECT_VECTOR_NEAR(Forward(), 1, 0, 0);
  Direct3D::SetPosition(other, 0, 0, 0);  // the follower is not linked
  EXPECT_VECTOR_NEAR(ScenePosition(model_), 3, -4, 12);
}

TEST_F(PlacementTest, ModelLookAtTurnsWithoutRoll) {
  ModelNo target = Direct3D::CreateObject();
  Direct3D::SetPosition(model_, 0, 0, 0);
  Direct3D::SetPosition(target, 5, -5, -5);  // right, up and into the screen
  Direct3D::ModelLookAt(model_, target);
  rm::Vector direction, up;
  model_->GetOrientation(Direct3D::SceneRoot, direction, up);
  float s = 1 / std::sqrt(3.0f);
  EXPECT_VECTOR_NEAR(direction, s, s, s);
  EXPECT_NEAR(rm::Cross(up, direction).y, 0, 1e-5);  // the x axis stays level
  EXPECT_GT(up.y, 0);
}

}  // namespace
