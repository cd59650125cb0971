// The desktop side of the real window on a virtual X server: Alt+Enter during
// play from a real X client, the settings' window and keys, and what each
// filter shows in the window at 1.5x, through both ways of presenting.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/desktop.h"
#include "app/run_control.h"
#include "app/states.h"
#include "draw/directdraw.h"
#include "platform/display/scaler.h"
#include "platform/display/sdl_presenter.h"
#include "platform/os/keys.h"
#include "platform/os/queue.h"
#include "platform/os/window.h"
#include "tests/support/main_window.h"
#include "tests/support/process.h"
#include "tests/support/test_folder.h"
#include "tests/support/xvfb.h"

namespace {

const std::string kProgram = SKYFANG_BUILD_DIR "/skyfang";

std::string Read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class DesktopWindowTest : public XvfbTest {
 protected:
  void SetUp() override {
    XvfbTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(StartWindowManager());
    folder_ = scratch_.path();
  }
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }
  // "WIDTHxHEIGHT" of the window, as the X server has it.
  std::string Geometry(const std::string& window) const {
    ProcessResult r = X({"xdotool", "getwindowgeometry", window});
    size_t at = r.output.find("Geometry: ");
    return at == std::string::npos ? ""
                                   : r.output.substr(at + 10, r.output.find('\n', at) - at - 10);
  }
  bool WaitForGeometry(const std::string& window, const std::string& wanted) const {
    for (int i = 0; i < 200; ++i, usleep(25000))
      if (Geometry(window) == wanted) return true;
    return false;
  }
  test::ScratchFolder scratch_;
  std::string folder_;
};

// Ends a child the test did not see end, so that no program outlives its server.
struct Child {
  explicit Child(pid_t p) : pid(p) {}
  ~Child() {
    if (pid > 0) kill(pid, SIGKILL), WaitProcess(pid, 5000);
  }
  int End() {
    kill(pid, SIGTERM);
    int status = WaitProcess(pid, 15000);
    if (status != -1) pid = -1;
    return status;
  }
  pid_t pid;
};

// The frame at which each recorded event of the given text happened.
std::vector<int> FramesOf(const std::string& recording, const std::string& event) {
  std::vector<int> frames;
  int frame = 0;
  for (const std::string& line : Lines(recording)) {
    if (line == "F") ++frame;
    if (line.rfind(event, 0) == 0) frames.push_back(frame);
  }
  return frames;
}

// Waits, up to thirty seconds, until the trace written so far (it is written
// in blocks) has a line that satisfies the condition; that line's frame, or -1.
int WaitForTrace(const std::string& path,
                 const std::function<bool(const std::string&)>& condition) {
  for (int i = 0; i < 1200; ++i, usleep(25000)) {
    const std::vector<std::string> lines = Lines(Read(path));
    for (size_t n = lines.size(); n-- > 0;)
      if (condition(lines[n])) return int(n) + 1;
  }
  return -1;
}

double ShipX(const std::string& trace_line) {
  size_t at = trace_line.find("\"ship\":[");
  return at == std::string::npos ? 0.0 : std::atof(trace_line.c_str() + at + 8);
}

// A real X client presses Alt+Enter in play while it holds Left: the window
// goes full screen, the game goes on (a headless replay of the run gives the
// same trace), Left stays held through the switch, and the choice is saved.
TEST_F(DesktopWindowTest, AltEnterDuringPlaySwitchesModeAndTheGameGoesOn) {
  const std::string settings = Path("skyfang.ini");
  std::ofstream(Path("play.input")) << "60 key return down\n63 key return up\n";
  Child program(
      StartProcess({kProgram, "--windowed", "--settings", settings, "--input", Path("play.input"),
                    "--record", Path("run.rec"), "--trace", Path("live.trace")},
                   {DisplayEnv(), "SDL_AUDIODRIVER=dummy"}));
  const std::string window = FindWindow(program.pid);
  ASSERT_FALSE(window.empty());
  ASSERT_TRUE(WaitForGeometry(window, "640x480"));
  X({"xdotool", "windowfocus", "--sync", window});
  // Once the stage's intro is over the ship answers the keys.
  const int movable = WaitForTrace(Path("live.trace"), [](const std::string& line) {
    return line.find("\"GameState\":2") != std::string::npos &&
           line.find("\"StageTimer\":0,") != std::string::npos;
  });
  ASSERT_GT(movable, 0);
  X({"xdotool", "keydown", "Left"});
  usleep(200000);
  X({"xdotool", "key", "alt+Return"});
  EXPECT_TRUE(WaitForGeometry(window, "1024x768")) << Geometry(window);
  const size_t switched = Lines(Read(Path("live.trace"))).size();
  for (int i = 0; i < 1200 && Lines(Read(Path("live.trace"))).size() < switched + 60; ++i)
    usleep(25000);
  X({"xdotool", "keyup", "Left"});
  usleep(300000);
  ASSERT_EQ(program.End(), 0);

  ProcessResult replay = RunProcess(
      {kProgram, "--headless", "--replay", Path("run.rec"), "--trace", Path("replayed.trace")});
  ASSERT_EQ(replay.exit_status, 0) << replay.output;
  const std::string live = Read(Path("live.trace"));
  EXPECT_EQ(Read(Path("replayed.trace")), live);

  const std::string recording = Read(Path("run.rec"));
  const std::vector<int> alt = FramesOf(recording, "E K 18 1");
  const std::vector<int> left_down = FramesOf(recording, "E K 37 1");
  const std::vector<int> left_up = FramesOf(recording, "E K 37 0");
  ASSERT_EQ(alt.size(), 1u) << recording;
  ASSERT_FALSE(left_down.empty());
  ASSERT_EQ(left_up.size(), 1u) << "Left was let go once, by the X client";
  EXPECT_LT(left_down.front(), alt[0]);
  EXPECT_GT(left_up[0], alt[0] + 10);
  for (int frame : FramesOf(recording, "E K 13"))  // only the script's, on the title
    EXPECT_LT(frame, movable) << "the game saw the Return of Alt+Enter";

  const std::vector<std::string> frames = Lines(live);
  ASSERT_GT(frames.size(), size_t(left_up[0]));
  for (int f = alt[0]; f < int(frames.size()); ++f)
    ASSERT_NE(frames[size_t(f)].find("\"GameState\":2"), std::string::npos) << frames[size_t(f)];
  EXPECT_LT(ShipX(frames[size_t(left_up[0]) - 2]), ShipX(frames[size_t(alt[0])]))
      << "the ship flew on left after the switch";
  EXPECT_NE(Read(settings).find("\nfullscreen = yes\n"), std::string::npos) << Read(settings);
}

TEST_F(DesktopWindowTest, TheSettingsShapeTheWindow) {
  struct Case {
    const char* settings;
    const char* geometry;
  };
  const Case cases[] = {
      {"fullscreen = yes\n", "1024x768"},
      {"fullscreen = no\n", "640x480"},
      {"fullscreen = no\nwindow_size = 800x600\n", "800x600"},
  };
  for (const Case& c : cases) {
    std::ofstream(Path("shape.ini")) << c.settings;
    Child program(StartProcess({kProgram, "--settings", Path("shape.ini")},
                               {DisplayEnv(), "SDL_AUDIODRIVER=dummy"}));
    const std::string window = FindWindow(program.pid);
    ASSERT_FALSE(window.empty()) << c.settings;
    EXPECT_TRUE(WaitForGeometry(window, c.geometry)) << c.settings << Geometry(window);
    EXPECT_EQ(program.End(), 0);
  }
}

// In this process: the window and keys as StartDesktop sets them up.
class DesktopInProcess : public DesktopWindowTest {
 protected:
  void Open(const Settings& settings) {
    OpenWindowsHere();
    StartDesktop(settings);
    OpenMainWindow(FullScreen ? os::WindowStyle::Popup : os::WindowStyle::Captioned);
    ASSERT_NE(MainWindow, nullptr);
    InitApplication();
    window_ = FindWindow(getpid());
    ASSERT_FALSE(window_.empty());
  }
  std::string window_;
};

TEST_F(DesktopInProcess, BoundKeysReadAsTheirGameKeysAndOthersAsThemselves) {
  Settings settings;
  settings.fullscreen = false;
  settings.keys[size_t(GameKey::Fire)] = {'Z'};
  settings.keys[size_t(GameKey::Up)] = {0x26, 'W'};
  Open(settings);
  X({"xdotool", "windowfocus", "--sync", window_});
  struct Case {
    const char* keysym;
    int reads_as;
  };
  for (const Case& c : {Case{"z", os::vk::Space}, Case{"w", os::vk::Up},
                        Case{"space", os::vk::Space}, Case{"Left", os::vk::Left}}) {
    X({"xdotool", "keydown", c.keysym});
    EXPECT_TRUE(ServeMessagesUntil([&] { return KeyDown(c.reads_as); })) << c.keysym;
    X({"xdotool", "keyup", c.keysym});
    EXPECT_TRUE(ServeMessagesUntil([&] { return !KeyDown(c.reads_as); })) << c.keysym;
  }
  X({"xdotool", "keydown", "z"});
  EXPECT_TRUE(ServeMessagesUntil([] { return KeyDown(os::vk::Space); }));
  EXPECT_FALSE(KeyDown('Z'));
  X({"xdotool", "keyup", "z"});
}

TEST_F(DesktopInProcess, TheWindowOpensAtTheScaleOrTheSizeTheSettingsHold) {
  Settings settings;
  settings.fullscreen = false;
  settings.window_width = 700;
  settings.window_height = 500;
  Open(settings);
  EXPECT_EQ(os::GetWindowShape(MainWindow), (os::WindowShape{false, 700, 500}));
  EXPECT_TRUE(WaitForGeometry(window_, "700x500"));
  ToggleFullScreen();
  EXPECT_TRUE(WaitForGeometry(window_, "1024x768"));
  EXPECT_TRUE(os::GetWindowShape(MainWindow).full_screen);
  ToggleFullScreen();
  EXPECT_TRUE(WaitForGeometry(window_, "700x500")) << Geometry(window_);
}

// An X window dump of a 24-bit TrueColor window: its pixels as 0x00RRGGBB.
struct WindowDump {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

uint32_t BigEndian(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
         uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

bool Dump(const std::vector<std::string>& display_env, const std::string& window,
          const std::string& file, WindowDump& out) {
  RunProcess({"sh", "-c", "xwd -silent -id " + window + " > " + file}, display_env);
  const std::string b = Read(file);
  if (b.size() < 100) return false;
  const uint32_t header = BigEndian(b, 0), bits = BigEndian(b, 44), line = BigEndian(b, 48);
  const uint32_t colours = BigEndian(b, 76);
  out.width = int(BigEndian(b, 16));
  out.height = int(BigEndian(b, 20));
  const size_t start = header + size_t(colours) * 12;
  if (bits != 32 || BigEndian(b, 28) != 0 || b.size() < start + size_t(line) * out.height)
    return false;  // 32-bit pixels, least significant byte first
  out.pixels.resize(size_t(out.width) * size_t(out.height));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const size_t at = start + size_t(y) * line + size_t(x) * 4;
      out.pixels[size_t(y) * out.width + x] = uint32_t(uint8_t(b[at])) |
                                              uint32_t(uint8_t(b[at + 1])) << 8 |
                                              uint32_t(uint8_t(b[at + 2])) << 16;
    }
  return true;
}

// A checker of 5-6-5 colours far apart, one per source pixel.
uint16_t Checker(int x, int y) { return ((x + y) & 1) ? 0xFFE0 : 0x001F; }  // yellow, blue
uint32_t Rgb(uint16_t p) { return platform::UnpackColor(platform::kFormat565, p); }

bool Near(uint32_t a, uint32_t b) {
  for (int shift : {0, 8, 16})
    if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 2) return false;
  return true;
}

int32_t checker_picture = 0;
int frames_shown = 0;

struct FilterCase {
  const char* presenter;
  platform::PictureFilter filter;
};

class FilterInWindow : public DesktopInProcess, public testing::WithParamInterface<FilterCase> {
 protected:
  void TearDown() override {
    DesktopInProcess::TearDown();
    unsetenv("SKYFANG_PRESENTER");
  }
};

// The 640x480 checker in a 960x720 window: sharp shows a solid block per
// source pixel with one blended pixel at each seam, nearest only source
// colours, linear a blend even where a pixel lies inside one source pixel.
TEST_P(FilterInWindow, ShowsTheCheckerAsItsFilterScalesIt) {
  setenv("SKYFANG_PRESENTER", GetParam().presenter, 1);
  Settings settings;
  settings.fullscreen = false;
  settings.window_width = 960;
  settings.window_height = 720;
  settings.filter = GetParam().filter;
  Open(settings);
  frames_shown = 0;
  checker_picture = 0;  // a picture of an earlier case went with its display
  StateFunctions[0] = [] {
    if (checker_picture == 0) {
      checker_picture = DirectDraw::CreateObject();
      platform::PixelBuffer p = PictureTable[checker_picture].surface->Pixels();
      for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) p.Row16(y)[x] = Checker(x, y);
    }
    DirectDraw::Blit(0, 0, checker_picture, 0, 0, 640, 480);
    DirectDraw::Present();
    ++frames_shown;
  };
  ASSERT_TRUE(WaitForGeometry(window_, "960x720"));
  ASSERT_TRUE(ServeMessagesUntil([] {
    RunFrame();
    return frames_shown >= 10;
  }));
  EXPECT_EQ(platform::sdl_presenter::DriverName(), GetParam().presenter);
  X({"xdotool", "windowmove", "--sync", window_, "0", "0"});  // all of it on the screen
  ServeMessagesUntil([] { return true; });
  RunFrame();
  WindowDump dump;
  ASSERT_TRUE(Dump({DisplayEnv()}, window_, Path("window.xwd"), dump));
  ASSERT_EQ(dump.width, 960);
  // Output pixel 3k + 1 straddles source pixels 2k and 2k + 1; the others lie inside one.
  int blended_inside = 0;
  for (int y = 0; y < 720; y += 7) {
    for (int x = 0; x < 960; ++x) {
      const uint32_t got = dump.At(x, y);
      const bool seam = x % 3 == 1 || y % 3 == 1;
      const uint32_t own = Rgb(Checker(x * 2 / 3, y * 2 / 3));
      const bool source_colour = Near(got, Rgb(0xFFE0)) || Near(got, Rgb(0x001F));
      switch (GetParam().filter) {
        case platform::PictureFilter::Sharp:
          if (!seam) {
            ASSERT_TRUE(Near(got, own)) << x << "," << y << std::hex << " " << got;
          }
          if (seam && x % 3 == 1 && y % 3 != 1) {
            ASSERT_FALSE(source_colour) << x << "," << y;
          }
          break;
        case platform::PictureFilter::Nearest:
          ASSERT_TRUE(source_colour) << x << "," << y << std::hex << " " << got;
          break;
        case platform::PictureFilter::Linear:
          blended_inside += !seam && !source_colour;
          break;
      }
    }
  }
  if (GetParam().filter == platform::PictureFilter::Linear) {
    EXPECT_GT(blended_inside, 1000);
  }
}

std::string FilterCaseName(const testing::TestParamInfo<FilterCase>& info) {
  static const char* const kNames[] = {"Sharp", "Nearest", "Linear"};
  return std::string(info.param.presenter) + kNames[int(info.param.filter)];
}

INSTANTIATE_TEST_SUITE_P(Presenters, FilterInWindow,
                         testing::Values(FilterCase{"surface", platform::PictureFilter::Sharp},
                                         FilterCase{"surface", platform::PictureFilter::Nearest},
                                         FilterCase{"surface", platform::PictureFilter::Linear},
                                         FilterCase{"renderer", platform::PictureFilter::Sharp},
                                         FilterCase{"renderer", platform::PictureFilter::Nearest},
                                         FilterCase{"renderer", platform::PictureFilter::Linear}),
                         FilterCaseName);

}  // namespace
