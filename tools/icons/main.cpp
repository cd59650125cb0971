// Writes the program's own icon (its "ICON" resource) at the sizes of the
// desktop's hicolor icon theme:
//   skyfang_icons FOLDER NAME SIZE...   makes FOLDER/hicolor/SIZExSIZE/apps/NAME.png
// Each output pixel is the average of the source area it covers, alpha
// weighted, so whole multiples keep the pixels sharp and other sizes blend
// only where source pixels meet.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display/image_file.h"
#include "platform/os/resources.h"

namespace {

struct Icon {
  int width = 0, height = 0;
  const uint8_t* rgba = nullptr;  // top row first
};

bool LoadIcon(Icon& out) {
  const os::Resource* icon = os::FindResource("MAIN", "ICON");
  if (!icon || icon->data.size() < 2) return false;
  out = {icon->data[0], icon->data[1], icon->data.data() + 2};
  return icon->data.size() >= 2 + size_t(out.width) * size_t(out.height) * 4;
}

// How much of source cell [i, i + 1) lies in [from, to).
double Overlap(int i, double from, double to) {
  return std::max(0.0, std::min(to, i + 1.0) - std::max(from, double(i)));
}

platform::DecodedBitmap Resample(const Icon& icon, int size) {
  platform::DecodedBitmap out;
  out.width = out.height = size;
  out.pixels.resize(size_t(size) * size_t(size));
  const double sx = double(icon.width) / size, sy = double(icon.height) / size;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double sum[4] = {};  // red, green and blue weighted by alpha; alpha
      for (int v = int(y * sy); v < std::min(icon.height, int(std::ceil((y + 1) * sy))); ++v)
        for (int u = int(x * sx); u < std::min(icon.width, int(std::ceil((x + 1) * sx))); ++u) {
          const double w = Overlap(u, x * sx, (x + 1) * sx) * Overlap(v, y * sy, (y + 1) * sy);
          const uint8_t* p = icon.rgba + (size_t(v) * icon.width + u) * 4;
          const double a = w * p[3] / 255.0;
          for (int c = 0; c < 3; ++c) sum[c] += a * p[c];
          sum[3] += a;
        }
      const double area = sx * sy;
      auto channel = [&](double value) {
        return uint32_t(std::lround(std::clamp(value, 0.0, 255.0)));
      };
      const uint32_t alpha = channel(255.0 * sum[3] / area);
      uint32_t rgb = 0;
      if (sum[3] > 0)
        for (int c = 0; c < 3; ++c) rgb = rgb << 8 | channel(sum[c] / sum[3]);
      out.pixels[size_t(y) * size + x] = alpha << 24 | rgb;
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s FOLDER NAME SIZE...\n", argv[0]);
    return 2;
  }
  Icon icon;
  if (!LoadIcon(icon)) {
    std::fprintf(stderr, "%s: the program has no icon\n", argv[0]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder =
        std::filesystem::path(argv[1]) / "hicolor" / dimensions / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / (std::string(argv[2]) + ".png")).string();
    if (size < 1 || size > 1024 || error ||
        !platform::WritePngWithAlpha(path, Resample(icon, size))) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
