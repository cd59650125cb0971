// The colour-keyed 640 x 480 16-bit blit against SDL2's keyed SDL_BlitSurface
// and against memcpy of the same bytes, on two inputs: a rendered-scene-like
// picture (black with objects) and random pixels, a quarter of them the key.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "platform/display/blit_routines.h"
#include "platform/display/display.h"
#include "ratio_reporter.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

enum Input { kScene, kRandom };

void PaintScene(platform::PixelBuffer p) {
  std::mt19937 random(1);
  for (int i = 0; i < 30; ++i) {  // ships, shots and stars as filled discs
    const int r = 3 + int(random() % 40), cx = int(random() % kWidth), cy = int(random() % kHeight);
    const uint16_t colour = uint16_t(1 + random() % 0xFFFF);
    for (int y = std::max(0, cy - r); y < std::min(kHeight, cy + r); ++y)
      for (int x = std::max(0, cx - r); x < std::min(kWidth, cx + r); ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r) p.Row16(y)[x] = uint16_t(colour + x);
  }
}

void PaintRandom(platform::PixelBuffer p) {
  std::mt19937 random(2);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      p.Row16(y)[x] = random() % 4 == 0 ? 0 : uint16_t(1 + random() % 0xFFFF);
}

struct Pictures {
  platform::Display* display = nullptr;
  platform::Surface* src = nullptr;
  platform::Surface* dst = nullptr;

  explicit Pictures(Input input) {
    display = platform::Display::Create(nullptr);
    display->SetCooperativeLevel(nullptr, platform::cooperative::kNormal);
    display->CreateSurface({platform::surface_caps::kOffscreenPlain, kWidth, kHeight}, &src);
    display->CreateSurface({platform::surface_caps::kOffscreenPlain, kWidth, kHeight}, &dst);
    src->SetColorKey(0, 0);
    if (input == kScene)
      PaintScene(src->Pixels());
    else
      PaintRandom(src->Pixels());
    dst->Fill(nullptr, 0x4208);
  }
  ~Pictures() { display->Release(); }
};

void OurKeyedBlit(benchmark::State& state) {
  Pictures p(Input(state.range(0)));
  for (auto _ : state) {
    p.dst->BltFast(0, 0, *p.src, {0, 0, kWidth, kHeight}, true);
    benchmark::ClobberMemory();
  }
}

// Each keyed routine the processor runs (SSE2, AVX2, AVX-512), called directly,
// to show what a machine without the widest one gets.
void EachKeyedRoutine(benchmark::State& state) {
  Pictures p(Input(state.range(0)));
  const auto routines = platform::blit_routines::UsableKeyedRoutines(2);
  if (size_t(state.range(1)) >= routines.size()) {
    state.SkipWithError("not offered by this processor");
    return;
  }
  platform::BlitJob job;
  job.src = p.src->Pixels().pixels;
  job.dst = p.dst->Pixels().pixels;
  job.src_pitch = job.dst_pitch = p.src->Pixels().pitch;
  job.width = kWidth;
  job.height = kHeight;
  job.keyed = true;
  for (auto _ : state) {
    routines[size_t(state.range(1))](job);
    benchmark::ClobberMemory();
  }
}

SDL_Surface* Wrap(platform::PixelBuffer b) {
  return SDL_CreateRGBSurfaceWithFormatFrom(b.pixels, b.width, b.height, 16, b.pitch,
                                            SDL_PIXELFORMAT_RGB565);
}

void SdlKeyedBlit(benchmark::State& state) {
  Pictures p(Input(state.range(0)));
  SDL_Surface* src = Wrap(p.src->Pixels());
  SDL_Surface* dst = Wrap(p.dst->Pixels());
  SDL_SetColorKey(src, SDL_TRUE, 0);
  for (auto _ : state) {
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
}

void Memcpy(benchmark::State& state) {
  Pictures p(Input(state.range(0)));
  const size_t bytes = size_t(p.src->Pixels().pitch) * kHeight;
  for (auto _ : state) {
    std::memcpy(p.dst->Pixels().pixels, p.src->Pixels().pixels, bytes);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(OurKeyedBlit)->Arg(kScene)->Arg(kRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlKeyedBlit)->Arg(kScene)->Arg(kRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(Memcpy)->Arg(kScene)->Arg(kRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(EachKeyedRoutine)
    ->ArgsProduct({{kScene, kRandom}, {0, 1, 2}})
    ->ArgNames({"input", "routine"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* input : {"0", "1"}) {
    const double ours = reporter.Time("OurKeyedBlit/" + std::string(input));
    const double sdl = reporter.Time("SdlKeyedBlit/" + std::string(input));
    const double copy = reporter.Time("Memcpy/" + std::string(input));
    if (ours <= 0 || sdl <= 0 || copy <= 0) continue;
    std::printf("%s input: SDL2 / ours = %.1fx faster, ours / memcpy = %.2fx\n",
                input[0] == '0' ? "scene " : "random", sdl / ours, ours / copy);
    const char* names[] = {"SSE2", "AVX2", "AVX-512"};
    for (int routine = 0; routine < 3; ++routine) {
      const double each = reporter.Time("EachKeyedRoutine/input:" + std::string(input) +
                                        "/routine:" + std::to_string(routine));
      if (each > 0) std::printf("  %s / memcpy = %.2fx\n", names[routine], each / copy);
    }
  }
  benchmark::Shutdown();
  return 0;
}
