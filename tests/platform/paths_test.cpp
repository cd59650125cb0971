#include "platform/files/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class ProgramFolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/skyfang_paths_XXXXXX";
    root = mkdtemp(pattern);
    fs::create_directories(root / "bmp");
    std::ofstream(root / "bmp" / "Title.bmp") << "x";
    platform::SetProgramFolder(root.string());
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(ProgramFolderFixture, MatchesEveryComponentRegardlessOfCase) {
  const std::string expected = (root / "bmp" / "Title.bmp").string();
  for (const char* name : {"bmp\\Title.bmp", "BMP\\TITLE.BMP", "bmp/title.BMP", "Bmp\\\\tItLe.bmp"})
    EXPECT_EQ(platform::ResolvePath(name), expected) << name;
}

TEST_F(ProgramFolderFixture, MissingNamesKeepTheirSpelling) {
  EXPECT_EQ(platform::ResolvePath("BMP\\none.bmp"), (root / "bmp" / "none.bmp").string());
  EXPECT_EQ(platform::ResolvePath("NoDir\\x.bmp"), (root / "NoDir" / "x.bmp").string());
}

TEST_F(ProgramFolderFixture, AbsoluteNamesAreNotMovedIntoTheProgramFolder) {
  EXPECT_EQ(platform::ResolvePath((root / "BMP" / "TITLE.BMP").string()),
            (root / "bmp" / "Title.bmp").string());
}
