// One second of output from the mixer: ten effects playing with their own
// rates, volumes and pans, with and without the music rendering beside them,
// against SDL's own mixing of ten streams that need no resampling.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/buffer.h"
#include "platform/audio/mixer.h"
#include "platform/audio/output.h"
#include "platform/mci/mci.h"

namespace audio = platform::audio;
namespace mci = platform::mci;

namespace {

constexpr int kEffects = 10;
constexpr size_t kSecond = audio::kMixRate;

// A 22.05 kHz mono effect of one second: a decaying noisy tone.
std::vector<uint8_t> EffectSamples(int seed) {
  std::vector<uint8_t> bytes(22050 * 2);
  uint32_t noise = 12345u + uint32_t(seed);
  for (size_t i = 0; i < bytes.size() / 2; ++i) {
    noise = noise * 1664525u + 1013904223u;
    float t = float(i) / 22050.0f;
    float v = std::exp(-3.0f * t) * (0.6f * std::sin(6.2831853f * (200.0f + 40.0f * seed) * t) +
                                     0.3f * (float(noise >> 16) / 32768.0f - 1.0f));
    auto s = int16_t(v * 20000.0f);
    bytes[2 * i] = uint8_t(s & 0xFF);
    bytes[2 * i + 1] = uint8_t(uint16_t(s) >> 8);
  }
  return bytes;
}

void StartEffects(audio::Device* device) {
  audio::WaveFormat format{audio::kWaveFormatPcm, 1, 22050, 44100, 2, 16, 0};
  for (int i = 0; i < kEffects; ++i) {
    std::vector<uint8_t> bytes = EffectSamples(i);
    audio::Buffer* b = device->CreateBuffer(format, uint32_t(bytes.size()));
    b->Write(0, bytes.data(), uint32_t(bytes.size()));
    b->SetFrequency(22050 + 1500 * uint32_t(i));
    b->SetVolume(-100 * i);
    b->SetPan(-5000 + 1000 * i);
    b->Play(true);
  }
}

// Keeps the music going: a piece that has ended starts again.
void KeepMusicPlaying() {
  char mode[32];
  mci::SendString("status midi mode", mode, sizeof mode, nullptr);
  if (std::strncmp(mode, "st", 2) == 0) {
    mci::SendString("seek midi to start", nullptr, 0, nullptr);
    mci::SendString("play midi", nullptr, 0, nullptr);
  }
}

// Each iteration makes one second of sound: the time it takes, as a share of
// that second, is the share of one core the stream costs.
void ReportShare(benchmark::State& state) {
  state.counters["core_percent"] =
      benchmark::Counter(double(state.iterations()) / 100.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One second of the stream, mixed as the output callback mixes it.
void MixOneSecond(std::vector<int16_t>& out) {
  audio::Mix(out.data(), int(kSecond));
  benchmark::DoNotOptimize(out.data());
}

void BM_TenEffects(benchmark::State& state) {
  audio::Device* device = audio::Device::Create();
  StartEffects(device);
  std::vector<int16_t> out(kSecond * 2);
  for (auto _ : state) MixOneSecond(out);
  ReportShare(state);
  device->Release();
}

const std::string kTestPiece =
    std::string(SKYFANG_BENCH_DATA) + "/midi/test-multichannel-chords-1.mid";

// The game's stage music once the build has made it, else the test piece.
std::string StageMusic() {
  std::string game = std::string(SKYFANG_BUILD_DIR) + "/MUSIC/MAIN.MID";
  if (std::FILE* f = std::fopen(game.c_str(), "rb")) {
    std::fclose(f);
    return game;
  }
  return kTestPiece;
}

void BM_TenEffectsAndMusic(benchmark::State& state) {
  audio::Device* device = audio::Device::Create();
  StartEffects(device);
  std::string music = state.range(0) == 0 ? StageMusic() : kTestPiece;
  state.SetLabel(music.substr(music.rfind('/') + 1));
  if (mci::SendString(("open \"" + music + "\" type sequencer alias midi").c_str(), nullptr, 0,
                      nullptr) != 0) {
    state.SkipWithError("no music: the sequencer did not open");
    return;
  }
  mci::SendString("play midi", nullptr, 0, nullptr);
  std::vector<int16_t> out(kSecond * 2);
  for (auto _ : state) {
    KeepMusicPlaying();
    MixOneSecond(out);
  }
  ReportShare(state);
  mci::SendString("close midi", nullptr, 0, nullptr);
  device->Release();
}

// The peer: SDL adds ten streams already at the output's format and rate.
void BM_SdlMixTenStreams(benchmark::State& state) {
  std::vector<std::vector<int16_t>> streams(kEffects, std::vector<int16_t>(kSecond * 2));
  for (int i = 0; i < kEffects; ++i) {
    std::vector<uint8_t> mono = EffectSamples(i);
    for (size_t f = 0; f < kSecond; ++f) {
      int16_t s = int16_t(mono[2 * (f % 22050)] | mono[2 * (f % 22050) + 1] << 8);
      streams[size_t(i)][2 * f] = streams[size_t(i)][2 * f + 1] = s;
    }
  }
  std::vector<int16_t> out(kSecond * 2);
  for (auto _ : state) {
    std::fill(out.begin(), out.end(), 0);
    for (auto& s : streams)
      SDL_MixAudioFormat(reinterpret_cast<Uint8*>(out.data()),
                         reinterpret_cast<const Uint8*>(s.data()), AUDIO_S16SYS,
                         Uint32(out.size() * 2), SDL_MIX_MAXVOLUME * 3 / 4);
    benchmark::DoNotOptimize(out.data());
  }
  ReportShare(state);
}

}  // namespace

BENCHMARK(BM_TenEffects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenEffectsAndMusic)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);  // stage music, test piece
BENCHMARK(BM_SdlMixTenStreams)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
