#include "tests/support/wave_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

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

// The program's temporary folder, removed when the scope that made it ends: the case running
// then, else the suite being set up, else the program. Made again when asked for afterwards.
class TempFolderOwner : public ::testing::EmptyTestEventListener {
 public:
  explicit TempFolderOwner(std::filesystem::path path) : path_(std::move(path)) {}

  std::string Make() {
    if (made_in_ == Scope::None) {
      std::filesystem::remove_all(path_);  // a folder of an earlier process of this id
      const ::testing::UnitTest* run = ::testing::UnitTest::GetInstance();
      made_in_ = run->current_test_info()    ? Scope::Case
                 : run->current_test_suite() ? Scope::Suite
                                             : Scope::Program;
    }
    std::filesystem::create_directories(path_);
    return path_.string();
  }

 private:
  enum class Scope { None, Case, Suite, Program };

  void OnTestEnd(const ::testing::TestInfo&) override {
    if (made_in_ == Scope::Case) Remove();
  }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override {
    if (made_in_ == Scope::Suite) Remove();
  }
  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    if (made_in_ != Scope::None) Remove();
  }

  void Remove() {
    std::error_code ignored;  // a folder a case removed itself is gone already
    std::filesystem::remove_all(path_, ignored);
    made_in_ = Scope::None;
  }

  const std::filesystem::path path_;
  Scope made_in_ = Scope::None;
};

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
  static TempFolderOwner* owner = [] {
    auto* listener = new TempFolderOwner(std::filesystem::temp_directory_path() /
                                         ("skyfang-test-" + std::to_string(getpid())));
    ::testing::UnitTest::GetInstance()->listeners().Append(listener);  // gtest deletes it
    return listener;
  }();
  return owner->Make();
}

std::string WriteFile(const std::string& path, const Bytes& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    // fwrite takes no null pointer, and the data() of an empty vector may be one.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

}  // namespace test
