#include "platform/text/sjis.h"

#include <gtest/gtest.h>

// Narrow literals are compiled to Shift_JIS; u8 literals stay UTF-8.
TEST(Sjis, RoundTripsJapaneseText) {
  const std::string sjis = "エラー発生";
  EXPECT_EQ(sjis, std::string("\x83\x47\x83\x89\x81\x5B\x94\xAD\x90\xB6"));
  EXPECT_EQ(platform::SjisToUtf8(sjis), reinterpret_cast<const char*>(u8"エラー発生"));
  EXPECT_EQ(platform::Utf8ToSjis(reinterpret_cast<const char*>(u8"月曜")), "月曜");
  EXPECT_EQ(platform::SjisToUtf32("A\x8C\x8E"), U"A月");
}

TEST(Sjis, ReplacesUndecodableBytesAndGoesOn) {
  // 0x81 followed by a byte that cannot be its second half, then plain ASCII.
  EXPECT_EQ(platform::SjisToUtf32(std::string("\x81\x20Z", 3)).back(), U'Z');
  EXPECT_EQ(platform::SjisToUtf8(std::string("\xFF"
                                             "A",
                                             2)),
            "\xEF\xBF\xBD"
            "A");
}
