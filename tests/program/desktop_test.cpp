// The program headless as a desktop application: switching full screen
// during play leaves the game's frames untouched and is remembered, F12 saves
// the presented frame into the pictures folder, and settings files that are
// malformed or cannot be written never stop a run.
#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/test_folder.h"

namespace {

const std::string kProgram = SKYFANG_BUILD_DIR "/skyfang";
const std::string kCases = SKYFANG_TEST_DATA "/replays/";

std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class DesktopRun : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = scratch_.path();
    settings_ = Path("skyfang.ini");
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  // The stored easy-stage input with extra lines after it.
  std::string Script(const std::string& name, const std::string& extra) const {
    std::ofstream(Path(name)) << Read(kCases + "easy_stage.input") << extra;
    return Path(name);
  }
  ProcessResult Run(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    args.insert(args.begin(), {kProgram, "--headless"});
    return RunProcess(args, env);
  }

  test::ScratchFolder scratch_;
  std::string folder_, settings_;
};

// Both ways of switching, while the ship moves with a key held: the game's
// frames stay those of the run without them, and the last choice is saved.
TEST_F(DesktopRun, SwitchingDuringPlayKeepsEveryFrameAndIsRemembered) {
  const std::string plain = Script("plain.input", "");
  const std::string switched = Script("switched.input",
                                      "380 key F11 down\n381 key F11 up\n"
                                      "600 key alt down\n601 key return down\n"
                                      "602 key return up\n603 key alt up\n"
                                      "650 key F11 down\n655 key F11 up\n");
  ProcessResult a = Run({"--frames", "800", "--input", plain, "--trace", Path("plain.trace"),
                         "--settings", Path("unused.ini")});
  ProcessResult b = Run({"--frames", "800", "--input", switched, "--trace", Path("switched.trace"),
                         "--settings", settings_});
  ASSERT_EQ(a.exit_status, 0) << a.output;
  ASSERT_EQ(b.exit_status, 0) << b.output;
  EXPECT_EQ(b.output, "");
  const std::string trace = Read(Path("plain.trace"));
  ASSERT_NE(trace.find("\"GameState\":2"), std::string::npos);
  EXPECT_EQ(Read(Path("switched.trace")), trace);
  EXPECT_NE(Read(settings_).find("\nfullscreen = no\n"), std::string::npos) << Read(settings_);
  EXPECT_EQ(access(Path("unused.ini").c_str(), F_OK), -1) << "nothing changed, nothing written";
}

TEST_F(DesktopRun, F12SavesThePresentedFrameNamedByDateAndTime) {
  const std::string pictures = Path("pictures");
  const std::string script = Script("shot.input", "200 key F12 down\n201 key F12 up\n");
  ProcessResult r = Run({"--frames", "210", "--input", script, "--screenshot",
                         "200:" + Path("same.png"), "--settings", settings_},
                        {"XDG_PICTURES_DIR=" + pictures});
  ASSERT_EQ(r.exit_status, 0) << r.output;
  std::vector<std::string> saved;
  if (DIR* d = opendir((pictures + "/skyfang").c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') saved.push_back(e->d_name);
    closedir(d);
  }
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].rfind("skyfang-", 0), 0u);
  EXPECT_EQ(saved[0].size(), std::string("skyfang-2024-05-01-134512.png").size()) << saved[0];
  const std::string path = pictures + "/skyfang/" + saved[0];
  EXPECT_EQ(r.output, "skyfang: screenshot saved to " + path + "\n");
  EXPECT_EQ(Read(path), Read(Path("same.png")));  // the frame the player saw at that moment
}

TEST_F(DesktopRun, AMalformedSettingsLineIsNamedAndTheRunGoesOn) {
  std::ofstream(settings_) << "fullscreen = no\nfilter = fuzzy\n";
  ProcessResult r = Run({"--frames", "30", "--settings", settings_});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output, "skyfang: " + settings_ +
                          ", line 2: filter wants sharp, nearest or linear (ignored)\n");
}

TEST_F(DesktopRun, AnUnwritableSettingsFolderNeverStopsTheGame) {
  std::ofstream(Path("a-file")) << "x";
  const std::string script = Script("toggles.input",
                                    "100 key F11 down\n101 key F11 up\n"
                                    "200 key F11 down\n201 key F11 up\n");
  ProcessResult r = Run({"--frames", "300", "--input", script, "--trace", Path("t.trace"),
                         "--settings", Path("a-file") + "/skyfang/skyfang.ini"});
  EXPECT_EQ(r.exit_status, 0);
  EXPECT_EQ(r.output.rfind("skyfang: settings not saved: " + Path("a-file"), 0), 0u) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
  const std::string trace = Read(Path("t.trace"));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 300);
}

TEST_F(DesktopRun, WindowedAndFullScreenOptionsExcludeEachOther) {
  ProcessResult r = Run({"--windowed", "--fullscreen"});
  EXPECT_EQ(r.exit_status, 2);
  EXPECT_NE(r.output.find("--windowed and --fullscreen cannot go together"), std::string::npos);
}

}  // namespace
