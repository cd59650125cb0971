// The files a run writes and the files it reads, through the built program:
// outputs checked before anything is made, failures named and counted in the
// exit status, inputs bounded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/process.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;

const std::string kProgram = SKYFANG_BUILD_DIR "/skyfang";
const std::string kCases = SKYFANG_TEST_DATA "/replays/";

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

class RunFiles : public TestFolderTest {
 protected:
  ProcessResult Run(std::vector<std::string> args) const {
    args.insert(args.begin(), {kProgram, "--headless"});
    return RunProcess(args);
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    return names;
  }
};

// Refused at the start, with status 2 and a line naming the option; no file is made at all.
TEST_F(RunFiles, BadOutputPathsAreRefusedBeforeAnyFileIsMade) {
  fs::create_directories(folder_ / "a-folder");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--record", At("r"), "--trace", "/missing/t"},
       "--trace /missing/t: no folder /missing: No such file or directory"},
      {{"--screenshot", "5:/missing/s.png", "--record", At("r")},
       "--screenshot 5:/missing/s.png: no folder /missing"},
      {{"--trace", At("a-folder"), "--record", At("r")},
       "--trace " + At("a-folder") + ": it is a folder"},
      {{"--screenshot", "3:/sys/shot.png", "--trace", At("t")},
       "--screenshot 3:/sys/shot.png: cannot write into /sys: "},
      {{"--trace", At("same"), "--record", At("same")},
       "--trace " + At("same") + " and --record " + At("same") + " name the same file"},
      {{"--screenshot", "2:" + At("s.png"), "--screenshot", "4:" + folder_.string() + "/./s.png"},
       "--screenshot 2:" + At("s.png") + " and --screenshot 4:"},
      {{"--input", kCases + "easy_stage.input", "--trace", kCases + "easy_stage.input"},
       "--trace " + kCases + "easy_stage.input would overwrite the file of --input"},
  };
  for (const Case& c : cases) {
    ProcessResult r = Run(c.args);
    EXPECT_EQ(r.exit_status, 2) << c.message;
    EXPECT_NE(r.output.find("skyfang: " + c.message), std::string::npos) << r.output;
    EXPECT_EQ(Entries(), std::vector<std::string>{"a-folder"}) << c.message;
  }
}

TEST_F(RunFiles, HelpAndVersionActBeforeAnyOptionAndMakeNoFile) {
  for (const char* first : {"--help", "--version"}) {
    ProcessResult r = Run({first, "--record", At("r"), "--trace", At("t")});
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_TRUE(Entries().empty()) << first;
  }
  EXPECT_EQ(RunProcess({kProgram, "--version"}).output, "skyfang 1.0.0\n");
}

TEST_F(RunFiles, EveryScreenshotIsWrittenAndOneNeverReachedIsNamed) {
  ProcessResult r = Run({"--frames", "10", "--screenshot", "3:" + At("a.png"), "--screenshot",
                         "7:" + At("b.bmp"), "--screenshot", "50:" + At("late.png")});
  EXPECT_EQ(r.exit_status, 1);
  EXPECT_EQ(r.output, "skyfang: --screenshot 50:" + At("late.png") +
                          " not written: the run ended after 10 frames\n");
  EXPECT_EQ(Read(folder_ / "a.png").substr(1, 3), "PNG");
  EXPECT_EQ(Read(folder_ / "b.bmp").substr(0, 2), "BM");
  EXPECT_EQ(Entries().size(), 2u) << "no temporary file stays behind";
}

// /dev/full refuses every write as a full disk does.
TEST_F(RunFiles, AnOutputThatCannotBeWrittenMakesTheStatusOneWithALine) {
  for (const char* option : {"--trace", "--record"}) {
    ProcessResult r = Run({"--frames", "20", option, "/dev/full"});
    EXPECT_EQ(r.exit_status, 1) << option;
    EXPECT_EQ(r.output, std::string("skyfang: ") + option +
                            " /dev/full not written: No space left on device\n");
  }
  EXPECT_TRUE(fs::exists("/dev/full"));
}

TEST_F(RunFiles, InputFilesMustBeRegularAndOfBoundedSize) {
  { std::ofstream big(At("big.input")); }
  fs::resize_file(At("big.input"), (16 << 20) + 1);  // sparse: no disk is filled
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--input", "/dev/zero"}, "cannot read /dev/zero: not a regular file"},
      {{"--replay", "/dev/zero"}, "cannot read /dev/zero: not a regular file"},
      {{"--input", folder_.string()}, "cannot read " + folder_.string() + ": it is a folder"},
      {{"--input", At("big.input")}, "larger than 16777216 bytes"},
      {{"--replay", At("big.input")}, "larger than 16777216 bytes"},
  };
  for (const Case& c : cases) {
    ProcessResult r = Run(c.args);
    EXPECT_EQ(r.exit_status, 2) << c.message;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
  }
}

TEST_F(RunFiles, MalformedLinesAreNamedAndQuotedShort) {
  const std::string binary = std::string("3 key \x01\x02\xff", 9) + std::string(1 << 20, 'x');
  struct Case {
    std::string script;
    std::string message;
  };
  const Case cases[] = {
      {"99999999999999999999 key Left down\n",
       "line 1: number out of range in \"99999999999999999999 key Left down\""},
      {"1 key Left down\n2 mouse 1 99999999999999999999999\n", "line 2: number out of range in"},
      {"1 key Left down\r\n" + binary + "\n",
       "line 2: cannot read \"3 key ???" + std::string(71, 'x') + "\"...\n"},
  };
  for (const Case& c : cases) {
    std::ofstream(At("bad.input"), std::ios::binary) << c.script;
    ProcessResult r = Run({"--input", At("bad.input")});
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output.substr(0, 300);
    EXPECT_LT(r.output.size(), 2000u);
  }
}

TEST_F(RunFiles, ARecordingWithCrLfLineEndsReplays) {
  std::string recording = Read(kCases + "easy_stage.rec"), crlf;
  for (char c : recording) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::ofstream(At("crlf.rec"), std::ios::binary) << crlf;
  ProcessResult r = Run({"--replay", At("crlf.rec"), "--trace", At("t")});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  EXPECT_EQ(Read(folder_ / "t"), Read(kCases + "easy_stage.trace"));
  std::ofstream(At("over.rec"), std::ios::binary) << "skyfang replay 1\r\nT 4294967296\r\n";
  r = Run({"--replay", At("over.rec")});
  EXPECT_EQ(r.exit_status, 2);
  EXPECT_NE(r.output.find("line 2: number out of range in \"T 4294967296\""), std::string::npos)
      << r.output;
}

}  // namespace
