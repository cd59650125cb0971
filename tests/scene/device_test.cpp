// Choosing the 3D device, the scene root and the triangle counters.
#include "platform/rm/device.h"
#include "draw/screen.h"
#include "tests/scene/scene_fixture.h"

namespace {

using rm::DeviceInfo;

const DeviceInfo kHardware{
    7, "hw", "hw", {rm::kColorModelRgb, rm::kDepth16, rm::kDepth24 | rm::kDepth32}, {}};
const DeviceInfo kSoftwareRgb{
    8, "rgb", "rgb", {}, {rm::kColorModelRgb, rm::kDepth16, rm::kDepth32}};
const DeviceInfo kRamp{
    9, "ramp", "ramp", {}, {rm::kColorModelMono, rm::kDepth16 | rm::kDepth8, rm::kDepth24}};

class DeviceChoiceTest : public SceneTest {
 protected:
  void StartScene() override {}
};

TEST_F(DeviceChoiceTest, FullScreenTakesTheHardwareDeviceInAnyOrder) {
  for (const auto& list : {std::vector<DeviceInfo>{kHardware, kSoftwareRgb, kRamp},
                           std::vector<DeviceInfo>{kSoftwareRgb, kRamp, kHardware}}) {
    Direct3D::HardwareChosen = 0;
    rm::SetDeviceList(list);
    FullScreen = 1;
    EXPECT_EQ(Direct3D::Init(), 1);
    EXPECT_EQ(Direct3D::DeviceChosen, 7);
    EXPECT_EQ(Direct3D::HardwareChosen, 1);
    EXPECT_EQ(ZBufferDepth, 24);  // the first of 16, 24, 32 it offers
    EXPECT_EQ(ZBufferMemory, 0x800u);
  }
}

TEST_F(DeviceChoiceTest, FullScreenWithoutHardwareFallsBackToRamp) {
  rm::SetDeviceList({kSoftwareRgb, kRamp});
  FullScreen = 1;
  EXPECT_EQ(Direct3D::Init(), 1);
  EXPECT_EQ(Direct3D::DeviceChosen, 9);  // the RGB device of the first pass is dropped
  EXPECT_EQ(Direct3D::HardwareChosen, 0);
  EXPECT_EQ(ZBufferDepth, 16);  // software devices always get 16 bits
}

TEST_F(DeviceChoiceTest, WindowConsidersOnlyMonoDevices) {
  rm::SetDeviceList({kHardware, kSoftwareRgb, kRamp});
  FullScreen = 0;
  EXPECT_EQ(Direct3D::Init(), 1);
  EXPECT_EQ(Direct3D::DeviceChosen, 9);
}

TEST_F(DeviceChoiceTest, DevicesWithoutUsableDepthsAreNeverChosen) {
  DeviceInfo no_render = kRamp, no_zbuffer = kRamp;
  no_render.software.render_depths = rm::kDepth8;
  no_zbuffer.software.zbuffer_depths = rm::kDepth8;
  rm::SetDeviceList({no_render, no_zbuffer});
  FullScreen = 1;
  EXPECT_EQ(Direct3D::Init(), 0);
  EXPECT_EQ(Direct3D::DeviceChosen, 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{Utf8(u8"Direct3D::Init : Direct3Dが使用できません")});
}

TEST_F(DeviceChoiceTest, TheStandardOfferGivesTheHardwareDevice) {
  FullScreen = 1;
  EXPECT_EQ(Direct3D::Init(), 1);
  EXPECT_EQ(Direct3D::HardwareChosen, 1);
  EXPECT_EQ(ZBufferDepth, 16);
}

class SceneRootTest : public SceneTest {};

TEST_F(SceneRootTest, SecondBackgroundOnlyChangesTheColour) {
  ModelNo root = Direct3D::SceneRoot;
  Direct3D::SetBackground(0, 0, 1);
  EXPECT_EQ(Direct3D::SceneRoot, root);
  EXPECT_EQ(root->SceneBackground(), (rm::Color{0, 0, 1}));
}

TEST_F(SceneRootTest, StartUpBuildsCameraAndLights) {
  EXPECT_EQ(Direct3D::Cameras[1].in_use, 1);
  EXPECT_EQ(Direct3D::Cameras[1].viewport->Front(), 1.0f);
  EXPECT_EQ(Direct3D::Cameras[1].viewport->Back(), 2000.0f);
  EXPECT_EQ(Direct3D::Cameras[1].viewport->Field(), 0.5f);
  ASSERT_NE(Direct3D::Lights[0].light, nullptr);
  EXPECT_EQ(Direct3D::Lights[0].light->GetColor(), (rm::Color{1, 1, 1}));
  EXPECT_EQ(Direct3D::Lights[1].light->Kind(), rm::LightKind::ParallelPoint);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(SceneRootTest, ReleaseDropsTheDeviceAndRootOnceAndRenderingAfterItIsHarmless) {
  Direct3D::Release();
  EXPECT_EQ(Direct3D::RenderDevice, nullptr);
  EXPECT_EQ(Direct3D::RetainedRoot, nullptr);
  Direct3D::Release();
  Direct3D::Render();
  EXPECT_EQ(Direct3D::GetPolygons(), 0u);
}

// The reset between runs: the scene goes, what another holder keeps of it
// survives alone, and the device is chosen afresh.
TEST_F(SceneRootTest, ResetLetsGoOfTheSceneAndTheDeviceIsChosenAgain) {
  rm::Ref<rm::Frame> held(Direct3D::LoadObject("cube.x", 0, nullptr));
  Direct3D::SetWireframe();
  Direct3D::ResetState();
  EXPECT_EQ(held->Parent(), nullptr);  // its scene root is released
  EXPECT_EQ(Direct3D::SceneRoot, nullptr);
  EXPECT_EQ(Direct3D::Cameras[1].in_use, 0);
  EXPECT_EQ(Direct3D::Lights[1].frame, nullptr);
  EXPECT_EQ(Direct3D::Options.wireframe, 0);
  Direct3D::ResetState();  // nothing started: harmless
  EXPECT_EQ(Direct3D::Init(), 1);
  EXPECT_EQ(Direct3D::DeviceChosen, 1);
}

}  // namespace
