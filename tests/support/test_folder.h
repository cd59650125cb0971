// A fresh folder for each test in the build tree (beside the program, so a
// hard link to it can be made there), removed when the test ends; a scratch
// folder in /tmp removed with its owner; and the program placed in a folder
// of its own.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

namespace test {

// A folder of its own in /tmp, made when this is and removed with all it holds when this goes.
class ScratchFolder {
 public:
  ScratchFolder() {
    // Inside the program's own temporary folder (TMPDIR), which goes with the program too.
    std::string name = (std::filesystem::temp_directory_path() / "skyfang-test-XXXXXX").string();
    if (mkdtemp(name.data()))
      path_ = name;
    else
      ADD_FAILURE() << "no scratch folder could be made in " << name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A file of this name in a scratch folder of the whole test program, removed as the program ends.
inline std::string ProgramScratchFile(const std::string& name) {
  static const ScratchFolder folder;
  return folder.path() + "/" + name;
}

}  // namespace test

// The program in `folder`, with the data folders named copied beside it from the build.
inline std::string PlaceProgram(const std::filesystem::path& folder,
                                std::initializer_list<const char*> data_folders) {
  namespace fs = std::filesystem;
  const fs::path built = fs::path(SKYFANG_BUILD_DIR) / "skyfang", program = folder / "skyfang";
  std::error_code linked;
  fs::create_hard_link(built, program, linked);
  if (linked) fs::copy_file(built, program);
  for (const char* name : data_folders)
    fs::copy(fs::path(SKYFANG_BUILD_DIR) / name, folder / name, fs::copy_options::recursive);
  return program.string();
}

class TestFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ =
        std::filesystem::path(SKYFANG_BUILD_DIR) /
        ("test_" + std::to_string(getpid()) + "_" + test->test_suite_name() + "_" + test->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string At(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};
