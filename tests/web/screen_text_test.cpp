#include "web/screen_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tivora {
namespace {

void write(TextScreen& screen, int row, int column, std::string_view text) {
  for (const char c : text) screen.at(row, column++).code = static_cast<std::uint8_t>(c);
}

TEST(ScreenText, ReadsARowInUnicodeWithTheFrameAsBlanks) {
  TextScreen screen;
  screen.at(3, 1).code = 0xC9;  // ╔
  screen.at(3, 2).code = 0xCD;  // ═
  write(screen, 3, 4, "A - Convert");
  screen.at(3, 16).code = 0x82;  // é
  screen.at(3, 18).code = 0x01;  // ☺, a glyph of the display
  screen.at(3, 30).code = 0xBA;  // ║
  EXPECT_EQ(screen_row_text(screen, 3), "A - Convert \xC3\xA9 \xE2\x98\xBA");
  EXPECT_EQ(screen_row_text(screen, 4), "");
  EXPECT_EQ(screen_rows_text(screen)[2], screen_row_text(screen, 3));
}

TEST(ScreenText, WrittenTextIsWhatChangedFromTheWordItBeginsIn) {
  TextScreen before;
  write(before, 5, 1, "Enter the number ?");
  TextScreen after = before;
  write(after, 5, 20, "12");
  write(after, 7, 1, "The Square of 12 = 144");
  EXPECT_EQ(written_text(before, after), "12\nThe Square of 12 = 144");

  TextScreen word = before;
  write(word, 5, 11, "digit ");  // "number" becomes "digit": the word, not "dig"
  EXPECT_EQ(written_text(before, word), "digit");

  TextScreen longer = before;
  write(longer, 5, 11, "numbers ?");  // a word made longer is read whole
  EXPECT_EQ(written_text(before, longer), "numbers ?");

  TextScreen echoed = before;
  write(echoed, 5, 20, "1");
  TextScreen broken = echoed;
  write(broken, 5, 21, "*Break*");  // written right after a typed digit: not part of it
  EXPECT_EQ(written_text(echoed, broken), "*Break*");
}

TEST(ScreenText, WrittenTextIsEmptyForColoursAndErasing) {
  TextScreen before;
  write(before, 5, 1, "12");
  TextScreen after = before;
  after.at(5, 1).attribute = 0x4F;
  EXPECT_EQ(written_text(before, after), "");
  after.at(5, 2).code = ' ';  // Backspace rubbed the 2 out
  EXPECT_EQ(written_text(before, after), "");
}

TEST(ScreenText, WrittenTextFollowsTheScroll) {
  TextScreen before;
  for (int row = 1; row <= 24; ++row) write(before, row, 1, "line " + std::to_string(row));
  write(before, 25, 1, "legend");
  TextScreen after;
  for (int row = 1; row <= 22; ++row) write(after, row, 1, "line " + std::to_string(row + 2));
  write(after, 23, 1, "The Square of 12 = 144");
  write(after, 24, 1, "Do another one (Y/N) ?");
  write(after, 25, 1, "legend");
  EXPECT_EQ(written_text(before, after), "The Square of 12 = 144\nDo another one (Y/N) ?");
}

}  // namespace
}  // namespace tivora
