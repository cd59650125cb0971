// One title-menu text cycle (gothic 22 bold, transparent, created and deleted
// every time) and one energy bar, on the 640 x 480 16-bit Back surface,
// against SDL2_gfx drawing a string of as many characters with its built-in
// 8 x 8 bitmap font and SDL filling the same rectangle, in the same run.
#include <SDL.h>
#include <SDL2_gfxPrimitives.h>
#include <benchmark/benchmark.h>

#include "draw/gdi.h"
#include "draw/screen.h"
#include "draw/text.h"
#include "platform/display/display.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// The engine's Back surface on the headless display, with the text layer up.
struct Back {
  Back() {
    DirectDrawObject = platform::Display::Create(nullptr);
    DirectDrawObject->SetCooperativeLevel(nullptr, platform::cooperative::kNormal);
    DirectDrawObject->CreateSurface({platform::surface_caps::kOffscreenPlain, kWidth, kHeight},
                                    &BackSurface);
    BackSurface->Fill(nullptr, 0x4208);
    DirectDraw::InitText();
  }
  ~Back() {
    DirectDraw::ReleaseText();
    DirectDrawObject->Release();
    DirectDrawObject = nullptr;
    BackSurface = nullptr;
  }
};

// An SDL 5-6-5 surface with a software renderer on it, for the peers.
struct SdlTarget {
  SdlTarget() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_FillRect(surface, nullptr, 0x4208);
  }
  ~SdlTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

void OurMenuTextCycle(benchmark::State& state) {
  Back back;
  for (auto _ : state) {
    DirectDraw::BeginText(kGothicFont, 22, 0, 1, 0, 0);
    DirectDraw::SetTextColors(0x00FFFF, 0, 1);
    DirectDraw::PrintText(250, 280, "簡単操作モード");
    DirectDraw::EndText();
  }
}
BENCHMARK(OurMenuTextCycle);

void SdlGfxString(benchmark::State& state) {
  SdlTarget target;
  for (auto _ : state) stringRGBA(target.renderer, 250, 280, "EASY CONTROL M", 255, 255, 0, 255);
}
BENCHMARK(SdlGfxString);

void OurEnergyBar(benchmark::State& state) {
  Back back;
  for (auto _ : state) DirectDraw::DrawRect(400, 10, 405, 25, 0x00FFFF, 0x00FFFF, 1);
}
BENCHMARK(OurEnergyBar);

void SdlFillRect(benchmark::State& state) {
  SdlTarget target;
  SDL_Rect bar{400, 10, 5, 15};
  for (auto _ : state) SDL_FillRect(target.surface, &bar, 0xFFE0);
}
BENCHMARK(SdlFillRect);

void SdlGfxBox(benchmark::State& state) {
  SdlTarget target;
  for (auto _ : state) boxRGBA(target.renderer, 400, 10, 404, 24, 255, 255, 0, 255);
}
BENCHMARK(SdlGfxBox);

}  // namespace

BENCHMARK_MAIN();
