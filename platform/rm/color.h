// Colours of the scene: red, green and blue from 0.0 to 1.0.
#pragma once

namespace rm {

struct Color {
  float red = 1, green = 1, blue = 1;
};

inline bool operator==(Color a, Color b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

}  // namespace rm
