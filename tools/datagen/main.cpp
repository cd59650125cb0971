// Writes the game's data files into the folders beside the program:
//   skyfang_datagen OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "pictures.h"
#include "sounds.h"
#include "wave.h"

namespace {

struct DataFile {
    const char* folder;
    const char* name;
    std::function<std::vector<uint8_t>()> make;
};

const std::vector<DataFile>& DataFiles() {
    using namespace datagen;
    static const std::vector<DataFile> files = {
        {"bmp", "LOADING.BMP", [] { return PaintLoading().ToBmp(); }},
        {"bmp", "TITLE.BMP", [] { return PaintTitle().ToBmp(); }},
        {"bmp", "number.BMP", [] { return PaintNumbers().ToBmp(); }},
        {"bmp", "MASK.BMP", [] { return PaintFadeMask().ToBmp(); }},
        {"bmp", "enemy0.BMP", [] { return PaintEnemyTexture(0).ToBmp(); }},
        {"bmp", "enemy1.BMP", [] { return PaintEnemyTexture(1).ToBmp(); }},
        {"bmp", "enemy2.BMP", [] { return PaintEnemyTexture(2).ToBmp(); }},
        {"bmp", "enemy3.BMP", [] { return PaintEnemyTexture(3).ToBmp(); }},
        {"bmp", "boss.BMP", [] { return PaintBossTexture().ToBmp(); }},
        {"bmp", "bomb.BMP", [] { return PaintBulletTexture().ToBmp(); }},
        {"SOUND", "SHOT.WAV", [] { return EncodeWave(SynthesiseShot()); }},
        {"SOUND", "BOM.WAV", [] { return EncodeWave(SynthesiseExplosion()); }},
    };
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
