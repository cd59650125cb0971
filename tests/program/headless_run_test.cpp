// The built program run headless with its command-line options.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "tests/support/process.h"
#include "tests/support/test_folder.h"

namespace {

const std::string kProgram = SKYFANG_BUILD_DIR "/skyfang";

std::string WriteScript(const std::string& name, const std::string& text) {
  std::string path = test::ProgramScratchFile(name);
  std::ofstream(path) << text;
  return path;
}

TEST(HeadlessRun, FrameLimitClosesTheProgramCleanly) {
  ProcessResult r = RunProcess({kProgram, "--headless", "--frames", "100"});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  EXPECT_EQ(r.output, "");
}

TEST(HeadlessRun, ScriptedCloseEndsTheProgram) {
  std::string script = WriteScript("close_at_5.input",
                                   "# a player who gives up at once\n"
                                   "2 key Escape down\n"
                                   "3 key escape up\n"
                                   "4 joy axes 0 65535\n"
                                   "5 close\n");
  ProcessResult r = RunProcess({kProgram, "--headless", "--frame-ms", "20", "--input", script});
  EXPECT_EQ(r.exit_status, 0) << r.output;
}

TEST(HeadlessRun, BadOptionsAreRefusedWithTheUsage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {{{"--fast"}, "unknown option --fast"},
                        {{"--scale", "0"}, "--scale wants"},
                        {{"--frames"}, "--frames needs a value"},
                        {{"--frame-ms", "ten"}, "--frame-ms wants"},
                        {{"--input", "/nonexistent/script"}, "cannot read /nonexistent/script"}};
  for (const Case& c : cases) {
    std::vector<std::string> argv = {kProgram, "--headless"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ProcessResult r = RunProcess(argv);
    EXPECT_EQ(r.exit_status, 2) << c.message;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("usage: skyfang"), std::string::npos);
  }
}

TEST(HeadlessRun, MalformedScriptNamesItsLine) {
  std::string script = WriteScript("bad.input", "1 key Left down\n2 key Left sideways\n");
  ProcessResult r = RunProcess({kProgram, "--headless", "--frames", "5", "--input", script});
  EXPECT_EQ(r.exit_status, 2);
  EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
}

// The trace frames (the frame stepped at input frame f is trace frame f + 1)
// in which GameState first becomes 2, and first becomes 1 again after that.
std::pair<int, int> StartAndLeave(const std::string& script) {
  const std::string trace = test::ProgramScratchFile("start_and_leave.trace");
  ProcessResult r = RunProcess({kProgram, "--headless", "--frames", "230", "--input",
                                WriteScript("start_and_leave.input", script), "--trace", trace});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  std::ifstream in(trace);
  std::pair<int, int> frames{-1, -1};
  int frame = 0;
  for (std::string line; std::getline(in, line);) {
    ++frame;
    const bool playing = line.find("\"GameState\":2") != std::string::npos;
    if (playing && frames.first < 0) frames.first = frame;
    if (!playing && frames.first >= 0 && frames.second < 0) frames.second = frame;
  }
  return frames;
}

// Return starts a game in the frame it is scripted for; leaving by the
// Escape key and by joystick button 4 scripted for the same frame happens
// in that same frame.
TEST(HeadlessRun, ScriptedKeysAndJoystickButtonsActInTheFrameTheyName) {
  const std::string start = "60 key Return down\n63 key Return up\n";
  EXPECT_EQ(StartAndLeave(start + "200 key Escape down\n203 key Escape up\n"),
            std::make_pair(61, 201));
  EXPECT_EQ(StartAndLeave(start + "200 joy button 4 down\n203 joy button 4 up\n"),
            std::make_pair(61, 201));
}

TEST(HeadlessRun, HelpListsTheOptions) {
  ProcessResult r = RunProcess({kProgram, "--help"});
  EXPECT_EQ(r.exit_status, 0);
  for (const char* option :
       {"--windowed", "--scale", "--headless", "--frame-ms", "--frames", "--input"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

}  // namespace
