/*
 * Checks the editing operations on a LineBuffer apart from any screen. An operation changes the
 * text and cursor index in place and returns a LineChange, with the first index to redraw and the
 * length before the change, or nothing when the line stayed as it was. The word and tab helpers
 * only compute indexes and counts.
 */
#include "console/line_buffer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tivora {
namespace {

LineBuffer line_of(std::string text, std::size_t index, bool insert = false) {
  return LineBuffer{.text = std::move(text), .cursor_index = index, .insert_mode = insert, .type_ahead = {}};
}

struct PutCase {
  const char* name;
  LineBuffer before;
  std::string characters;
  bool accepted;
  std::string text;
  std::size_t index;
};

// In overwrite the new length is the larger of the old length and index + count; in insert it is
// old length + count. Neither may exceed 255. Six characters at index 250 would give 256, so none
// goes in; four at index 250 of a line of 254 end exactly at 254 and replace the old ones.
TEST(LineBufferPutIn, OverwritesInsertsAndKeepsTheLimit) {
  const std::string full(255, 'x');
  const PutCase cases[] = {
      {"overwrite inside", line_of("123", 1), "ab", true, "1ab", 3},
      {"overwrite past the end", line_of("123", 2), "ab", true, "12ab", 4},
      {"insert", line_of("123", 1, true), "ab", true, "1ab23", 3},
      {"insert at the end", line_of("12", 2, true), "3", true, "123", 3},
      {"255th character", line_of(std::string(254, 'x'), 254), "y", true, std::string(254, 'x') + "y", 255},
      {"256th in overwrite", line_of(full, 255), "y", false, full, 255},
      {"256th in insert", line_of(full, 0, true), "y", false, full, 0},
      {"over a character of a full line", line_of(full, 3), "y", true, "xxxyxxxxxx" + std::string(245, 'x'),
       4},
      {"a group that would not fit is dropped whole", line_of(std::string(250, 'x'), 250), "123456", false,
       std::string(250, 'x'), 250},
      {"a group that fits over the end", line_of(std::string(254, 'x'), 250), "1234", true,
       std::string(250, 'x') + "1234", 254},
  };
  for (const PutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Work on a copy: c.before must keep the old cursor and length for the checks below.
    LineBuffer line = c.before;
    const std::optional<LineChange> change = put_in(line, c.characters);
    EXPECT_EQ(change.has_value(), c.accepted);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.cursor_index, c.index);
    if (change) {
      EXPECT_EQ(change->from, c.before.cursor_index);
      EXPECT_EQ(change->old_length, c.before.length());
    }
  }
}

struct DeleteCase {
  const char* name;
  // The four operations share this signature, which lets one table drive them.
  std::optional<LineChange> (*operation)(LineBuffer&);
  LineBuffer before;
  std::string text;
  std::size_t index;
  std::optional<std::size_t> redraw_from;  // empty: nothing changed
};

TEST(LineBufferDeletes, ChangeTheLineAndTellWhereToRedraw) {
  const DeleteCase cases[] = {
      {"Backspace inside", delete_before, line_of("123", 2), "13", 1, 1},
      {"Backspace at 0 takes the character under the cursor", delete_before, line_of("123", 0), "23", 0, 0},
      {"Backspace on an empty line", delete_before, line_of("", 0), "", 0, std::nullopt},
      {"Del inside", delete_under, line_of("123", 1), "13", 1, 1},
      {"Del at the end", delete_under, line_of("123", 3), "123", 3, std::nullopt},
      {"Ctrl+End inside", delete_to_end, line_of("12345", 2), "12", 2, 2},
      {"Ctrl+End at the end", delete_to_end, line_of("12", 2), "12", 2, std::nullopt},
      {"Esc", erase, line_of("12345", 3), "", 0, 0},
      {"Esc on an empty line", erase, line_of("", 0), "", 0, std::nullopt},
  };
  for (const DeleteCase& c : cases) {
    SCOPED_TRACE(c.name);
    LineBuffer line = c.before;
    const std::optional<LineChange> change = c.operation(line);
    EXPECT_EQ(line.text, c.text);
    EXPECT_EQ(line.cursor_index, c.index);
    // ASSERT, because *c.redraw_from below may only be read when it has a value.
    ASSERT_EQ(change.has_value(), c.redraw_from.has_value());
    if (change) {
      EXPECT_EQ(change->from, *c.redraw_from);
      EXPECT_EQ(change->old_length, c.before.length());
    }
  }
}

TEST(LineBufferWords, MoveOverWordsAndSeparators) {
  // Words start at 0, 3 and 8, and the length is 10. Going forward from the last word gives the
  // length, and from there it stays.
  const std::string text = "12 abc  45";
  EXPECT_EQ(word_start_before(text, 10), 8u);
  EXPECT_EQ(word_start_before(text, 8), 3u);
  EXPECT_EQ(word_start_before(text, 3), 0u);
  EXPECT_EQ(word_start_before(text, 0), 0u);
  EXPECT_EQ(word_start_before(text, 5), 3u);  // from inside a word to its start
  EXPECT_EQ(next_word_start(text, 0), 3u);
  EXPECT_EQ(next_word_start(text, 3), 8u);
  EXPECT_EQ(next_word_start(text, 8), 10u);
  EXPECT_EQ(next_word_start(text, 10), 10u);

  // Only 0-9, A-Z and a-z make words: punctuation and the letters above 127 separate them.
  const std::string marks = "1.5,x\x84y";
  // Words start at 0, 2, 4 and 6: byte 0x84 at index 5 ends the word x, and y begins a new one.
  EXPECT_EQ(next_word_start(marks, 0), 2u);
  EXPECT_EQ(next_word_start(marks, 2), 4u);
  EXPECT_EQ(next_word_start(marks, 4), 6u);
  EXPECT_EQ(word_start_before(marks, 7), 6u);
  EXPECT_EQ(word_start_before("   ", 3), 0u);
  EXPECT_EQ(next_word_start("   ", 0), 3u);
}

TEST(LineBufferTab, TypesBlanksUpToTheNextMultipleOfEight) {
  // The pairs follow 8 - index % 8, so an index already on a multiple gets a full 8. At 250 it is
  // 6, which reaches 256: the line's limit of 255 plays no part here.
  const std::pair<std::size_t, std::size_t> cases[] = {{0, 8}, {3, 5}, {7, 1}, {8, 8}, {250, 6}};
  for (const auto& [index, blanks] : cases) EXPECT_EQ(tab_blanks(index), blanks) << index;
}

}  // namespace
}  // namespace tivora
