#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/paths.h"

namespace {

// Every file the game asks for, spelt exactly as the game spells it: one spelling on disk
// serves the differently cased names, since letter case does not distinguish files.
const char* const kGameNames[] = {
    "BMP\\LOADING.BMP", "bmp\\TITLE.BMP",  "bmp\\number.BMP", "bmp\\MASK.BMP",    "bmp\\enemy0.BMP",
    "bmp\\enemy1.BMP",  "bmp\\enemy2.BMP", "bmp\\enemy3.BMP", "bmp\\boss.BMP",    "bmp\\bomb.BMP",
    "SOUND\\SHOT.WAV",  "SOUND\\BOM.WAV",  "model\\ship.x",   "MODEL\\SHOT.X",    "MODEL\\ENEMY.X",
    "model\\enemy.x",   "MODEL\\BOMB.X",   "MODEL\\STAR.X",   "MUSIC\\TITLE.MID", "MUSIC\\MAIN.MID",
};

TEST(DataNames, EveryNameTheGameUsesFindsItsFileBesideTheProgram) {
  platform::SetProgramFolder(SKYFANG_BUILD_DIR);
  for (const char* name : kGameNames) {
    const std::filesystem::path path = platform::ResolvePath(name);
    std::error_code error;
    EXPECT_TRUE(std::filesystem::is_regular_file(path, error)) << name << " -> " << path;
    EXPECT_GT(std::filesystem::file_size(path, error), 0u) << name;
    EXPECT_FALSE(error) << name;
  }
}

}  // namespace
