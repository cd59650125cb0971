// The built program with a joystick that appears, at rest, after start-up.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/test_folder.h"

namespace {

const std::string kProgram = SKYFANG_BUILD_DIR "/skyfang";

// GameState of every traced frame, in order.
std::vector<int> GameStates(const std::string& trace_path) {
  std::ifstream trace(trace_path);
  std::vector<int> states;
  const std::regex state("\"GameState\":([0-9]+)");
  std::smatch m;
  for (std::string line; std::getline(trace, line);)
    if (std::regex_search(line, m, state)) states.push_back(std::stoi(m[1]));
  return states;
}

TEST(LateJoystick, ARestingPadLeavesTheTitleToTheKeyboard) {
  const test::ScratchFolder scratch;
  const std::string folder = scratch.path();
  const std::string script = folder + "/late_pad.input";
  std::ofstream(script) << "0  joy axes 32767 32767\n"
                           "20 key Return down\n"
                           "22 key Return up\n"
                           "60 key Escape down\n"
                           "62 key Escape up\n";
  const std::string trace = folder + "/late_pad.trace";
  ProcessResult r =
      RunProcess({kProgram, "--headless", "--frames", "120", "--input", script, "--trace", trace});
  ASSERT_EQ(r.exit_status, 0) << r.output;
  const std::vector<int> states = GameStates(trace);
  ASSERT_EQ(states.size(), 120u);
  // Return starts the easy scheme, still selected; Escape brings the title back.
  for (size_t frame : {10u, 19u, 70u, 119u}) EXPECT_EQ(states[frame], 1) << "frame " << frame;
  for (size_t frame : {25u, 40u, 59u}) EXPECT_EQ(states[frame], 2) << "frame " << frame;
}

}  // namespace
