// The stored replays run twice in child processes of the test, once drawing
// only where pictures change and once on the full-screen reference path:
// every presented picture must be the same, pixel for pixel.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "game/registration.h"
#include "platform/display/drawn_region.h"
#include "platform/display/kept_frame.h"
#include "platform/files/paths.h"
#include "tests/support/test_folder.h"

namespace {

const std::string kCases = SKYFANG_TEST_DATA "/replays/";

std::vector<uint64_t> digests;

// FNV-1a over the picture's rows.
void Note(const platform::PixelBuffer& frame) {
  const size_t row = size_t(frame.width) * size_t(frame.format.bits_per_pixel / 8);
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < frame.height; ++y)
    for (size_t i = 0; i < row; ++i)
      h = (h ^ frame.pixels[size_t(y) * frame.pitch + i]) * 1099511628211ull;
  digests.push_back(h);
}

struct ReplayRun {
  std::vector<uint64_t> digests;  // one per presented picture
  std::string trace;
};

std::string Read(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Replays the recording in a child process as the program would, with region
// tracking on or off, and brings back what it presented.
ReplayRun Replay(const std::string& recording, bool tracking) {
  const std::string trace = test::ProgramScratchFile(
      std::string("presented_frames_") + (tracking ? "tracked" : "reference") + ".trace");
  int channel[2];
  EXPECT_EQ(pipe(channel), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    platform::SetRegionTracking(tracking);
    platform::SetPresentObserver(Note);
    platform::SetProgramFolder(SKYFANG_BUILD_DIR);
    const char* argv[] = {"skyfang",         "--headless", "--replay",
                          recording.c_str(), "--trace",    trace.c_str()};
    RegisterGame();
    const int status = RunProgram(6, argv);
    if (status != 0) _exit(status);
    const size_t bytes = digests.size() * sizeof(uint64_t);
    const bool sent = write(channel[1], digests.data(), bytes) == ssize_t(bytes);
    _exit(sent ? 0 : 3);
  }
  close(channel[1]);
  ReplayRun run;
  uint64_t digest;
  while (read(channel[0], &digest, sizeof digest) == ssize_t(sizeof digest))
    run.digests.push_back(digest);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  run.trace = Read(trace);
  return run;
}

TEST(PresentedFrames, TrackedDrawingPresentsWhatTheFullScreenPathPresents) {
  for (const auto& entry : std::filesystem::directory_iterator(kCases)) {
    if (entry.path().extension() != ".rec") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const ReplayRun tracked = Replay(entry.path().string(), true);
    const ReplayRun reference = Replay(entry.path().string(), false);
    std::filesystem::path stored = entry.path();
    // The recorded game ran, the same way on both paths.
    EXPECT_TRUE(tracked.trace == Read(stored.replace_extension(".trace")));
    EXPECT_TRUE(reference.trace == tracked.trace);
    ASSERT_GT(tracked.digests.size(), 1000u);
    ASSERT_EQ(tracked.digests.size(), reference.digests.size());
    size_t differing = 0, first = 0;
    for (size_t i = 0; i < tracked.digests.size(); ++i)
      if (tracked.digests[i] != reference.digests[i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0u) << "the first differing picture is number " << first;
  }
}

}  // namespace
