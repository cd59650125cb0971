// Recorded runs: a replay repeats its run exactly, and bad recordings are
// refused or run out cleanly.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/process.h"
#include "tests/support/test_folder.h"
#include "tests/support/xvfb.h"

namespace {

const std::string kProgram = SKYFANG_BUILD_DIR "/skyfang";
const std::string kCases = SKYFANG_TEST_DATA "/replays/";

std::string Read(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Temp(const std::string& name) {
  return test::ProgramScratchFile("replay_test_" + name);
}

std::string Write(const std::string& name, const std::string& text) {
  std::string path = Temp(name);
  std::ofstream(path) << text;
  return path;
}

// Records a scripted run, replays it, and expects the two traces to be one.
void ExpectReplayRepeatsRecording(const std::vector<std::string>& base,
                                  const std::vector<std::string>& env, const std::string& tag,
                                  int frames) {
  std::vector<std::string> record = base;
  record.insert(record.end(),
                {"--frames", std::to_string(frames), "--input", kCases + "easy_stage.input",
                 "--record", Temp(tag + ".rec"), "--trace", Temp(tag + ".first")});
  ProcessResult first = RunProcess(record, env);
  ASSERT_EQ(first.exit_status, 0) << first.output;
  std::vector<std::string> replay = base;
  replay.insert(replay.end(), {"--replay", Temp(tag + ".rec"), "--trace", Temp(tag + ".again")});
  ProcessResult again = RunProcess(replay, env);
  ASSERT_EQ(again.exit_status, 0) << again.output;
  std::string trace = Read(Temp(tag + ".first"));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), frames);
  EXPECT_EQ(Read(Temp(tag + ".again")), trace);  // the recorded close ends the replay too
}

TEST(Replay, StoredRunGivesItsStoredTraceAgain) {
  ProcessResult r = RunProcess({kProgram, "--headless", "--replay", kCases + "easy_stage.rec",
                                "--trace", Temp("stored.trace")});
  ASSERT_EQ(r.exit_status, 0) << r.output;
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(Read(Temp("stored.trace")), Read(kCases + "easy_stage.trace"));
}

TEST(Replay, HeadlessRecordingReplaysToAnIdenticalTrace) {
  ExpectReplayRepeatsRecording({kProgram, "--headless"}, {}, "headless", 700);
}

class RealReplay : public XvfbTest {};

TEST_F(RealReplay, RealWindowRecordingReplaysToAnIdenticalTrace) {
  ExpectReplayRepeatsRecording({kProgram, "--windowed"}, {DisplayEnv(), "SDL_AUDIODRIVER=dummy"},
                               "real", 240);
}

TEST(Replay, UnreadableRecordingsAreRefusedWithTheirReason) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"not a recording\n", "is not a recorded run"},
      {"skyfang replay 1\nS 5\nT 12\nT twelve\n", "line 4: cannot read \"T twelve\""},
      {"skyfang replay 1\nE Q 1 2 3\n", "line 2"},
      {"skyfang replay 1\nJ 0 1 2\n", "line 2"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string path = Write("bad" + std::to_string(i) + ".rec", cases[i].text);
    ProcessResult r = RunProcess({kProgram, "--headless", "--replay", path});
    EXPECT_EQ(r.exit_status, 2) << cases[i].text;
    EXPECT_NE(r.output.find(cases[i].message), std::string::npos) << r.output;
  }
  ProcessResult both = RunProcess({kProgram, "--headless", "--replay", kCases + "easy_stage.rec",
                                   "--input", kCases + "easy_stage.input"});
  EXPECT_EQ(both.exit_status, 2);
  EXPECT_NE(both.output.find("--replay brings its own input"), std::string::npos) << both.output;
}

// A recording cut off mid-run (here mid-line) replays as far as it goes, then
// the run goes on live.
TEST(Replay, RecordingCutShortGoesOnLive) {
  std::string full = Read(kCases + "easy_stage.rec");
  std::string path = Write("cut.rec", full.substr(0, full.size() / 2));
  ProcessResult r = RunProcess(
      {kProgram, "--headless", "--frames", "1200", "--replay", path, "--trace", Temp("cut.trace")});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  EXPECT_NE(r.output.find("going on live"), std::string::npos) << r.output;
  std::string trace = Read(Temp("cut.trace"));
  EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 1200);
}

}  // namespace
