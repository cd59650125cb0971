// The software effects against their peers, on the same 5-6-5 pixels:
// DirectDraw::BlendAlpha of a 640 x 480 picture against SDL2's SDL_BlitSurface
// with the same alpha as a surface alpha modulation, and
// DirectDraw::DrawRotateZoom of a 256 x 256 picture at 30 degrees and zoom 1.5
// against SDL2_gfx's rotozoomSurface with smoothing off.
#include <SDL.h>
#include <SDL2_rotozoom.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "draw/directdraw.h"
#include "platform/backend.h"
#include "platform/display/surface.h"

namespace {

constexpr int kWidth = 640, kHeight = 480, kSide = 256;

// The display set up headless as the start-up does, a picture of random
// pixels (a quarter of them the transparent 0) and a Back surface of the same.
struct Screen {
  int32_t picture = 0;
  Screen() {
    platform::SelectBackend(platform::Backend::Headless);
    DirectDraw::Screen(kWidth, kHeight);
    picture = DirectDraw::CreateObject();
    Paint(PictureTable[picture].surface->Pixels(), 1);
  }
  static void Paint(platform::PixelBuffer p, unsigned seed) {
    std::mt19937 random(seed);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        p.Row16(y)[x] = random() % 4 == 0 ? 0 : uint16_t(1 + random() % 0xFFFF);
  }
  void FreshBack() { Paint(BackSurface->Pixels(), 2); }
  SDL_Surface* Wrap(platform::Surface* s, int w, int h) {
    const platform::PixelBuffer b = s->Pixels();
    return SDL_CreateRGBSurfaceWithFormatFrom(b.pixels, w, h, 16, b.pitch, SDL_PIXELFORMAT_RGB565);
  }
};

Screen& TheScreen() {
  static Screen screen;
  return screen;
}

float AlphaOf(const benchmark::State& state) { return float(state.range(0)) / 255.0f; }

void OurBlendAlpha(benchmark::State& state) {
  Screen& s = TheScreen();
  s.FreshBack();
  const float alpha = AlphaOf(state);
  for (auto _ : state) {
    DirectDraw::BlendAlpha(0, 0, alpha, s.picture, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
}

void SdlAlphaBlit(benchmark::State& state) {
  Screen& s = TheScreen();
  s.FreshBack();
  SDL_Surface* src = s.Wrap(PictureTable[s.picture].surface, kWidth, kHeight);
  SDL_Surface* dst = s.Wrap(BackSurface, kWidth, kHeight);
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceAlphaMod(src, Uint8(state.range(0)));
  for (auto _ : state) {
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

// The destination rectangle of ours is the whole screen; rotozoomSurface
// makes a surface just large enough for the turned picture.
void OurRotateZoom(benchmark::State& state) {
  Screen& s = TheScreen();
  for (auto _ : state) {
    DirectDraw::DrawRotateZoom(0, 0, kWidth, kHeight, 30, 1.5f, s.picture, 0, 0, kSide, kSide);
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = kWidth * kHeight;
}

void GfxRotozoom(benchmark::State& state) {
  Screen& s = TheScreen();
  SDL_Surface* src = s.Wrap(PictureTable[s.picture].surface, kSide, kSide);
  int pixels = 0;
  for (auto _ : state) {
    SDL_Surface* turned = rotozoomSurface(src, 30.0, 1.5, SMOOTHING_OFF);
    pixels = turned->w * turned->h;
    SDL_FreeSurface(turned);
  }
  state.counters["pixels"] = pixels;
  SDL_FreeSurface(src);
}

// Alphas as SDL's 8-bit modulation: 128 (about one half), 77 (0.3) and 26 (0.1).
BENCHMARK(OurBlendAlpha)->Arg(128)->Arg(77)->Arg(26)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlAlphaBlit)->Arg(128)->Arg(77)->Arg(26)->Unit(benchmark::kMillisecond);
BENCHMARK(OurRotateZoom)->Unit(benchmark::kMillisecond);
BENCHMARK(GfxRotozoom)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration (the median when repeated, as
// on a busy machine one should) so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.str();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[name] = run.GetAdjustedRealTime();
        medians[name] = true;
      } else if (run.run_type == Run::RT_Iteration && !medians[name]) {
        times[name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::map<std::string, bool> medians;
};

void PrintRatio(const char* what, double ours, double peer) {
  if (ours > 0 && peer > 0) std::printf("%s: peer / ours = %.2fx\n", what, peer / ours);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.times;
  for (const char* alpha : {"128", "77", "26"})
    PrintRatio(("BlendAlpha " + std::string(alpha) + "/255 vs SDL_BlitSurface").c_str(),
               t["OurBlendAlpha/" + std::string(alpha)], t["SdlAlphaBlit/" + std::string(alpha)]);
  PrintRatio("DrawRotateZoom 30 degrees x 1.5 vs rotozoomSurface", t["OurRotateZoom"],
             t["GfxRotozoom"]);
  DirectDraw::Release();
  benchmark::Shutdown();
  return 0;
}
