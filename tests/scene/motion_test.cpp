// Motion slots: acceleration, braking, turning, and the per-frame slot walk.
#include <algorithm>
#include <cstring>
#include <iterator>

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

// The screen set-up creates the device once; here that one creation comes after motion was set.
class DeviceCreationTest : public MotionTest {
 protected:
  void StartScene() override {}
};

TEST_F(DeviceCreationTest, CreateDeviceClearsMovementButKeepsParameters) {
  Direct3D::SetModelMotion(100, 0, 250, 0);
  Direct3D::AccelModelX(1);
  Direct3D::Release();  // the device made again, as after a shutdown
  Direct3D::CreateDevice();
  EXPECT_EQ(ModelSlots[0].speed_x, 0);
  EXPECT_FLOAT_EQ(ModelSlots[0].acceleration, 0.1f);
}

// The 24 acceleration and braking wrappers, each on the next slot of its own table along its
// own axis. Every axis of every slot starts moving the negative way at speed 0.5; one call of
// the wrapper must change exactly the three fields of its axis in its slot, and nothing else.
class MotionWrapperTest : public MotionTest {
 protected:
  // Every slot of both tables moving; the next slots are not the first ones.
  void Prime() {
    std::fill(std::begin(ModelSlots), std::end(ModelSlots), Moving());
    std::fill(std::begin(Direct3D::CameraSlots), std::end(Direct3D::CameraSlots), Moving());
    Direct3D::ModelCounter = 3;
    Direct3D::CameraCounter = 2;
  }
  // Accelerations and speeds exact in binary, so every expected value is exact too. The top
  // speeds lie between the speed and one step above it: model slots stop there.
  static Direct3D::MotionSlot Moving() {
    Direct3D::MotionSlot s;
    s.acceleration = 0.25f, s.turn_acceleration = 0.125f;
    s.top_speed = 0.625f, s.top_turn_speed = 0.5625f;
    s.velocity_x = s.velocity_y = s.velocity_z = -0.5f;
    s.speed_x = s.speed_y = s.speed_z = 0.5f;
    s.direction_x = s.direction_y = s.direction_z = -1;
    s.turn_axis_y = s.turn_axis_x = s.turn_axis_z = -1.0f;
    s.turn_speed_y = s.turn_speed_x = s.turn_speed_z = 0.5f;
    s.turn_direction_y = s.turn_direction_x = s.turn_direction_z = -1;
    return s;
  }
};

// The fields of one axis: velocity (or turn axis), speed and direction.
struct AxisFields {
  float Direct3D::MotionSlot::*first;
  float Direct3D::MotionSlot::*speed;
  int32_t Direct3D::MotionSlot::*direction;
};
using S = Direct3D::MotionSlot;
constexpr AxisFields kMoveX{&S::velocity_x, &S::speed_x, &S::direction_x};
constexpr AxisFields kMoveY{&S::velocity_y, &S::speed_y, &S::direction_y};
constexpr AxisFields kMoveZ{&S::velocity_z, &S::speed_z, &S::direction_z};
constexpr AxisFields kTurnY{&S::turn_axis_y, &S::turn_speed_y, &S::turn_direction_y};
constexpr AxisFields kTurnX{&S::turn_axis_x, &S::turn_speed_x, &S::turn_direction_x};
constexpr AxisFields kTurnZ{&S::turn_axis_z, &S::turn_speed_z, &S::turn_direction_z};

TEST_F(MotionWrapperTest, EachWrapperStepsItsOwnAxisOfTheNextSlotOfItsOwnTable) {
  enum Table { kModel, kCamera };
  struct Case {
    const char* name;
    void (*call)();
    Table table;
    AxisFields axis;
    float first, speed;  // afterwards; the direction stays -1
  };
  // Accelerating the negative way adds a step (model slots stop at the top); braking takes one.
  const Case cases[] = {
      {"AccelModelX", [] { Direct3D::AccelModelX(-1); }, kModel, kMoveX, -0.625f, 0.625f},
      {"AccelModelY", [] { Direct3D::AccelModelY(-1); }, kModel, kMoveY, -0.625f, 0.625f},
      {"AccelModelZ", [] { Direct3D::AccelModelZ(-1); }, kModel, kMoveZ, -0.625f, 0.625f},
      {"AccelModelTurnY", [] { Direct3D::AccelModelTurnY(-1); }, kModel, kTurnY, -1, 0.5625f},
      {"AccelModelTurnX", [] { Direct3D::AccelModelTurnX(-1); }, kModel, kTurnX, -1, 0.5625f},
      {"AccelModelTurnZ", [] { Direct3D::AccelModelTurnZ(-1); }, kModel, kTurnZ, -1, 0.5625f},
      {"BrakeModelX", Direct3D::BrakeModelX, kModel, kMoveX, -0.25f, 0.25f},
      {"BrakeModelY", Direct3D::BrakeModelY, kModel, kMoveY, -0.25f, 0.25f},
      {"BrakeModelZ", Direct3D::BrakeModelZ, kModel, kMoveZ, -0.25f, 0.25f},
      {"BrakeModelTurnY", Direct3D::BrakeModelTurnY, kModel, kTurnY, -1, 0.375f},
      {"BrakeModelTurnX", Direct3D::BrakeModelTurnX, kModel, kTurnX, -1, 0.375f},
      {"BrakeModelTurnZ", Direct3D::BrakeModelTurnZ, kModel, kTurnZ, -1, 0.375f},
      {"AccelCameraX", [] { Direct3D::AccelCameraX(-1); }, kCamera, kMoveX, -0.75f, 0.75f},
      {"AccelCameraY", [] { Direct3D::AccelCameraY(-1); }, kCamera, kMoveY, -0.75f, 0.75f},
      {"AccelCameraZ", [] { Direct3D::AccelCameraZ(-1); }, kCamera, kMoveZ, -0.75f, 0.75f},
      {"AccelCameraTurnY", [] { Direct3D::AccelCameraTurnY(-1); }, kCamera, kTurnY, -1, 0.625f},
      {"AccelCameraTurnX", [] { Direct3D::AccelCameraTurnX(-1); }, kCamera, kTurnX, -1, 0.625f},
      {"AccelCameraTurnZ", [] { Direct3D::AccelCameraTurnZ(-1); }, kCamera, kTurnZ, -1, 0.625f},
      {"BrakeCameraX", Direct3D::BrakeCameraX, kCamera, kMoveX, -0.25f, 0.25f},
      {"BrakeCameraY", Direct3D::BrakeCameraY, kCamera, kMoveY, -0.25f, 0.25f},
      {"BrakeCameraZ", Direct3D::BrakeCameraZ, kCamera, kMoveZ, -0.25f, 0.25f},
      {"BrakeCameraTurnY", Direct3D::BrakeCameraTurnY, kCamera, kTurnY, -1, 0.375f},
      {"BrakeCameraTurnX", Direct3D::BrakeCameraTurnX, kCamera, kTurnX, -1, 0.375f},
      {"BrakeCameraTurnZ", Direct3D::BrakeCameraTurnZ, kCamera, kTurnZ, -1, 0.375f},
  };
  const S untouched = Moving();
  for (const Case& c : cases) {
    Prime();
    c.call();
    S changed = untouched;
    changed.*c.axis.first = c.first;
    changed.*c.axis.speed = c.speed;
    const S& slot = c.table == kModel ? ModelSlots[Direct3D::ModelCounter]
                                      : Direct3D::CameraSlots[Direct3D::CameraCounter];
    EXPECT_EQ(slot.*c.axis.first, c.first) << c.name;
    EXPECT_EQ(slot.*c.axis.speed, c.speed) << c.name;
    EXPECT_EQ(slot.*c.axis.direction, -1) << c.name;
    // Every field of every slot of both tables, compared whole.
    auto same = [&](const S& actual, bool next) {
      return std::memcmp(&actual, next ? &changed : &untouched, sizeof(S)) == 0;
    };
    for (int i = 0; i < 256; ++i)
      EXPECT_TRUE(same(ModelSlots[i], c.table == kModel && i == Direct3D::ModelCounter))
          << c.name << ", model slot " << i;
    for (int i = 0; i < 4; ++i)
      EXPECT_TRUE(
          same(Direct3D::CameraSlots[i], c.table == kCamera && i == Direct3D::CameraCounter))
          << c.name << ", camera slot " << i;
  }
}

}  // namespace
