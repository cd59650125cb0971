// Presenting a 640 x 480 frame in a window on a virtual X server without a
// GPU: our presenter (which chooses the window-surface path there) against
// SDL's minimal window-surface program, a blit onto the window surface and an
// update, in the same run. CPU time is this thread's; "server_ms" counts the
// X server's CPU per frame beside it. Also the full-screen case at 2.25x
// (640 x 480 in 1440 x 1080) against the same program scaling with SDL.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/display/sdl_presenter.h"
#include "platform/os/queue.h"
#include "platform/os/window.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// One Xvfb for the whole run, on a display found free through -displayfd.
struct Server {
  Server() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) setenv("DISPLAY", (":" + number).c_str(), 1);
  }
  ~Server() {
    if (pid > 0) kill(pid, SIGTERM), waitpid(pid, nullptr, 0);
  }
  double CpuSeconds() const {  // user and system time from /proc/PID/stat
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    double ticks = 0;
    for (int i = 1; stat >> field && i <= 15; ++i)
      if (i == 14 || i == 15) ticks += std::atof(field.c_str());
    return ticks / double(sysconf(_SC_CLK_TCK));
  }
  pid_t pid = -1;
};

Server& TheServer() {
  static Server server;
  return server;
}

std::vector<uint16_t>& Frame() {
  static std::vector<uint16_t> frame = [] {
    std::vector<uint16_t> f(size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) f[size_t(y) * kWidth + x] = uint16_t(x * 97 + y * 31);
    return f;
  }();
  return frame;
}

void CountServer(benchmark::State& state, double server_before) {
  state.counters["server_ms"] = benchmark::Counter((TheServer().CpuSeconds() - server_before) *
                                                   1000.0 / double(state.iterations()));
}

void Ours(benchmark::State& state, bool full_screen) {
  TheServer();
  platform::SelectBackend(platform::Backend::Sdl);
  static os::Window window = [] {
    os::WindowClass window_class;
    window_class.name = "BENCH";
    window_class.procedure = [](os::Window w, uint32_t m, uintptr_t wp, intptr_t lp) {
      return os::DefWindowProc(w, m, wp, lp);
    };
    os::RegisterWindowClass(window_class);
    os::Window w =
        os::CreateWindow("BENCH", "SKYFANG", os::WindowStyle::Captioned, 0, 0, kWidth, kHeight);
    os::ShowWindow(w);
    return w;
  }();
  os::SetWindowFullScreen(window, full_screen);
  platform::sdl_presenter::SetOptions({platform::PictureFilter::Sharp, false});
  platform::PixelBuffer frame{reinterpret_cast<uint8_t*>(Frame().data()), kWidth * 2, kWidth,
                              kHeight, platform::kFormat565};
  os::Message m;
  for (int i = 0; i < 60; ++i) {  // the switch settles, the surface is made
    platform::sdl_presenter::Show(frame);
    while (os::PeekMessage(m)) os::DispatchMessage(m);
    usleep(5000);
  }
  const double server = TheServer().CpuSeconds();
  for (auto _ : state) {
    platform::sdl_presenter::Show(frame);
    while (os::PeekMessage(m)) os::DispatchMessage(m);
  }
  CountServer(state, server);
  state.SetLabel(platform::sdl_presenter::DriverName());
}

// The minimal program: the frame in a 5-6-5 surface, blitted (scaled where the
// window is larger) onto the window's surface, which is then updated.
void Peer(benchmark::State& state, bool full_screen) {
  TheServer();
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's own memory, as ours
  SDL_InitSubSystem(SDL_INIT_VIDEO);
  SDL_Window* window =
      SDL_CreateWindow("peer", 0, 0, kWidth, kHeight,
                       full_screen ? Uint32(SDL_WINDOW_FULLSCREEN_DESKTOP) : Uint32(0));
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(Frame().data(), kWidth, kHeight, 16,
                                                          kWidth * 2, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* surface = nullptr;
  for (int i = 0; i < 60; ++i) {
    SDL_PumpEvents();
    surface = SDL_GetWindowSurface(window);
    usleep(5000);
  }
  SDL_Rect area{(surface->w - surface->h * 4 / 3) / 2, 0, surface->h * 4 / 3, surface->h};
  if (!full_screen) area = {0, 0, kWidth, kHeight};
  const double server = TheServer().CpuSeconds();
  for (auto _ : state) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (full_screen)
      SDL_BlitScaled(frame, nullptr, s, &area);
    else
      SDL_BlitSurface(frame, nullptr, s, &area);
    SDL_UpdateWindowSurface(window);
    SDL_PumpEvents();
  }
  CountServer(state, server);
  SDL_FreeSurface(frame);
  SDL_DestroyWindow(window);
}

void BM_PresentWindowOurs(benchmark::State& state) { Ours(state, false); }
void BM_PresentWindowPeer(benchmark::State& state) { Peer(state, false); }
void BM_PresentFullScreenOurs(benchmark::State& state) { Ours(state, true); }
void BM_PresentFullScreenPeer(benchmark::State& state) { Peer(state, true); }

BENCHMARK(BM_PresentWindowOurs)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PresentWindowPeer)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PresentFullScreenOurs)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PresentFullScreenPeer)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
