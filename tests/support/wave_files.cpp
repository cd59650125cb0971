#include "tests/support/wave_files.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace test {

namespace {

void Put16(Bytes& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void Put32(Bytes& out, uint32_t v) {
  Put16(out, uint16_t(v));
  Put16(out, uint16_t(v >> 16));
}

void PutId(Bytes& out, const char* id) { out.insert(out.end(), id, id + 4); }

}  // namespace

Bytes Chunk(const char* id, const Bytes& body) {
  Bytes out;
  PutId(out, id);
  Put32(out, uint32_t(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() & 1) out.push_back(0);
  return out;
}

Bytes Riff(const char* form, const std::vector<Bytes>& chunks) {
  Bytes body;
  PutId(body, form);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return Chunk("RIFF", body);
}

Bytes FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes out;
  uint16_t align = uint16_t(channels * bits / 8);
  Put16(out, tag);
  Put16(out, channels);
  Put32(out, rate);
  Put32(out, rate * align);
  Put16(out, align);
  Put16(out, bits);
  return out;
}

Bytes Pcm16(const std::vector<int16_t>& samples) {
  Bytes out;
  for (int16_t s : samples) Put16(out, uint16_t(s));
  return out;
}

Bytes WaveFile(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& samples) {
  return Riff("WAVE", {Chunk("fmt ", FormatBody(1, channels, rate, bits)), Chunk("data", samples)});
}

std::vector<int16_t> ConstantSamples(size_t count, int16_t value) {
  return std::vector<int16_t>(count, value);
}

std::string TempFolder() {
  static std::string folder = [] {
    auto path =
        std::filesystem::temp_directory_path() / ("skyfang-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
  }();
  return folder;
}

std::string WriteFile(const std::string& path, const Bytes& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);  // an empty one has no data
    std::fclose(f);
  }
  return path;
}

}  // namespace test
