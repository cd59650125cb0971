// The command line: each option parses from the one table, bad values are
// refused with a message, and the usage text and the README list the same options.
#include "app/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace {

bool Parse(std::vector<const char*> args, Options& options, std::string& error) {
  args.insert(args.begin(), "skyfang");
  return ParseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(OptionsTest, EveryOptionStoresItsValue) {
  Options options;
  std::string error;
  ASSERT_TRUE(
      Parse({"--windowed",   "--scale",     "3",        "--headless", "--frame-ms",   "20",
             "--frames",     "7",           "--input",  "in.txt",     "--screenshot", "5:shot.png",
             "--trace",      "t.json",      "--record", "r.txt",      "--replay",     "p.txt",
             "--screenshot", "2:early.bmp", "-h",       "--version"},
            options, error))
      << error;
  EXPECT_TRUE(options.windowed);
  EXPECT_EQ(options.scale, 3);
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frame_ms, 20u);
  EXPECT_EQ(options.frames, 7);
  EXPECT_EQ(options.input_file, "in.txt");
  ASSERT_EQ(options.screenshots.size(), 2u);  // every one is kept, in the order given
  EXPECT_EQ(options.screenshots[0].frame, 5);
  EXPECT_EQ(options.screenshots[0].file, "shot.png");
  EXPECT_EQ(options.screenshots[1].frame, 2);
  EXPECT_EQ(options.screenshots[1].file, "early.bmp");
  EXPECT_EQ(options.trace_file, "t.json");
  EXPECT_EQ(options.record_file, "r.txt");
  EXPECT_EQ(options.replay_file, "p.txt");
  EXPECT_TRUE(options.help);
  EXPECT_TRUE(options.version);
  EXPECT_EQ(options.command_line.rfind("--windowed --scale 3 --headless", 0), 0u);
}

TEST(OptionsTest, BadValuesAreRefusedWithAMessage) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--fast"}, "unknown option --fast"},
      {{"--scale"}, "--scale needs a value"},
      {{"--scale", "0"}, "--scale wants a whole number from 1 to 16"},
      {{"--scale", "17"}, "--scale wants a whole number from 1 to 16"},
      {{"--scale", "2x"}, "--scale wants a whole number from 1 to 16"},
      {{"--frame-ms", "60001"}, "--frame-ms wants milliseconds from 0 to 60000"},
      {{"--frames", "-1"}, "--frames wants a whole number of frames"},
      {{"--screenshot", "5"}, "--screenshot wants N:FILE with a frame number from 1"},
      {{"--screenshot", "0:a.png"}, "--screenshot wants N:FILE with a frame number from 1"},
      {{"--screenshot", "5:"}, "--screenshot wants N:FILE with a frame number from 1"},
  };
  for (const Case& c : cases) {
    Options options;
    std::string error;
    EXPECT_FALSE(Parse(c.args, options, error)) << c.args[0];
    EXPECT_EQ(error, c.message);
  }
}

// The trace's lines are the game's: without a trace registered, --trace fails as a file that
// cannot be made, and nothing is made.
TEST(OptionsTest, TraceWithoutARegisteredTraceFails) {
  Options options;
  std::string error;
  ASSERT_TRUE(Parse({"--trace", "t.json"}, options, error)) << error;
  EXPECT_FALSE(ApplyOptions(options, error));
  EXPECT_EQ(error, "cannot create t.json");
  EXPECT_FALSE(std::filesystem::exists("t.json"));
}

TEST(OptionsTest, UsageTextListsEveryOptionOfTheTable) {
  std::string usage = UsageText();
  for (const OptionSpec& option : OptionTable()) {
    std::string shown = std::string("  ") + option.name + (option.value ? " " : "") +
                        (option.value ? option.value : "");
    EXPECT_NE(usage.find(shown), std::string::npos) << option.name;
    EXPECT_NE(usage.find(option.summary), std::string::npos) << option.name;
  }
}

TEST(OptionsTest, ReadmeOptionsTableNamesTheSameOptions) {
  std::ifstream file(SKYFANG_TEST_DATA "/../../README.md");
  ASSERT_TRUE(file) << "README.md not found";
  std::stringstream text;
  text << file.rdbuf();
  std::string readme = text.str();
  size_t start = readme.find("## Command-line options");
  ASSERT_NE(start, std::string::npos);
  size_t end = readme.find("\n## ", start + 1);
  std::string section = readme.substr(start, end - start);
  std::set<std::string> documented;
  std::regex row(R"(\n\| `(--[a-z-]+))");
  for (std::sregex_iterator it(section.begin(), section.end(), row), last; it != last; ++it)
    documented.insert((*it)[1]);
  std::set<std::string> offered;
  for (const OptionSpec& option : OptionTable()) offered.insert(option.name);
  EXPECT_EQ(documented, offered);
}

}  // namespace
