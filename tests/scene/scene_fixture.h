// The 3D layer brought up as the engine's start-up does it, on the headless
// backend, with the test data folder as the program folder.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "platform/backend.h"
#include "platform/files/paths.h"
#include "platform/os/msgbox.h"
#include "platform/os/system.h"
#include "platform/rm/frame.h"
#include "platform/rm/light.h"
#include "platform/rm/viewport.h"
#include "scene/direct3d.h"

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SelectBackend(platform::Backend::Headless);
    FullScreen = 1;
    platform::SetProgramFolder(SKYFANG_TEST_DATA);
    AppInstance = os::ProgramInstance();
    FrameSeconds = 0.016666668f;  // frame-time ratio 1.0
    StartScene();
  }
  // The engine's own start-up: the screen set-up, which starts the 3D layer,
  // then the scene root, camera 1 and the two lights.
  virtual void StartScene() { InitApplication(); }

  // Where a model's origin lies in the scene's own axes.
  static rm::Vector ScenePosition(ModelNo model) { return model->GetPosition(Direct3D::SceneRoot); }
  // The texts of the error boxes shown so far, in UTF-8.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const os::RecordedBox& box : os::RecordedBoxes()) texts.push_back(box.text);
    return texts;
  }
  static std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }
};

#define EXPECT_VECTOR_NEAR(actual, x_, y_, z_) \
  do {                                         \
    rm::Vector v_ = (actual);                  \
    EXPECT_NEAR(v_.x, (x_), 1e-4f);            \
    EXPECT_NEAR(v_.y, (y_), 1e-4f);            \
    EXPECT_NEAR(v_.z, (z_), 1e-4f);            \
  } while (0)
