// Builders for RIFF WAVE files in memory and on disk, so tests can make
// well-formed, reordered, truncated and odd files as they need them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace test {

using Bytes = std::vector<uint8_t>;

Bytes Chunk(const char* id, const Bytes& body);  // id, little-endian size, body, pad byte
Bytes Riff(const char* form, const std::vector<Bytes>& chunks);
Bytes FormatBody(uint16_t tag, uint16_t channels, uint32_t rate,
                 uint16_t bits);                   // the 16-byte PCM part
Bytes Pcm16(const std::vector<int16_t>& samples);  // little-endian sample bytes
Bytes WaveFile(uint16_t channels, uint32_t rate, uint16_t bits,
               const Bytes& samples);  // fmt then data

std::vector<int16_t> ConstantSamples(size_t count, int16_t value);
// This process's temporary folder; removed when the case that made it ends (or the suite, when
// made in a suite's set-up), so nothing stays behind in /tmp.
std::string TempFolder();
std::string WriteFile(const std::string& path, const Bytes& bytes);  // answers the path

}  // namespace test
