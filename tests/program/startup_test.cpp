// The start of the built program when something is missing: no display, no
// data, no Japanese font; each says so in one line (or one box) instead of
// running blind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/process.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kProgram = SKYFANG_BUILD_DIR "/skyfang";
const std::string kNoDisplayLine =
    "skyfang: no display: set DISPLAY or WAYLAND_DISPLAY, or use --headless\n";

double Seconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) + now.tv_nsec / 1e9;
}

std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

using ProgramFolder = TestFolderTest;

TEST(Startup, WithoutADisplayItSaysSoAndEndsAtOnce) {
  struct Case {
    std::vector<std::string> env;
    const char* what;
  };
  const Case cases[] = {
      {{"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}, "none named"},
      {{"DISPLAY=:4095", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="}, "a server that does not answer"},
  };
  for (const Case& c : cases) {
    const double start = Seconds();
    ProcessResult r = RunProcess({kProgram, "--frames", "100000"}, c.env);
    const double took = Seconds() - start;
    EXPECT_EQ(r.exit_status, 1) << c.what;
    EXPECT_EQ(r.output, kNoDisplayLine) << c.what;
    EXPECT_LT(took, 2.0) << c.what;
  }
}

TEST(Startup, TheDebugChannelCarriesTheLibrarysOwnReason) {
  ProcessResult quiet = RunProcess({kProgram}, {"DISPLAY=:4095", "WAYLAND_DISPLAY="});
  EXPECT_EQ(quiet.output, kNoDisplayLine);
  ProcessResult debug =
      RunProcess({kProgram}, {"DISPLAY=:4095", "WAYLAND_DISPLAY=", "SKYFANG_LOG=debug"});
  EXPECT_EQ(debug.exit_status, 1);
  // SDL's own words for the refused connection follow the call that failed.
  EXPECT_NE(debug.output.find("skyfang: debug: SDL video (x11): "), std::string::npos)
      << debug.output;
  EXPECT_NE(debug.output.find(kNoDisplayLine), std::string::npos);
}

TEST_F(ProgramFolder, WithoutAnyDataOneBoxSaysWhereItWasLookedFor) {
  const std::string program = PlaceProgram(folder_, {});
  ProcessResult r = RunProcess({program, "--headless", "--frames", "50"});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.output,
            "[SKYFANG] The game's data was not found: none of the folders bmp, SOUND, MODEL and "
            "MUSIC is in " +
                fs::canonical(folder_).string() + " nor in " +
                (fs::canonical(folder_) / SKYFANG_DATA_FROM_PROGRAM).lexically_normal().string() +
                ".\n");
}

TEST_F(ProgramFolder, OneMissingFileGivesItsOwnBoxNamingThePathAndTheGameGoesOn) {
  const std::string program = PlaceProgram(folder_, {"bmp", "SOUND", "MODEL", "MUSIC"});
  fs::remove(folder_ / "bmp" / "TITLE.BMP");
  ProcessResult r = RunProcess({program, "--headless", "--frames", "50"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            "skyfang: cannot read " + fs::canonical(folder_).string() +
                "/bmp/TITLE.BMP: No such file or directory\n" +
                U8(u8"[エラー発生] DirectDraw::LoadObject : BMPファイルを読み込めません\n"));
}

TEST_F(ProgramFolder, WithoutAJapaneseFontOneLineNamesThePackages) {
  fs::create_directories(folder_ / "fonts");
  std::ofstream(folder_ / "fonts.conf")
      << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (folder_ / "fonts").string()
      << "</dir><cachedir>" << (folder_ / "cache").string() << "</cachedir></fontconfig>\n";
  ProcessResult r = RunProcess({kProgram, "--headless", "--frames", "30"},
                               {"FONTCONFIG_FILE=" + (folder_ / "fonts.conf").string()});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output,
            "skyfang: no Japanese font found, so Japanese text shows as empty boxes: install "
            "fonts-ipafont-gothic and fonts-ipafont-mincho\n");
}

}  // namespace
