#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "noise.h"
#include "wave.h"

namespace datagen {
namespace {

constexpr float kTwoPi = 6.28318531f;

// Scales the sound so its loudest sample sits at the given level, and fades out its last
// few milliseconds so it ends on silence without a click.
void Finish(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  const size_t fade = kSampleRate / 100;
  for (size_t i = 0; i < samples.size(); ++i) {
    const size_t left = samples.size() - 1 - i;
    const float tail = left < fade ? float(left) / float(fade) : 1.0f;
    samples[i] *= peak / loudest * tail;
  }
}

// A one-pole low-pass filter whose cutoff may change every sample.
class LowPass {
 public:
  float Step(float in, float cutoff_hz) {
    const float k = 1 - std::exp(-kTwoPi * cutoff_hz / kSampleRate);
    state_ += (in - state_) * k;
    return state_;
  }

 private:
  float state_ = 0;
};

}  // namespace

std::vector<float> SynthesiseShot() {
  std::vector<float> samples(size_t(kSampleRate * 0.22f));
  float phase_a = 0, phase_b = 0;
  Random random(41);
  LowPass tone;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = float(i) / kSampleRate;
    // Pitch dives from about 1900 Hz to 250 Hz; a second voice a fifth below thickens it.
    const float pitch = 1650 * std::exp(-t * 16) + 250;
    phase_a += pitch / kSampleRate;
    phase_b += pitch * 0.667f / kSampleRate;
    const float square = std::tanh(std::sin(kTwoPi * phase_a) * 4);
    const float saw = 2 * (phase_b - std::floor(phase_b)) - 1;
    const float attack = std::min(1.0f, t / 0.002f);
    const float envelope = attack * std::exp(-t * 13);
    const float spark = random.Range(-1, 1) * std::exp(-t * 120) * 0.5f;
    const float voice = square * 0.65f + saw * 0.35f + spark;
    samples[i] = tone.Step(voice, 9000 * std::exp(-t * 6) + 900) * envelope;
  }
  Finish(samples, 0.7f);
  return samples;
}

std::vector<float> SynthesiseExplosion() {
  std::vector<float> samples(size_t(kSampleRate * 1.0f));
  Random random(42);
  LowPass roar, roar_again, rumble;
  float thump_phase = 0, crackle = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = float(i) / kSampleRate;
    const float white = random.Range(-1, 1);
    // The roar: noise whose brightness falls away as the blast spreads.
    const float cutoff = 4800 * std::exp(-t * 6) + 220;
    const float bright = roar_again.Step(roar.Step(white, cutoff), cutoff) * 1.5f;
    const float deep = rumble.Step(white, 180) * 3.5f;
    // The thump: a sine dropping from 90 Hz to 35 Hz.
    thump_phase += (55 * std::exp(-t * 9) + 35) / kSampleRate;
    const float thump = std::sin(kTwoPi * thump_phase) * std::exp(-t * 7);
    // Crackle: sparse sharp pops in the first half second.
    if (random.Unit() < 0.004f * std::exp(-t * 5)) crackle = random.Range(-1, 1);
    crackle *= 0.92f;
    const float attack = std::min(1.0f, t / 0.003f);
    const float body = (bright * 1.6f + deep) * std::exp(-t * 3.8f) + thump * 0.9f + crackle * 0.5f;
    samples[i] = std::tanh(body * attack);
  }
  Finish(samples, 0.85f);
  return samples;
}

}  // namespace datagen
