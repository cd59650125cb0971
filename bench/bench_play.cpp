// The game's own frames with the real data files from the build folder, on
// the headless backend: one play frame at the busiest moment a stage can have
// (every pool full: 20 enemies of all five types, 10 bullets, 10 shots, and
// the 100 stars), the average frame of a busy game (a stage played from its
// start with the fire button held), and LoadGame. Beside them, their floors
// in the same run: a frame that only clears and presents the screen, and
// reading the bytes of every file LoadGame loads.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/keys.h"
#include "app/wndproc.h"
#include "draw/directdraw.h"
#include "game/objects.h"
#include "game/registration.h"
#include "game/stage.h"
#include "game/stagetables.h"
#include "game/title.h"
#include "platform/backend.h"
#include "platform/files/paths.h"
#include "platform/os/clock.h"
#include "platform/os/input.h"
#include "platform/os/messages.h"
#include "platform/os/queue.h"
#include "platform/os/system.h"
#include "scene/direct3d.h"

namespace {

constexpr uint32_t kFrameMs = 16;

// The application up and the game loaded once, as after the loading frame.
void LoadOnce() {
  static const bool loaded = [] {
    platform::SelectBackend(platform::Backend::Headless);
    platform::SetProgramFolder(SKYFANG_BUILD_DIR);
    RegisterGame();
    AppInstance = os::ProgramInstance();
    os::WindowClass window_class;  // the window takes the keys
    window_class.name = "DEFAULT";
    window_class.procedure = WndProc;
    os::RegisterWindowClass(window_class);
    MainWindow = os::CreateWindow("DEFAULT", "SKYFANG", os::WindowStyle::Popup, 0, 0, kScreenWidth,
                                  kScreenHeight);
    os::ShowWindow(MainWindow);
    InitApplication();
    ResetFrameClock();
    LoadGame();
    return true;
  }();
  (void)loaded;
}

// Every pool full, spread over the corridor in front of the ship where
// nothing collides, in play after the intro.
void FillPools() {
  static SpawnEntry script[EnemyPoolSize + 1];
  for (int i = 0; i < EnemyPoolSize; ++i) {
    int16_t type = i == 0 ? BossType : int16_t(i % 4);
    script[i] = {0.0, type, {}, -1.8 + 0.19 * i, 1.5 - 0.15 * (i % 7), -6.0 - 0.6 * i, 0,
                 0,   1.0,  0.0};
  }
  script[EnemyPoolSize] = {StageEndTime, 0, {}, 0, 0, -20, 0, 0, 3.3, 0.0};
  ResetPlayer();
  InitStage(0);
  Ship.z = -2.0f;
  GameTime = 100.0f;
  StageTimer = 0.0f;
  SpawnCursor = script;
  SpawnEnemies();
  for (int i = 0; i < BulletPoolSize; ++i)
    SpawnEnemyBullet(1.5f - 0.3f * i, -1.5f, -4.0f - i, 0, 0, 2, 0);
  for (int i = 0; i < ShotPoolSize; ++i)
    SpawnPlayerShot(-1.5f + 0.3f * i, 1.8f, -3.0f - i, 0, 0, -8, 0);
}

void PlayFrame(benchmark::State& state) {
  LoadOnce();
  GameState = int32_t(state.range(0));
  PrevGameState = GameState;
  Direct3D::GetPolygons();  // counting from here
  for (auto _ : state) {
    state.PauseTiming();
    FillPools();
    state.ResumeTiming();
    os::AdvanceTickCount(kFrameMs);
    RunFrame();
  }
  state.counters["triangles/frame"] = double(Direct3D::GetPolygons()) / double(state.iterations());
  state.SetLabel(GameState == 2 ? "easy" : "standard");
}

void ServeMessages() {
  os::Message m;
  while (os::PeekMessage(m)) os::DispatchMessage(m);
}

// A busy game: the first stage from its start, 3000 frames of 16 ms (48 s of
// play: the intro and the waves of the stage table) with the fire button held
// and the ship kept from losing, so that play never ends. The time reported
// per frame is the average over the stage.
void BusyGame(benchmark::State& state) {
  constexpr int kFrames = 3000;
  LoadOnce();
  for (auto _ : state) {
    state.PauseTiming();
    StageIndex = 0;
    StartStage();
    GameState = PrevGameState = 2;
    os::InjectKey(VK_SPACE, true);
    ServeMessages();
    state.ResumeTiming();
    for (int i = 0; i < kFrames; ++i) {
      Ship.Energy = 10;
      os::AdvanceTickCount(kFrameMs);
      RunFrame();
    }
    state.PauseTiming();
    os::InjectKey(VK_SPACE, false);
    ServeMessages();
    state.ResumeTiming();
  }
  state.counters["frame"] =
      benchmark::Counter(double(kFrames) * double(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["score"] = Score;
}

// The least any state's frame costs: the back buffer cleared and presented.
void ClearAndPresentFloor(benchmark::State& state) {
  LoadOnce();
  for (auto _ : state) {
    DirectDraw::Clear();
    DirectDraw::Present();
  }
}

void LoadGameOnce(benchmark::State& state) {
  LoadOnce();
  for (auto _ : state) LoadGame();
}

// Reading every file LoadGame loads, each once per use, and nothing more.
void ReadDataFloor(benchmark::State& state) {
  const char* files[] = {"bmp/LOADING.BMP", "SOUND/SHOT.WAV", "SOUND/BOM.WAV",  "bmp/TITLE.BMP",
                         "bmp/number.BMP",  "bmp/MASK.BMP",   "bmp/enemy0.BMP", "bmp/enemy1.BMP",
                         "bmp/enemy2.BMP",  "bmp/enemy3.BMP", "bmp/boss.BMP",   "bmp/bomb.BMP",
                         "MODEL/ship.x",    "MODEL/SHOT.X",   "MODEL/ENEMY.X",  "MODEL/ENEMY.X",
                         "MODEL/ENEMY.X",   "MODEL/ENEMY.X",  "MODEL/ENEMY.X",  "MODEL/BOMB.X",
                         "MODEL/STAR.X"};
  size_t bytes = 0;
  for (auto _ : state)
    for (const char* name : files) {
      std::ifstream in(std::string(SKYFANG_BUILD_DIR) + "/" + name, std::ios::binary);
      std::vector<char> data{std::istreambuf_iterator<char>(in), {}};
      bytes += data.size();
      benchmark::DoNotOptimize(data.data());
    }
  state.SetBytesProcessed(int64_t(bytes));
}

BENCHMARK(PlayFrame)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BusyGame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(ClearAndPresentFloor)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
// Every call loads the whole set again into new handles, so the runs are few.
BENCHMARK(LoadGameOnce)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(ReadDataFloor)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
