// Writes the game's data files into the folders beside the program:
//   skyfang_datagen OUTPUT_FOLDER
// or binary, 64-bit float and compressed copies of the game's models, for the reader's tests:
//   skyfang_datagen --model-copies OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "models.h"
#include "mszip.h"
#include "music.h"
#include "pictures.h"
#include "sounds.h"
#include "wave.h"

namespace {

struct DataFile {
  std::string folder;
  std::string name;
  std::function<std::vector<uint8_t>()> make;
};

std::vector<uint8_t> Text(const std::string& text) { return {text.begin(), text.end()}; }

// The full-screen pictures, made to show as they are on the 16-bit display. The number
// picture and the fade mask keep their exact colours, since their black is the transparent
// colour; the textures are lit and shaded before they reach the display.
std::vector<uint8_t> Shown(datagen::Canvas canvas) {
  canvas.DitherTo565();
  return canvas.ToBmp();
}

const std::vector<DataFile>& DataFiles() {
  using namespace datagen;
#define DATA_FILE(folder, name, ...) {folder, name, [] { return __VA_ARGS__; }},
  static const std::vector<DataFile> files = {
#include "data_files.def"
  };
#undef DATA_FILE
  return files;
}

struct Model {
  const char* file;  // in MODEL
  const char* name;  // of its Mesh object
  datagen::Mesh (*build)();
};

constexpr Model kModels[] = {
    {"ship", "Ship", datagen::BuildShip},    {"SHOT", "Shot", datagen::BuildShot},
    {"ENEMY", "Enemy", datagen::BuildEnemy}, {"BOMB", "Bullet", datagen::BuildBullet},
    {"STAR", "Star", datagen::BuildStar},
};

// Each model as text, as binary with 32- and 64-bit floats, and compressed in 4 KB blocks.
std::vector<DataFile> ModelCopies() {
  std::vector<DataFile> files;
  for (const Model& m : kModels) {
    auto copy = [&](const char* kind, std::function<std::vector<uint8_t>()> make) {
      files.push_back({".", std::string(m.file) + "_" + kind + ".x", std::move(make)});
    };
    copy("text", [m] { return Text(m.build().ToXFile(m.name)); });
    copy("bin32", [m] { return m.build().ToBinaryXFile(m.name, 4); });
    copy("bin64", [m] { return m.build().ToBinaryXFile(m.name, 8); });
    copy("bzip", [m] { return datagen::CompressXFile(m.build().ToBinaryXFile(m.name, 4), 4096); });
    copy("tzip", [m] { return datagen::CompressXFile(Text(m.build().ToXFile(m.name)), 4096); });
  }
  return files;
}

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  const bool copies = argc == 3 && std::string(argv[1]) == "--model-copies";
  if (argc != 2 && !copies) {
    std::fprintf(stderr, "usage: %s [--model-copies] OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[argc - 1];
  for (const DataFile& file : copies ? ModelCopies() : DataFiles()) {
    std::error_code error;
    std::filesystem::create_directories(root / file.folder, error);
    const std::filesystem::path path = root / file.folder / file.name;
    if (error || !Write(path, file.make())) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
