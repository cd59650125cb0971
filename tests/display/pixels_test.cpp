// The shared pixel header: where channels sit, how colours become pixels and
// back, pixel bytes at any address, and the rectangle fill.
#include "platform/pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::PixelFormat;

TEST(PixelFormats, MasksDecodeToShiftWidthAndLargestLevel) {
  struct Case {
    uint32_t mask;
    int shift, bits;
    uint32_t max;
  };
  const Case cases[] = {{0xF800, 11, 5, 31}, {0x07E0, 5, 6, 63},          {0x001F, 0, 5, 31},
                        {0x7C00, 10, 5, 31}, {0xFF0000, 16, 8, 255},      {0x0F00, 8, 4, 15},
                        {0, 0, 0, 0},        {0xFFFF0000, 16, 16, 0xFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    const platform::ChannelField f = platform::DecodeMask(c.mask);
    EXPECT_EQ(f.shift, c.shift);
    EXPECT_EQ(f.bits, c.bits);
    EXPECT_EQ(f.max, c.max);
  }
}

TEST(PixelFormats, LevelsWidenFromBlackToWhiteByRepeatingTheirBits) {
  for (int bits = 1; bits <= 8; ++bits) {
    SCOPED_TRACE(bits);
    EXPECT_EQ(platform::WidenLevel(0, bits), 0u);
    EXPECT_EQ(platform::WidenLevel((1u << bits) - 1, bits), 255u);
  }
  EXPECT_EQ(platform::WidenLevel(16, 5), 0x84u);     // 10000 -> 10000 100
  EXPECT_EQ(platform::WidenLevel(1, 2), 0x55u);      // 01 -> 01 01 01 01
  EXPECT_EQ(platform::WidenLevel(0x1FF, 9), 0xFFu);  // a wider level keeps its top 8 bits
}

// Packing keeps the top bits of each channel: colours that differ only below
// them give one pixel, as the colour key of a picture relies on.
TEST(PixelFormats, PackingKeepsTheTopBitsOfEachChannel) {
  struct Case {
    PixelFormat format;
    uint32_t rgb, pixel;
  };
  const Case cases[] = {
      {platform::kFormat565, 0xFF8040, 0xFC08},
      {platform::kFormat565, 0x070307, 0x0000},
      {platform::kFormat565, 0x080408, 0x0821},
      {platform::kFormat555, 0xFF8040, 0x7E08},
      {platform::kFormat888, 0x123456, 0x123456},
      {PixelFormat{16, 0x001F, 0x07E0, 0xF800}, 0xFF0000, 0x001F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rgb);
    EXPECT_EQ(platform::PackColor(c.format, c.rgb), c.pixel);
  }
  EXPECT_EQ(platform::UnpackColor(platform::kFormat565, 0xFC08), 0xFF8242u);
}

TEST(PixelFormats, EverySixteenBitPixelSurvivesUnpackingAndPackingAgain) {
  for (const PixelFormat& format : {platform::kFormat565, platform::kFormat555}) {
    const platform::ColorChannels channels(format);
    const uint32_t used = format.red_mask | format.green_mask | format.blue_mask;
    int changed = 0;
    for (uint32_t p = 0; p <= 0xFFFF; ++p)
      changed += channels.Pack(channels.Unpack(p)) != (p & used);
    EXPECT_EQ(changed, 0) << format.green_mask;
  }
}

TEST(PixelFormats, PixelBytesAreReadAndWrittenLowestFirstAtAnyAddress) {
  for (int bytes : {2, 3, 4}) {
    SCOPED_TRACE(bytes);
    std::vector<uint8_t> memory(8, 0xEE);
    const uint32_t value = 0x11223344u & (bytes == 4 ? 0xFFFFFFFFu : (1u << (8 * bytes)) - 1);
    platform::StorePixel(memory.data() + 1, bytes, value);  // an odd address
    EXPECT_EQ(memory[1], 0x44);
    EXPECT_EQ(memory[0], 0xEE);
    EXPECT_EQ(memory[1 + bytes], 0xEE);  // the neighbours stay
    EXPECT_EQ(platform::LoadPixel(memory.data() + 1, bytes), value);
  }
}

// Fills in every pixel size, cut to the buffer; the padding past each row stays.
TEST(PixelFormats, FillWritesTheRectangleCutToTheBufferAndNothingElse) {
  for (const PixelFormat& format :
       {platform::kFormat565, platform::kFormat888, platform::kFormat8888}) {
    SCOPED_TRACE(format.bits_per_pixel);
    const int width = 5, height = 4, pitch = width * format.BytesPerPixel() + 3;
    std::vector<uint8_t> memory(size_t(pitch) * height, 0xEE);
    const platform::PixelBuffer buffer{memory.data(), pitch, width, height, format};
    const uint32_t value = 0x00A1B2C3u & (format.bits_per_pixel == 16 ? 0xFFFFu : 0xFFFFFFu);
    platform::FillPixels(buffer, 3, -2, 9, 2, value);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool inside = x >= 3 && y < 2;
        EXPECT_EQ(buffer.Load(x, y) == value, inside) << x << "," << y;
      }
    for (int y = 0; y < height; ++y)
      for (int i = width * format.BytesPerPixel(); i < pitch; ++i)
        EXPECT_EQ(memory[size_t(y) * pitch + i], 0xEE);
    const std::vector<uint8_t> before = memory;
    platform::FillPixels(buffer, 4, 1, 2, 3, 0);   // right before left: empty
    platform::FillPixels(buffer, 0, 4, 5, 9, 0);   // wholly below the buffer
    platform::FillPixels(buffer, -9, 0, 0, 4, 0);  // wholly left of it
    EXPECT_EQ(memory, before);
  }
}

}  // namespace
