#include "platform/text/sjis.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

// Narrow literals are compiled to Shift_JIS; u8 literals stay UTF-8.
TEST(Sjis, RoundTripsJapaneseText) {
  const std::string sjis = "エラー発生";
  EXPECT_EQ(sjis, std::string("\x83\x47\x83\x89\x81\x5B\x94\xAD\x90\xB6"));
  EXPECT_EQ(platform::SjisToUtf8(sjis), reinterpret_cast<const char*>(u8"エラー発生"));
  EXPECT_EQ(platform::Utf8ToSjis(reinterpret_cast<const char*>(u8"月曜")), "月曜");
  EXPECT_EQ(platform::SjisToUtf32("A\x8C\x8E"), U"A月");
}

// Whatever stands beside a narrow literal, its text is Shift_JIS bytes: a
// second byte that reads as a backslash, digits or an escape next to a
// kanji, a comment's apostrophe, digit separators; prefixed literals stay.
TEST(Sjis, NarrowLiteralsAreShiftJisWhateverStandsBesideThem) {
  constexpr int kThousand = 1'000;  // it's a number, not a character
  const std::pair<std::string, std::string> cases[] = {
      {"表示", "\x95\x5C\x8E\xA6"},
      {"表1",
       "\x95\x5C"
       "1"},
      {"\x41日", "A\x93\xFA"},
      {"\"日// x", "\"\x93\xFA// x"},
      {std::to_string(kThousand) + "日", "1000\x93\xFA"},
  };
  for (const auto& [compiled, bytes] : cases) EXPECT_EQ(compiled, bytes);
  EXPECT_EQ(sizeof "日", 3u);
  EXPECT_EQ(sizeof u8"日", 4u);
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
