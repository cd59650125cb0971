// Writes the game's data files into the folders beside the program:
//   skyfang_datagen OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "models.h"
#include "music.h"
#include "pictures.h"
#include "sounds.h"
#include "wave.h"

namespace {

struct DataFile {
  const char* folder;
  const char* name;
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

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  for (const DataFile& file : DataFiles()) {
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
