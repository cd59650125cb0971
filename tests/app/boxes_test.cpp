// The error reporter, the message and question boxes, and the display-mode check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/application.h"
#include "app/directsystem.h"
#include "app/wndproc.h"
#include "platform/files/paths.h"
#include "platform/gdi/context.h"
#include "platform/gdi/font.h"
#include "platform/gdi/text.h"
#include "platform/os/box_picture.h"
#include "platform/os/msgbox.h"
#include "platform/os/system.h"
#include "platform/text/sjis.h"
#include "tests/support/headless_app.h"
#include "tests/support/test_folder.h"

namespace {

std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

const std::string kModeText =
    U8(u8"　ウィンドウ状態で実行しようとしていますが、画面が256色以下に設定されています。\n"
       u8"正しく動作させるには、65536色以上に設定するか、フルスクリーンで実行させて下さい。\r\n");

class BoxesTest : public HeadlessAppTest {
 protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    StartApplication();
  }
};

TEST_F(BoxesTest, ReportErrorShowsOperationAndMessageAndAnswersZero) {
  for (int answer :
       {os::box::AnswerOk, os::box::AnswerCancel}) {  // OK, or closed with the keyboard
    os::QueueBoxAnswer(answer);
    EXPECT_EQ(DirectSystem::ReportError("DirectDraw::LoadObject", "BMPファイルを読み込めません"),
              0);
  }
  ASSERT_EQ(os::RecordedBoxes().size(), 2u);
  const os::RecordedBox& box = os::RecordedBoxes().back();
  EXPECT_EQ(box.text, U8(u8"DirectDraw::LoadObject : BMPファイルを読み込めません"));
  EXPECT_EQ(box.caption, U8(u8"エラー発生"));
  EXPECT_EQ(box.style, 0x1030u);
  EXPECT_EQ(box.owner, MainWindow);
  EXPECT_EQ(os::BeepCount(), 2);
}

TEST_F(BoxesTest, MessageFormatsAndEndsTheLineWithoutABeep) {
  DirectSystem::Message("得点 %06d / %s", 4200, "OK");
  ASSERT_EQ(os::RecordedBoxes().size(), 1u);
  EXPECT_EQ(os::RecordedBoxes()[0].text, U8(u8"得点 004200 / OK\r\n"));
  EXPECT_EQ(os::RecordedBoxes()[0].caption, U8(u8"メッセージ"));
  EXPECT_EQ(os::RecordedBoxes()[0].style, 0x1030u);
  EXPECT_EQ(os::RecordedBoxes()[0].owner, nullptr);
  EXPECT_EQ(os::BeepCount(), 0);
}

TEST_F(BoxesTest, OverlongMessageIsCutAndStillEndsTheLine) {
  std::string long_text(400, 'x');
  DirectSystem::Message("%s", long_text.c_str());
  const std::string& text = os::RecordedBoxes().at(0).text;
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST_F(BoxesTest, QuestionIsYesOnlyForTheYesAnswer) {
  struct Case {
    int answer;
    int32_t result;
  };
  for (Case c :
       {Case{os::box::AnswerYes, 1}, Case{os::box::AnswerNo, 0}, Case{os::box::AnswerCancel, 0}}) {
    os::QueueBoxAnswer(c.answer);
    EXPECT_EQ(DirectSystem::Question("続けますか？"), c.result) << c.answer;
  }
  EXPECT_EQ(os::RecordedBoxes().back().style, 0x1024u);
  EXPECT_EQ(os::RecordedBoxes().back().text, U8(u8"続けますか？\r\n"));
}

// The same line drawn by the text renderer alone, in the box's face, on the box's background.
std::vector<uint32_t> TextAlone(const std::string& sjis, int width, int height, uint32_t back) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, back);
  platform::PixelBuffer target{reinterpret_cast<uint8_t*>(pixels.data()), width * 4, width, height,
                               platform::kFormat8888};
  platform::gdi::Context* context = platform::gdi::OpenContext(target);
  platform::gdi::FontDescription d;
  d.height = os::kBoxTextHeight;
  d.weight = 400;
  d.charset = platform::gdi::kShiftJisCharset;
  std::snprintf(d.face_name, sizeof d.face_name, "%s", os::kBoxFace);
  platform::gdi::Font* font = platform::gdi::CreateFont(d);
  platform::gdi::SelectFont(context, font);
  platform::gdi::SetBackMode(context, platform::gdi::BackMode::Transparent);
  platform::gdi::SetTextColor(context, 0);
  platform::gdi::TextOut(context, 0, 0, sjis);
  platform::gdi::CloseContext(context);
  platform::gdi::DeleteFont(font);
  return pixels;
}

TEST_F(BoxesTest, TheDrawnErrorBoxShowsTheGlyphsOfItsJapaneseText) {
  DirectSystem::ReportError("DirectDraw::LoadObject", "BMPファイルを読み込めません");
  const os::RecordedBox& shown = os::RecordedBoxes().back();
  const std::string sjis = platform::Utf8ToSjis(shown.text);
  const os::BoxPicture picture = os::DrawBoxPicture(sjis, shown.style, 0);
  ASSERT_EQ(picture.lines.size(), 1u);
  const os::BoxLine& line = picture.lines[0];
  EXPECT_EQ(line.sjis, sjis);
  const uint32_t back = picture.pixels[0];
  const int width = picture.width - line.x;  // the rest of the line's row, text and margin
  const int height = os::kBoxTextHeight + 4;
  const std::vector<uint32_t> alone = TextAlone(sjis, width, height, back);
  int differing = 0, ink = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint32_t drawn = picture.pixels[size_t(line.y + y) * picture.width + line.x + x];
      differing += drawn != alone[size_t(y) * width + x];
      ink += drawn != back;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(ink, 300) << "the glyphs leave ink";
  // Each kanji and kana has its own shape: the glyph of 読 is not that of み.
  const std::string yomi = platform::Utf8ToSjis(U8(u8"読"));
  EXPECT_NE(TextAlone(yomi, 16, 20, back),
            TextAlone(platform::Utf8ToSjis(U8(u8"み")), 16, 20, back));
}

TEST_F(BoxesTest, TheBoxWrapsLongTextAndHasTheButtonsOfItsStyle) {
  const std::string long_line =
      platform::Utf8ToSjis(U8(u8"　ウィンドウ状態で実行しようとしていますが、画面が256色以下に設定"
                              u8"されています。正しく動作させるには、65536色以上に設定するか、"
                              u8"フルスクリーンで実行させて下さい。"));
  const os::BoxPicture question = os::DrawBoxPicture(long_line + "\r\n", 0x1024, 1);
  ASSERT_GE(question.lines.size(), 2u);
  std::string joined;
  for (const os::BoxLine& line : question.lines) joined += line.sjis;
  EXPECT_EQ(joined, long_line) << "wrapping loses or adds nothing";
  EXPECT_LE(question.width, 640);
  ASSERT_EQ(question.buttons.size(), 2u);
  EXPECT_EQ(question.buttons[0].answer, os::box::AnswerYes);
  EXPECT_EQ(question.buttons[1].answer, os::box::AnswerNo);
  const auto& no = question.buttons[1].area;
  EXPECT_EQ(os::ButtonAt(question, (no.left + no.right) / 2, (no.top + no.bottom) / 2), 1);
  EXPECT_EQ(os::ButtonAt(question, 0, 0), -1);
  // The focused button is marked: the picture differs only around the buttons.
  const os::BoxPicture first = os::DrawBoxPicture(long_line, 0x1024, 0);
  ASSERT_EQ(first.width, question.width);
  EXPECT_NE(first.pixels, question.pixels);
  const os::BoxPicture error = os::DrawBoxPicture("x", 0x1030, 0);
  ASSERT_EQ(error.buttons.size(), 1u);
  EXPECT_EQ(error.buttons[0].answer, os::box::AnswerOk);
}

TEST_F(BoxesTest, EveryBoxAlsoGoesToStderrInUtf8) {
  testing::internal::CaptureStderr();
  DirectSystem::ReportError("DirectDraw::LoadObject", "BMPファイルを読み込めません");
  DirectSystem::Message("一行目\n二行目");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            U8(u8"[エラー発生] DirectDraw::LoadObject : BMPファイルを読み込めません\n"
               u8"[メッセージ] 一行目\n二行目\n"));
}

class DisplayModeTest : public BoxesTest {
 protected:
  void SetUp() override {
    BoxesTest::SetUp();
    FullScreen = 0;
    ColorDepth = 16;
    os::SetDisplayDepth(8);
    folder_ = scratch_.path();
    platform::SetProgramFolder(folder_);
  }
  test::ScratchFolder scratch_;
  std::string folder_;
};

TEST_F(DisplayModeTest, PassesSilentlyWhenNothingIsWrong) {
  struct Case {
    int32_t colour_depth, full_screen, desktop;
  };
  for (Case c : {Case{15, 0, 8}, Case{16, 1, 8}, Case{16, 0, 16}, Case{24, 0, 32}}) {
    ColorDepth = c.colour_depth;
    FullScreen = c.full_screen;
    os::SetDisplayDepth(c.desktop);
    EXPECT_EQ(DirectSystem::CheckDisplayMode("*"), 1);
  }
  EXPECT_TRUE(os::RecordedBoxes().empty());
  EXPECT_EQ(ShutdownStage, 0);
}

TEST_F(DisplayModeTest, ColourCountsFollowTheWantedDepth) {
  struct Case {
    int32_t colour_depth;
    int desktop;
    const char8_t* fewer;
    const char8_t* more;
  };
  for (Case c : {Case{8, 4, u8"16", u8"256"}, Case{24, 16, u8"65536", u8"1670万"}}) {
    ColorDepth = c.colour_depth;
    os::SetDisplayDepth(c.desktop);
    EXPECT_EQ(DirectSystem::CheckDisplayMode(""), 0);
    const std::string& text = os::RecordedBoxes().back().text;
    EXPECT_NE(text.find(U8(u8"画面が") + U8(c.fewer) + U8(u8"色以下")), std::string::npos) << text;
    EXPECT_NE(text.find(U8(u8"、") + U8(c.more) + U8(u8"色以上")), std::string::npos) << text;
  }
}

TEST_F(DisplayModeTest, StarSettingAsksToSwitchAndSavesNothing) {
  os::QueueBoxAnswer(os::box::AnswerOk);
  os::QueueBoxAnswer(os::box::AnswerYes);
  EXPECT_EQ(DirectSystem::CheckDisplayMode("*"), 1);
  ASSERT_EQ(os::RecordedBoxes().size(), 2u);
  EXPECT_EQ(os::RecordedBoxes()[0].text, kModeText);
  EXPECT_EQ(os::RecordedBoxes()[0].style, 0x1030u);
  EXPECT_EQ(os::RecordedBoxes()[1].text, U8(u8"フルスクリーンに切り換えますか？\r\n"));
  EXPECT_EQ(os::RecordedBoxes()[1].style, 0x1024u);
  EXPECT_EQ(FullScreen, 1);
  EXPECT_TRUE(std::filesystem::is_empty(folder_));
  EXPECT_EQ(ShutdownStage, 0);
}

TEST_F(DisplayModeTest, SettingsFileGetsTheFullScreenChoice) {
  os::QueueBoxAnswer(os::box::AnswerOk);
  os::QueueBoxAnswer(os::box::AnswerYes);
  EXPECT_EQ(DirectSystem::CheckDisplayMode("MODE.DAT"), 1);
  EXPECT_EQ(os::RecordedBoxes()[1].text, U8(u8"フルスクリーンに設定し直しますか？\r\n"));
  std::ifstream saved(folder_ + "/MODE.DAT", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "1");
  EXPECT_EQ(FullScreen, 1);
}

TEST_F(DisplayModeTest, NoToTheQuestionQuits) {
  os::QueueBoxAnswer(os::box::AnswerOk);
  os::QueueBoxAnswer(os::box::AnswerNo);
  EXPECT_EQ(DirectSystem::CheckDisplayMode("MODE.DAT"), 0);
  EXPECT_EQ(FullScreen, 0);
  EXPECT_EQ(ShutdownStage, 2);
  EXPECT_EQ(ReleaseCount, 1);
  EXPECT_FALSE(ServeMessages());  // the posted close ends the program
}

TEST_F(DisplayModeTest, EmptySettingsQuitAfterTheFirstBox) {
  EXPECT_EQ(DirectSystem::CheckDisplayMode(""), 0);
  ASSERT_EQ(os::RecordedBoxes().size(), 1u);
  EXPECT_EQ(os::RecordedBoxes()[0].text, kModeText);
  EXPECT_EQ(ShutdownStage, 2);
}

}  // namespace
