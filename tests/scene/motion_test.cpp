// Motion slots: acceleration, braking, turning, and the per-frame slot walk.
#include "tests/scene/scene_fixture.h"

namespace {

using Direct3D::ModelSlots;

class MotionTest : public SceneTest {};

TEST_F(MotionTest, AccelerationBuildsUpToTheTopAndRunsDownBeforeReversing) {
  Direct3D::SetModelMotion(100, 0, 250, 0);
  float speed;
  int32_t direction;
  const float expected[] = {0.1f, 0.2f, 0.25f};
  for (float e : expected) {
    Direct3D::AccelModelX(+1);
    Direct3D::GetModelSpeedX(&speed, &direction);
    EXPECT_FLOAT_EQ(speed, e);
  }
  EXPECT_FLOAT_EQ(ModelSlots[0].velocity_x, 0.25f);
  Direct3D::AccelModelX(-1);
  Direct3D::GetModelSpeedX(&speed, &direction);
  EXPECT_NEAR(speed, 0.15f, 1e-6);
  EXPECT_FLOAT_EQ(ModelSlots[0].velocity_x, 0.25f);  // still going the old way
  EXPECT_EQ(direction, 1);
  Direct3D::AccelModelX(-1);
  Direct3D::GetModelSpeedX(&speed, &direction);
  EXPECT_NEAR(speed, 0.05f, 1e-6);
  Direct3D::AccelModelX(-1);  // at or below 0: stopped
  EXPECT_EQ(ModelSlots[0].speed_x, 0);
  EXPECT_EQ(ModelSlots[0].velocity_x, 0);
  EXPECT_EQ(ModelSlots[0].direction_x, 0);
  Direct3D::AccelModelX(-1);
  EXPECT_FLOAT_EQ(ModelSlots[0].speed_x, 0.1f);
  EXPECT_FLOAT_EQ(ModelSlots[0].velocity_x, -0.1f);
}

TEST_F(MotionTest, BrakingAtRestChangesNothingAndBrakingStopsAtZero) {
  Direct3D::SetModelMotion(100, 0, 250, 0);
  Direct3D::BrakeModelX();
  EXPECT_EQ(ModelSlots[0].speed_x, 0);
  EXPECT_EQ(ModelSlots[0].direction_x, 0);
  Direct3D::AccelModelZ(-1);
  Direct3D::AccelModelZ(-1);
  Direct3D::BrakeModelZ();
  EXPECT_FLOAT_EQ(ModelSlots[0].velocity_z, -0.1f);
  Direct3D::BrakeModelZ();
  EXPECT_EQ(ModelSlots[0].velocity_z, 0);
  EXPECT_EQ(ModelSlots[0].direction_z, 0);
}

TEST_F(MotionTest, CameraSlotsHaveNoTopSpeed) {
  Direct3D::SetCameraMotion(100, 0);
  for (int i = 0; i < 10; ++i) Direct3D::AccelCameraZ(1);
  EXPECT_NEAR(Direct3D::CameraSlots[0].speed_z, 1.0f, 1e-5);
}

TEST_F(MotionTest, TurningAcceleratesAndBrakes) {
  Direct3D::SetModelMotion(0, 20, 0, 30);
  Direct3D::AccelModelTurnY(-1);
  Direct3D::AccelModelTurnY(-1);
  EXPECT_FLOAT_EQ(ModelSlots[0].turn_speed_y, 0.03f);
  EXPECT_EQ(ModelSlots[0].turn_axis_y, -1.0f);
  Direct3D::AccelModelTurnY(1);  // the other way: slows first
  EXPECT_FLOAT_EQ(ModelSlots[0].turn_speed_y, 0.01f);
  EXPECT_EQ(ModelSlots[0].turn_direction_y, -1);
  Direct3D::BrakeModelTurnY();
  EXPECT_EQ(ModelSlots[0].turn_speed_y, 0);
  EXPECT_EQ(ModelSlots[0].turn_axis_y, 0);
}

TEST_F(MotionTest, UpdateMovesDownTheScreenScaledByTheFrameTime) {
  ModelNo model = Direct3D::CreateObject();
  ModelSlots[0].velocity_y = 1.0f;
  EXPECT_EQ(Direct3D::UpdateModel(model), 1);
  EXPECT_VECTOR_NEAR(ScenePosition(model), 0, -1, 0);
  Direct3D::Render();  // a new frame starts from slot 0
  FrameSeconds = 1 / 30.0f;
  Direct3D::UpdateModel(model);
  EXPECT_VECTOR_NEAR(ScenePosition(model), 0, -3, 0);
}

TEST_F(MotionTest, SlotsAreTakenInOrderAndTheTwoHundredFiftySeventhIsRefused) {
  ModelNo model = Direct3D::CreateObject();
  ModelSlots[1].velocity_x = 2.0f;
  Direct3D::ThroughModel();
  Direct3D::UpdateModel(model);  // slot 1
  EXPECT_VECTOR_NEAR(ScenePosition(model), 2, 0, 0);
  for (int i = 2; i < 256; ++i) ASSERT_EQ(Direct3D::ThroughModel(), 1);
  EXPECT_EQ(Direct3D::ThroughModel(), 0);
  EXPECT_EQ(Direct3D::ModelCounter, 255);
  EXPECT_EQ(Boxes(), std::vector<std::string>{
                         Utf8(u8"Direct3D::ThroughModel : オブジェクト数が多すぎます")});
  ModelSlots[255].velocity_z = 1.0f;
  EXPECT_EQ(Direct3D::UpdateModel(model), 1);  // slot 255 again
  EXPECT_VECTOR_NEAR(ScenePosition(model), 2, 0, -1);
  Direct3D::AccelModelX(1);  // no slot left: harmless
}

TEST_F(MotionTest, FifthCameraUpdateIsRefused) {
  Direct3D::CameraSlots[0].velocity_z = -1.0f;  // toward the far end
  EXPECT_EQ(Direct3D::UpdateCamera(), 1);
  EXPECT_VECTOR_NEAR(Direct3D::Cameras[1].frame->GetPosition(Direct3D::SceneRoot), 0, 0, 1);
  for (int i = 0; i < 3; ++i) Direct3D::ThroughCamera();
  EXPECT_EQ(Direct3D::UpdateCamera(), 0);
  EXPECT_EQ(Direct3D::CameraCounter, 3);
  EXPECT_EQ(Boxes(), std::vector<std::string>{
                         Utf8(u8"Direct3D::UpdateCamera : オブジェクト数が多すぎます")});
}

TEST_F(MotionTest, SaveAndRestoreCopyMovementBetweenSlots) {
  Direct3D::SetModelMotion(100, 0, 250, 0);
  Direct3D::AccelModelY(1);
  Direct3D::SaveModelMove();
  Direct3D::ThroughModel();
  Direct3D::RestoreModelMove();
  EXPECT_FLOAT_EQ(ModelSlots[1].velocity_y, 0.1f);
  EXPECT_EQ(ModelSlots[1].direction_y, 1);
}

TEST_F(MotionTest, RandomAndReverseMotion) {
  std::srand(7);
  Direct3D::RandomModelMotion(50);
  const Direct3D::MotionSlot s = ModelSlots[0];
  EXPECT_TRUE(s.direction_z == 1 || s.direction_z == -1);
  EXPECT_FLOAT_EQ(s.velocity_z, s.direction_z * s.speed_z);
  EXPECT_LT(s.speed_z, 0.5f);
  EXPECT_EQ(s.turn_axis_y, float(s.turn_direction_y));
  Direct3D::ReverseModelMotion();
  EXPECT_EQ(ModelSlots[0].velocity_z, -s.velocity_z);
  EXPECT_EQ(ModelSlots[0].turn_direction_x, -s.turn_direction_x);
  EXPECT_EQ(ModelSlots[0].speed_z, s.speed_z);
}

TEST_F(MotionTest, CreateDeviceClearsMovementButKeepsParameters) {
  Direct3D::SetModelMotion(100, 0, 250, 0);
  Direct3D::AccelModelX(1);
  Direct3D::CreateDevice();
  EXPECT_EQ(ModelSlots[0].speed_x, 0);
  EXPECT_FLOAT_EQ(ModelSlots[0].acceleration, 0.1f);
}

}  // namespace
