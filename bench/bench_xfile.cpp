// Reading every model of the game from memory: our X reader against the model
// library the program once read them with (Assimp, a test-only dependency kept
// for this comparison and the reader's oracle test), in the same run. Each
// model is read in the forms the reader supports: the text file the game
// ships, and its binary and compressed copies.
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

#include <assimp/Importer.hpp>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/rm/xfile.h"

namespace {

std::vector<std::vector<uint8_t>> Models(const char* kind) {
  std::vector<std::vector<uint8_t>> files;
  for (const char* model : {"ship", "SHOT", "ENEMY", "BOMB", "STAR"}) {
    std::ifstream in(std::string(SKYFANG_BUILD_DIR "/tests/x-copies/") + model + "_" + kind + ".x",
                     std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

void OurReader(benchmark::State& state, const char* kind) {
  const auto files = Models(kind);
  for (auto _ : state)
    for (const auto& bytes : files) {
      rm::MeshGeometry geometry;
      if (!rm::ParseXFile(bytes.data(), bytes.size(), geometry)) state.SkipWithError("unread");
      benchmark::DoNotOptimize(geometry.faces.data());
    }
}

void Library(benchmark::State& state, const char* kind) {
  const auto files = Models(kind);
  for (auto _ : state)
    for (const auto& bytes : files) {
      Assimp::Importer importer;
      const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(),
                                                         aiProcess_ConvertToLeftHanded, "x");
      if (!scene) state.SkipWithError("unread");
      benchmark::DoNotOptimize(scene);
    }
}

BENCHMARK_CAPTURE(OurReader, text, "text")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Library, text, "text")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OurReader, bin32, "bin32")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Library, bin32, "bin32")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OurReader, bzip, "bzip")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Library, bzip, "bzip")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
