// The one output stream: stereo 16-bit at the mixer's rate, on the sound card
// through SDL2 audio, or, with the headless backend, a device that mixes into
// memory when asked. Opened once on first use and kept until CloseOutput.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::audio {

inline constexpr int kMixRate = 48000;  // frames per second of the output stream

bool OpenOutput();  // open the stream if not yet open; false when no device answers
bool OutputIsOpen();
void CloseOutput();  // stop the stream (the mixer's state is kept)
void ResetOutput();  // the stream closed, the headless device available and its count at zero

// Headless device.
void SetHeadlessDeviceAvailable(bool available);  // false: opening fails, as without a sound card
std::vector<int16_t> MixHeadless(
    size_t frames);              // mix the next frames now: interleaved left, right
uint64_t HeadlessFramesMixed();  // frames the headless device has mixed so far

}  // namespace platform::audio
