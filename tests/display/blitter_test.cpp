#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/display/blit_routines.h"
#include "platform/display/blitter.h"
#include "tests/support/contract.h"

namespace {

using platform::BlitJob;

struct Case {
  int bytes, width, height;
  uint32_t key_low, key_high;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.bytes << " bytes, width " << c.width; }

// The fast routines must give exactly what the reference routine gives, for
// every pixel size, for widths that leave vector tails, and for key ranges.
class FastMatchesReference : public testing::TestWithParam<Case> {};

TEST_P(FastMatchesReference, PixelForPixel) {
  const Case c = GetParam();
  std::mt19937 random(c.width * 31 + c.bytes);
  const int pitch = (c.width * c.bytes + 6 + 3) & ~3;  // padded rows, 4-aligned as a surface's
  std::vector<uint8_t> src(size_t(pitch) * c.height), dst(src.size());
  for (auto& b : src) b = uint8_t(random() % 4 == 0 ? 0 : random());  // many zero (key) bytes
  for (auto& b : dst) b = uint8_t(random());
  std::vector<uint8_t> reference = dst;

  BlitJob job;
  job.src = src.data();
  job.src_pitch = job.dst_pitch = pitch;
  job.width = c.width;
  job.height = c.height;
  job.bytes_per_pixel = c.bytes;
  job.keyed = true;
  job.key_low = c.key_low;
  job.key_high = c.key_high;
  job.dst = reference.data();
  platform::ReferenceBlit(job);
  EXPECT_NE(reference, dst);  // something was copied

  std::vector<platform::BlitRoutine> routines = {platform::FastBlitRoutine(c.bytes, true)};
  for (platform::BlitRoutine r : platform::blit_routines::UsableKeyedRoutines(c.bytes))
    routines.push_back(r);
  for (size_t i = 0; i < routines.size(); ++i) {
    std::vector<uint8_t> fast = dst;
    job.dst = fast.data();
    routines[i](job);
    EXPECT_EQ(fast, reference) << "routine " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Blitter, FastMatchesReference,
                         testing::Values(Case{2, 640, 4, 0, 0}, Case{2, 37, 5, 0, 0},
                                         Case{2, 7, 3, 0, 0}, Case{2, 101, 4, 0x0000, 0x0FFF},
                                         Case{2, 64, 2, 0xF000, 0xFFFF}, Case{4, 99, 4, 0, 0},
                                         Case{4, 16, 3, 0x100, 0x7FFFFFFF},
                                         Case{4, 33, 2, 0x80000000, 0xFFFFFFFF},
                                         Case{3, 21, 3, 0, 0}));

TEST(Blitter, KeyedCopyLeavesKeyPixelsAndCopiesTheRest) {
  const uint16_t src[4] = {0, 0x1234, 0, 0xFFFF};
  uint16_t dst[4] = {7, 7, 7, 7};
  BlitJob job;
  job.src = reinterpret_cast<const uint8_t*>(src);
  job.dst = reinterpret_cast<uint8_t*>(dst);
  job.src_pitch = job.dst_pitch = 8;
  job.width = 4;
  job.height = 1;
  job.keyed = true;
  for (auto path : {platform::BlitPath::Fast, platform::BlitPath::Reference}) {
    platform::SetBlitPath(path);
    std::fill(dst, dst + 4, 7);
    platform::RunBlit(job);
    EXPECT_EQ(dst[0], 7);
    EXPECT_EQ(dst[1], 0x1234);
    EXPECT_EQ(dst[2], 7);
    EXPECT_EQ(dst[3], 0xFFFF);
  }
}

TEST(Blitter, StretchDoublesAndMirrors) {
  std::vector<uint16_t> src = {1, 2, 3, 4};  // 2 x 2
  std::vector<uint16_t> dst(16, 0);          // 4 x 4
  platform::PixelBuffer s{reinterpret_cast<uint8_t*>(src.data()), 4, 2, 2, platform::kFormat565};
  platform::PixelBuffer d{reinterpret_cast<uint8_t*>(dst.data()), 8, 4, 4, platform::kFormat565};
  platform::StretchPixels(d, {0, 0, 4, 4}, s, {0, 0, 2, 2});
  EXPECT_EQ(dst, (std::vector<uint16_t>{1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));
  platform::StretchPixels(d, {0, 0, 2, 2}, s, {0, 0, 2, 2}, true, true);
  EXPECT_EQ(dst[0], 4);
  EXPECT_EQ(dst[1], 3);
  EXPECT_EQ(dst[4], 2);
  EXPECT_EQ(dst[5], 1);
}

// Jobs inside one buffer of 10 rows of 40 bytes, 2-byte pixels: source and destination
// meet exactly when some row of one shares a byte with some row of the other.
TEST(Blitter, SourceOverlapsDestinationWhenAnyRowsShareAByte) {
  struct Case {
    const char* name;
    int src, dst, src_pitch, dst_pitch, width, height;
    bool overlaps;
  };
  const Case cases[] = {
      {"side by side", 0, 8, 40, 40, 4, 3, false},
      {"one pixel across", 0, 6, 40, 40, 4, 3, true},
      {"one row below", 40, 0, 40, 40, 4, 2, true},
      {"just below the last row", 120, 0, 40, 40, 4, 3, false},
      {"a row below and to the left", 34, 0, 40, 40, 4, 2, true},
      {"rows between the other's rows", 50, 0, 80, 80, 8, 3, false},
      {"one row each, a row apart", 0, 72, 40, 40, 4, 1, false},
      {"the same rectangle", 8, 8, 40, 40, 4, 3, true},
      {"empty", 0, 0, 40, 40, 0, 3, false},
      {"pitches differ, spans apart", 0, 200, 40, 20, 4, 3, false},
      {"pitches differ, spans meet", 0, 80, 40, 20, 4, 3, true},
  };
  std::vector<uint8_t> memory(400);
  auto overlaps = [&](int src, int dst, int src_pitch, int dst_pitch, int width, int height) {
    BlitJob job;
    job.src = memory.data() + src;
    job.dst = memory.data() + dst;
    job.src_pitch = src_pitch;
    job.dst_pitch = dst_pitch;
    job.width = width;
    job.height = height;
    return platform::SourceOverlapsDestination(job);
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlaps(c.src, c.dst, c.src_pitch, c.dst_pitch, c.width, c.height), c.overlaps)
        << c.name;
    EXPECT_EQ(overlaps(c.dst, c.src, c.dst_pitch, c.src_pitch, c.width, c.height), c.overlaps)
        << c.name << ", the other way round";
  }
}

TEST(BlitterDeathTest, BrokenContractsAbortInDebugBuilds) {
  std::vector<uint16_t> memory(64);
  platform::PixelBuffer buffer{reinterpret_cast<uint8_t*>(memory.data()), 16, 8, 8,
                               platform::kFormat565};
  BlitJob job;
  job.src = buffer.pixels + 2;
  job.dst = buffer.pixels;
  job.src_pitch = job.dst_pitch = 16;
  job.width = job.height = 2;
  EXPECT_CONTRACT_BROKEN(platform::RunBlit(job));  // overlapping rows
  job.src = buffer.pixels + 65;                    // apart, but a 2-byte pixel at an odd address
  EXPECT_CONTRACT_BROKEN(platform::RunBlit(job));
  EXPECT_CONTRACT_BROKEN(platform::StretchPixels(buffer, {0, 0, 4, 4}, buffer, {2, 2, 4, 4}));
}

}  // namespace
