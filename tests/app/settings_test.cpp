// The settings file: every setting reads and writes back, malformed lines are
// named and ignored, the file is updated in place, and a file or folder that
// cannot be read or written leaves the game running on its settings.
#include "app/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/key_names.h"
#include "tests/support/test_folder.h"

namespace {

using platform::PictureFilter;

std::string Read(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

Settings Parsed(const std::string& text, std::vector<std::string>* problems = nullptr) {
  Settings s;
  std::vector<std::string> ignored;
  ParseSettings(text, s, problems ? *problems : ignored);
  return s;
}

TEST(Settings, EveryValueIsRead) {
  const Settings s = Parsed(
      "fullscreen = no\nscale = 3\nwindow_size = 1000x750\nfilter = linear\nvsync = off\n"
      "music_volume = 40\neffects_volume = 0\nsoundfont = /usr/share/sounds/sf2/x.sf2\n"
      "key_fire = Z, Return\nkey_left = A\nkey_right = d\nkey_up = W\nkey_down = S\n"
      "key_escape = Q\n");
  EXPECT_FALSE(s.fullscreen);
  EXPECT_EQ(s.scale, 3);
  EXPECT_EQ(s.window_width, 1000);
  EXPECT_EQ(s.window_height, 750);
  EXPECT_EQ(s.filter, PictureFilter::Linear);
  EXPECT_FALSE(s.vsync);
  EXPECT_EQ(s.sound.music_volume, 40);
  EXPECT_EQ(s.sound.effects_volume, 0);
  EXPECT_EQ(s.sound.soundfont, "/usr/share/sounds/sf2/x.sf2");
  EXPECT_EQ(s.keys[size_t(GameKey::Fire)], (std::vector<int>{'Z', 0x0D}));
  EXPECT_EQ(s.keys[size_t(GameKey::Left)], (std::vector<int>{'A'}));
  EXPECT_EQ(s.keys[size_t(GameKey::Right)], (std::vector<int>{'D'}));
  EXPECT_EQ(s.keys[size_t(GameKey::Escape)], (std::vector<int>{'Q'}));
}

TEST(Settings, WrittenTextReadsBackAsTheSameSettings) {
  Settings s;
  s.fullscreen = false;
  s.scale = 2;
  s.window_width = 800;
  s.window_height = 600;
  s.filter = PictureFilter::Nearest;
  s.vsync = false;
  s.sound = {10, 90, "/tmp/font.sf2"};
  s.keys[size_t(GameKey::Fire)] = {'X', 0x60 + 5, 0x70 + 4};
  const std::string text = UpdateSettingsText("", s);
  std::vector<std::string> problems;
  EXPECT_EQ(Parsed(text, &problems), s) << text;
  EXPECT_TRUE(problems.empty());
  EXPECT_NE(text.find("key_fire = X Num5 F5\n"), std::string::npos) << text;
  EXPECT_EQ(Parsed(UpdateSettingsText("", Settings{})), Settings{});
}

TEST(Settings, MalformedLinesAreNamedAndChangeNothing) {
  struct Case {
    const char* line;
    const char* problem;
  };
  const Case cases[] = {
      {"fullscreen = maybe", "line 2: fullscreen wants yes or no"},
      {"scale = 0", "line 2: scale wants a whole number from 1 to 16"},
      {"scale = 0x2", "line 2: scale wants a whole number from 1 to 16"},
      {"window_size = 100x100", "line 2: window_size wants WIDTHxHEIGHT"},
      {"filter = blurry", "line 2: filter wants sharp, nearest or linear"},
      {"music_volume = 101", "line 2: music_volume wants a whole number from 0 to 100"},
      {"effects_volume = -1", "line 2: effects_volume wants a whole number from 0 to 100"},
      {"key_fire = Space Banana", "line 2: key_fire names no key: Banana"},
      {"colour = red", "line 2: no setting is called colour"},
      {"just words", "line 2: not a setting (name = value)"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    const Settings s = Parsed(std::string("# comment\n") + c.line + "\n\n", &problems);
    EXPECT_EQ(s, Settings{}) << c.line;
    ASSERT_EQ(problems.size(), 1u) << c.line;
    EXPECT_EQ(problems[0].rfind(c.problem, 0), 0u) << problems[0];
  }
}

TEST(Settings, AKeyBelongsToTheGameKeyOfTheLastLineNamingIt) {
  const Settings s = Parsed("key_fire = Left Z\nkey_up = Z\n");
  EXPECT_EQ(s.keys[size_t(GameKey::Fire)], (std::vector<int>{0x25}));
  EXPECT_EQ(s.keys[size_t(GameKey::Left)], (std::vector<int>{}));  // Left now fires
  EXPECT_EQ(s.keys[size_t(GameKey::Up)], (std::vector<int>{'Z'}));
  for (int vk : {0x25, 0x5A, 0x60 + 8, 0x70 + 11, 0x0D, 0xC0}) EXPECT_EQ(KeyCode(KeyName(vk)), vk);
}

TEST(Settings, UpdatingKeepsCommentsUnknownLinesAndOrder) {
  const std::string text =
      "# mine\nfilter = nearest\n\nfuture_setting = 7\nscale = 5 \nnot a line\n";
  Settings s = Parsed(text);
  s.fullscreen = false;
  s.scale = 2;
  const std::string updated = UpdateSettingsText(text, s);
  EXPECT_EQ(updated.rfind("# mine\nfilter = nearest\n\nfuture_setting = 7\nscale = 2\nnot a line\n"
                          "fullscreen = no\n",
                          0),
            0u)
      << updated;
  EXPECT_NE(updated.find("soundfont =\n"), std::string::npos);
}

class SettingsFile : public testing::Test {
 protected:
  void SetUp() override { path_ = folder_.path() + "/skyfang.ini"; }
  // What the program says on stderr while f runs.
  template <typename F>
  std::string Stderr(F f) {
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
  }
  test::ScratchFolder folder_;
  std::string path_;
};

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsSilentlyAndIsMadeOnTheFirstChange) {
  Settings loaded;
  EXPECT_EQ(Stderr([&] { loaded = LoadSettings(path_); }), "");
  EXPECT_EQ(loaded, Settings{});
  Settings changed = loaded;
  changed.fullscreen = false;
  ChangeSettings(changed);
  EXPECT_FALSE(Parsed(Read(path_)).fullscreen);
  EXPECT_EQ(Read(path_).rfind("# SKYFANG settings", 0), 0u);
}

// The command line's values are the run's, never the file's: a change in play
// writes only the setting that changed.
TEST_F(SettingsFile, AChangeWritesOnlyWhatChangedAndKeepsTheRest) {
  Write(path_, "scale = 3\nfilter = linear\n# kept\n");
  Settings run = LoadSettings(path_);
  run.filter = PictureFilter::Nearest;  // --filter nearest
  run.scale = 1;                        // --scale 1
  UseSettings(run);
  Settings changed = ActiveSettings();
  changed.fullscreen = false;
  ChangeSettings(changed);
  const Settings saved = Parsed(Read(path_));
  EXPECT_FALSE(saved.fullscreen);
  EXPECT_EQ(saved.scale, 3);
  EXPECT_EQ(saved.filter, PictureFilter::Linear);
  EXPECT_NE(Read(path_).find("# kept"), std::string::npos);
  EXPECT_EQ(ActiveSettings(), changed);
  ChangeSoundSettings({25, 75, ""});
  EXPECT_EQ(Parsed(Read(path_)).sound, (SoundSettings{25, 75, ""}));
  EXPECT_EQ(CurrentSoundSettings(), (SoundSettings{25, 75, ""}));
}

TEST_F(SettingsFile, MalformedLinesAreNamedOnceWithTheFile) {
  Write(path_, "scale = 2\nscale = huge\nvsync = no\n");
  Settings loaded;
  const std::string said = Stderr([&] { loaded = LoadSettings(path_); });
  EXPECT_EQ(said,
            "skyfang: " + path_ + ", line 2: scale wants a whole number from 1 to 16 (ignored)\n");
  EXPECT_EQ(loaded.scale, 2);
  EXPECT_FALSE(loaded.vsync);
  // Written back, the bad line holds the value in effect.
  Settings changed = loaded;
  changed.fullscreen = false;
  EXPECT_EQ(Stderr([&] { ChangeSettings(changed); }), "");
  std::vector<std::string> problems;
  Parsed(Read(path_), &problems);
  EXPECT_TRUE(problems.empty()) << Read(path_);
}

// Root may write anywhere, so the folder that cannot be made lies under a file.
TEST_F(SettingsFile, AnUnwritableFolderIsToldOnceAndTheGameGoesOn) {
  const std::string file = folder_.path() + "/plain-file";
  Write(file, "x");
  const std::string path = file + "/skyfang/skyfang.ini";
  EXPECT_EQ(Stderr([&] { LoadSettings(path); }), "");
  Settings changed = ActiveSettings();
  changed.fullscreen = false;
  const std::string said = Stderr([&] {
    ChangeSettings(changed);
    changed.scale = 2;
    ChangeSettings(changed);
  });
  EXPECT_EQ(said.rfind("skyfang: settings not saved: " + file, 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
  EXPECT_EQ(ActiveSettings().scale, 2);  // in effect all the same
}

TEST_F(SettingsFile, AnUnreadableFileIsNeverOverwritten) {
  mkdir(path_.c_str(), 0700);  // a folder where the file should be
  Settings loaded;
  const std::string said = Stderr([&] { loaded = LoadSettings(path_); });
  EXPECT_NE(said.find(path_ + " is not a file; the settings are the defaults"), std::string::npos);
  EXPECT_EQ(loaded, Settings{});
  Settings changed = loaded;
  changed.vsync = false;
  EXPECT_NE(Stderr([&] { ChangeSettings(changed); }).find("could not be read, so it is left alone"),
            std::string::npos);
  struct stat st;
  ASSERT_EQ(stat(path_.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  rmdir(path_.c_str());
}

TEST(SettingsPath, FollowsTheConfigHomeElseTheHome) {
  const std::string saved_config = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
  const std::string saved_home = getenv("HOME") ? getenv("HOME") : "";
  setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
  EXPECT_EQ(DefaultSettingsPath(), "/somewhere/config/skyfang/skyfang.ini");
  setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(DefaultSettingsPath(), "/home/player/.config/skyfang/skyfang.ini");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("HOME");
  EXPECT_EQ(DefaultSettingsPath(), "");
  if (!saved_config.empty()) setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
  if (!saved_home.empty()) setenv("HOME", saved_home.c_str(), 1);
}

}  // namespace
