// The built program run headless with its command-line options.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/process.h"

namespace {

const std::string kProgram = SKYFANG_BUILD_DIR "/skyfang";

std::string WriteScript(const std::string& name, const std::string& text) {
  std::string path = std::string(SKYFANG_BUILD_DIR) + "/" + name;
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

TEST(HeadlessRun, HelpListsTheOptions) {
  ProcessResult r = RunProcess({kProgram, "--help"});
  EXPECT_EQ(r.exit_status, 0);
  for (const char* option :
       {"--windowed", "--scale", "--headless", "--frame-ms", "--frames", "--input"})
    EXPECT_NE(r.output.find(option), std::string::npos) << option;
}

}  // namespace
