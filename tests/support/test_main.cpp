// The main of every test program: GoogleTest's, with the engine reset before each case.
#include <gtest/gtest.h>

#include "tests/support/engine_reset.h"

namespace {

class EngineResetListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { test::ResetEngine(); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new EngineResetListener);
  return RUN_ALL_TESTS();
}
