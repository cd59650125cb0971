// The real program run headless with scripted keys: what its screenshots show
// a player on the title and in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/bmp.h"
#include "tests/support/process.h"
#include "tests/support/test_folder.h"

namespace {

const std::string kBuild = SKYFANG_BUILD_DIR;

struct Rgb {
  int r, g, b;
};

class Picture {
 public:
  explicit Picture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    loaded_ = platform::DecodeBmp(bytes.data(), bytes.size(), bitmap_);
  }
  bool Loaded() const { return loaded_ && bitmap_.width == 640 && bitmap_.height == 480; }
  int Width() const { return bitmap_.width; }
  Rgb At(int x, int y) const {
    uint32_t p = bitmap_.pixels[size_t(y) * size_t(bitmap_.width) + size_t(x)];
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
  }

 private:
  platform::DecodedBitmap bitmap_;
  bool loaded_ = false;
};

bool Yellow(Rgb c) { return c.r > 200 && c.g > 200 && c.b < 90; }
bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Black(Rgb c) { return c.r < 8 && c.g < 8 && c.b < 8; }
// Equal as far as a 16-bit display keeps colours.
bool Close(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

// Runs the program headless with the keys of script and returns the frame
// presented after frame `frame`.
Picture Screenshot(const std::string& name, const std::string& script, int frame, int frame_ms) {
  const test::ScratchFolder folder;
  std::string input = folder.path() + "/" + name + ".input";
  std::string shot = folder.path() + "/" + name + ".bmp";
  std::ofstream(input) << script;
  ProcessResult r = RunProcess(
      {kBuild + "/skyfang", "--headless", "--frame-ms", std::to_string(frame_ms), "--input", input,
       "--screenshot", std::to_string(frame) + ":" + shot, "--frames", std::to_string(frame + 1)});
  EXPECT_EQ(r.exit_status, 0) << r.output;
  return Picture(shot);
}

struct Counts {
  int yellow = 0, white = 0;
};

Counts CountText(const Picture& p, int left, int top, int right, int bottom) {
  Counts n;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      n.yellow += Yellow(p.At(x, y));
      n.white += White(p.At(x, y));
    }
  return n;
}

// The title picture everywhere but the menu, and the entry the keys chose in
// yellow among white ones.
TEST(Screenshot, TitleShowsThePictureAndTheSelectedEntryInYellow) {
  struct Case {
    const char* script;
    int selected;
  };
  const Case cases[] = {
      {"", 0}, {"3 key down down\n4 key down up\n", 1}, {"3 key up down\n4 key up up\n", 2}};
  Picture title(kBuild + "/bmp/TITLE.BMP");
  ASSERT_TRUE(title.Loaded());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    Picture shot = Screenshot("title_shot", c.script, 30, 50);
    ASSERT_TRUE(shot.Loaded());
    int same = 0, compared = 0;
    for (int y = 0; y < 480; y += 3)
      for (int x = 0; x < 640; x += 3) {
        if (x >= 250 && x < 420 && y >= 280 && y < 385) continue;
        ++compared;
        same += Close(shot.At(x, y), title.At(x, y));
      }
    EXPECT_GT(same, compared * 99 / 100) << "the title picture fills the screen";
    for (int entry = 0; entry < 3; ++entry) {
      int top = 280 + 40 * entry;
      Counts n = CountText(shot, 250, top, 420, top + 25);
      if (entry == c.selected) {
        EXPECT_GT(n.yellow, 60) << "entry " << entry;
        EXPECT_LT(n.white, n.yellow / 4) << "entry " << entry;
      } else {
        EXPECT_GT(n.white, 60) << "entry " << entry;
        EXPECT_LT(n.yellow, n.white / 4) << "entry " << entry;
      }
    }
  }
}

// How well the screen at (x, y) shows the w x h rectangle at (sx, sy) of the
// number picture: the share of its lit pixels that the screen shows in their colour.
double PictureMatch(const Picture& shot, const Picture& digits, int x, int y, int sx, int sy, int w,
                    int h) {
  int lit = 0, same = 0;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Rgb g = digits.At(sx + i, sy + j);
      if (Black(g)) continue;
      ++lit;
      same += Close(shot.At(x + i, y + j), g);
    }
  return lit ? double(same) / lit : 0.0;
}

// The same for the 16 x 16 cell of digit d.
double DigitMatch(const Picture& shot, const Picture& digits, int x, int y, int d) {
  return PictureMatch(shot, digits, x, y, 16 * d, 0, 16, 16);
}

// Eleven seconds into a game of the easy scheme: the first wave is on its way.
TEST(Screenshot, PlayShowsScoresEnergyAndTheSceneOverBlack) {
  Picture shot = Screenshot("play_shot", "5 key return down\n6 key return up\n", 230, 50);
  ASSERT_TRUE(shot.Loaded());
  Picture digits(kBuild + "/bmp/number.BMP");
  ASSERT_GE(digits.Width(), 160);

  const char* score = "000000";
  const char* high_score = "010000";
  for (int i = 0; i < 6; ++i) {
    for (auto [text, left] : {std::pair{score, 50}, std::pair{high_score, 230}}) {
      int d = text[i] - '0';
      EXPECT_GT(DigitMatch(shot, digits, left + 18 * i, 10, d), 0.9) << left << " digit " << i;
      EXPECT_LT(DigitMatch(shot, digits, left + 18 * i, 10, 1 - d), 0.9) << left << " digit " << i;
    }
  }

  for (int bar = 0; bar < 10; ++bar)
    for (int y = 10; y < 25; ++y)
      EXPECT_TRUE(Yellow(shot.At(402 + 7 * bar, y))) << "bar " << bar << " y " << y;
  for (int gap = 0; gap < 10; ++gap)
    EXPECT_FALSE(Yellow(shot.At(406 + 7 * gap, 17))) << "after bar " << gap;

  int black = 0, bright = 0, coloured = 0, all = 0;
  for (int y = 40; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      Rgb c = shot.At(x, y);
      ++all;
      black += Black(c);
      bright += std::max({c.r, c.g, c.b}) > 150;
      int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
      bool in_ship_box = x >= 260 && x < 380 && y >= 200 && y < 252;
      coloured += hi - lo > 60 && !in_ship_box;
    }
  EXPECT_GT(black, all * 9 / 10) << "space is black";
  EXPECT_GT(bright, 400) << "the ship, the enemies and the stars";
  EXPECT_GT(coloured, 60) << "a textured enemy beside the ship";
  int ship = 0;
  for (int y = 200; y < 255; ++y)
    for (int x = 260; x < 380; ++x) {
      Rgb c = shot.At(x, y);
      ship += std::max({c.r, c.g, c.b}) > 150;
    }
  EXPECT_GT(ship, 100) << "the ship's wireframe in the middle";
}

// During the intro the stage label and the number of the stage stand in the
// middle of the screen; StartStage has already advanced StageIndex, so the
// first stage shows 1.
TEST(Screenshot, IntroShowsTheStageLabelAndItsNumber) {
  Picture digits(kBuild + "/bmp/number.BMP");
  ASSERT_GE(digits.Width(), 160);
  struct Case {
    int frame;
    bool shown;
  };
  for (const Case& c : {Case{30, true}, Case{100, false}}) {
    SCOPED_TRACE(c.frame);
    Picture shot = Screenshot("intro_shot", "5 key return down\n6 key return up\n", c.frame, 50);
    ASSERT_TRUE(shot.Loaded());
    double label = PictureMatch(shot, digits, 264, 240, 0, 16, 80, 16);
    double number = DigitMatch(shot, digits, 360, 240, 1);
    if (c.shown) {
      EXPECT_GT(label, 0.9);
      EXPECT_GT(number, 0.9);
      for (int d : {0, 2}) EXPECT_LT(DigitMatch(shot, digits, 360, 240, d), 0.9) << d;
    } else {
      EXPECT_LT(label, 0.5) << "gone once play begins";
      EXPECT_LT(number, 0.5);
    }
  }
}

}  // namespace
