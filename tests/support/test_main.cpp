// The main of every test program: GoogleTest's, with the engine reset before each case and a
// temporary folder of the program's own, removed at its end, so that no case leaves files behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "tests/support/engine_reset.h"

namespace {

class EngineResetListener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { test::ResetEngine(); }
};

// Points TMPDIR (read by the library and by every child process) and GoogleTest's TempDir at a
// fresh folder; empty when none could be made, and the usual folder is used.
std::string MakeOwnTemporaryFolder() {
  const char* base = getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/skyfang-tests-XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  setenv("TMPDIR", pattern.c_str(), 1);
  setenv("TEST_TMPDIR", pattern.c_str(), 1);
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string temporary = MakeOwnTemporaryFolder();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new EngineResetListener);
  const int status = RUN_ALL_TESTS();
  std::error_code ignored;
  if (!temporary.empty()) std::filesystem::remove_all(temporary, ignored);
  return status;
}
