// The run's streamed outputs on a disk that fills: the trace and the recording
// are removed rather than left cut mid-line, and each failure is named.
#include "app/outputs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files/write.h"
#include "platform/os/replay.h"

namespace {

class FullDiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing::TempDir() + "outputs-" + std::to_string(getpid());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    platform::SimulateFullDisk(-1);
    std::filesystem::remove_all(folder_);
  }
  std::string folder_;
};

TEST_F(FullDiskTest, ATraceCutByAFullDiskIsRemovedAndNamed) {
  Options options;
  options.trace_file = folder_ + "/t.json";
  std::string error;
  ASSERT_TRUE(OpenOutputs(options, error)) << error;
  platform::SimulateFullDisk(250);  // room for two and a half lines
  for (int i = 0; i < 10; ++i) WriteTraceLine(std::string(99, 'x') + "\n");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(FinishOutputs());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "skyfang: --trace " + options.trace_file + " not written: No space left on device\n");
  EXPECT_FALSE(std::filesystem::exists(options.trace_file));
  EXPECT_FALSE(TraceWanted());
}

TEST_F(FullDiskTest, ARecordingCutByAFullDiskIsRemovedAndNamed) {
  Options options;
  options.record_file = folder_ + "/run.rec";
  std::string error;
  ASSERT_TRUE(OpenOutputs(options, error)) << error;
  os::replay::Seed(7);
  os::replay::FrameStep();
  platform::SimulateFullDisk(40);
  for (uint32_t tick = 0; tick < 100; ++tick) {
    os::replay::Tick(tick);
    os::replay::FrameStep();
  }
  testing::internal::CaptureStderr();
  EXPECT_FALSE(FinishOutputs());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "skyfang: --record " + options.record_file + " not written: No space left on device\n");
  EXPECT_FALSE(std::filesystem::exists(options.record_file));
}

TEST_F(FullDiskTest, OutputsThatFitAreKeptWhole) {
  Options options;
  options.trace_file = folder_ + "/t.json";
  std::string error;
  ASSERT_TRUE(OpenOutputs(options, error)) << error;
  platform::SimulateFullDisk(1000);
  for (int i = 0; i < 5; ++i) WriteTraceLine("{\"frame\":" + std::to_string(i) + "}\n");
  EXPECT_TRUE(FinishOutputs());
  EXPECT_EQ(std::filesystem::file_size(options.trace_file), 5u * 12);
}

}  // namespace
