#include "vt/cursor_moves.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/vterm_screen.hpp"

namespace tivora {
namespace {

TEST(CursorMoves, ChoosesTheShortestWay) {
  struct Case {
    CursorPlace from;
    int row;
    int column;
    int lf_bottom;
    std::string bytes;
  };
  const Case cases[] = {
      {{5, 10}, 5, 10, 25, ""},
      {{5, 10}, 5, 11, 25, "\x1b[C"},
      {{5, 10}, 5, 15, 25, "\x1b[5C"},
      {{5, 10}, 5, 9, 25, "\b"},
      {{5, 10}, 5, 7, 25, "\b\b\b"},
      {{5, 10}, 5, 1, 25, "\r"},
      {{5, 10}, 6, 10, 25, "\n"},
      {{5, 10}, 6, 1, 25, "\n\r"},
      {{23, 10}, 24, 10, 24, "\n"},
      {{24, 10}, 25, 10, 24, "\x1b[25d"},  // a line feed on the bottom margin scrolls, CUD stops there
      {{16, 40}, 25, 40, 24, "\x1b[25d"},  // as CUD stops short of row 25 from row 16
      {{5, 10}, 6, 10, 0, "\x1b[6d"},      // and so might either where the margins are unknown
      {{5, 10}, 3, 10, 0, "\x1b[3d"},
      {{3, 40}, 12, 40, 25, "\x1b[9B"},
      {{20, 40}, 3, 40, 25, "\x1b[3d"},
      {{20, 40}, 19, 40, 25, "\x1b[A"},
      {{5, 0}, 5, 30, 25, "\x1b[30G"},  // after column 80 only absolute columns are sure
      {{5, 0}, 6, 1, 25, "\n\r"},
      {{0, 0}, 1, 1, 25, "\x1b[H"},
      {{0, 0}, 7, 1, 25, "\x1b[7H"},
      {{0, 0}, 1, 7, 25, "\x1b[;7H"},
      {{2, 70}, 19, 5, 25, "\x1b[19;5H"},
  };
  for (const Case& c : cases) {
    const MovePlan plan = plan_move(c.from, c.row, c.column, c.lf_bottom, -1);
    std::string out;
    append_move(plan, c.from, c.row, c.column, out);
    EXPECT_EQ(out, c.bytes) << c.from.row << "," << c.from.column << " to " << c.row << "," << c.column;
    EXPECT_EQ(plan.cost, static_cast<int>(out.size()));
  }
}

TEST(CursorMoves, RewritingAFewCellsWinsOnlyWhenShorter) {
  EXPECT_EQ(plan_move({5, 10}, 5, 12, 25, 2).horizontal, Horizontal::rewrite);
  EXPECT_EQ(plan_move({5, 10}, 5, 12, 25, 6).horizontal, Horizontal::right);  // two glyphs of 3 bytes
  EXPECT_EQ(plan_move({5, 10}, 5, 12, 25, -1).horizontal, Horizontal::right);
  const MovePlan down_then_over = plan_move({5, 10}, 6, 11, 25, 1);
  EXPECT_EQ(down_then_over.vertical, Vertical::line_feeds);
  EXPECT_EQ(down_then_over.horizontal, Horizontal::rewrite);
  EXPECT_EQ(down_then_over.cost, 2);
}

// Every move lands where it should in an emulator, costs what the plan says, and never scrolls,
// from known places, from a column left unknown by a glyph in column 80, and from nowhere known.
TEST(CursorMoves, EveryMoveLandsWithoutScrolling) {
  const int rows[] = {1, 2, 12, 23, 24, 25};
  const int columns[] = {1, 2, 9, 40, 79, 80};
  for (const int lf_bottom : {0, 24, 25}) {
    VtermScreen terminal;
    for (int row = 1; row <= 25; ++row) {
      terminal.feed("\x1b[" + std::to_string(row) + "Hrow " + std::to_string(row));
    }
    terminal.feed(lf_bottom == 24 ? "\x1b[1;24r" : lf_bottom == 25 ? "\x1b[r" : "\x1b[5;12r");
    const std::string top = terminal.row_text(1);
    const std::string bottom = terminal.row_text(24);
    for (const int from_row : rows) {
      for (const int from_column : columns) {
        for (const int kind : {0, 1, 2}) {  // known, column unknown, nothing known
          for (const int row : rows) {
            for (const int column : columns) {
              CursorPlace from{from_row, from_column};
              if (kind == 1) {
                const std::string glyph = terminal.row_text(from_row).substr(79, 1);
                terminal.feed("\x1b[" + std::to_string(from_row) + ";80H" + glyph);
                from.column = 0;
              } else {
                terminal.feed("\x1b[" + std::to_string(from_row) + ";" + std::to_string(from_column) + "H");
                if (kind == 2) from = {};
              }
              const MovePlan plan = plan_move(from, row, column, lf_bottom, -1);
              std::string out;
              append_move(plan, from, row, column, out);
              terminal.feed(out);
              ASSERT_EQ(plan.cost, static_cast<int>(out.size()));
              const std::string context = std::to_string(from_row) + "," + std::to_string(from_column) +
                                          " (kind " + std::to_string(kind) + ") to " + std::to_string(row) +
                                          "," + std::to_string(column);
              ASSERT_EQ(terminal.cursor_row(), row) << context;
              ASSERT_EQ(terminal.cursor_column(), column) << context;
            }
          }
        }
      }
    }
    EXPECT_EQ(terminal.row_text(1), top);
    EXPECT_EQ(terminal.row_text(24), bottom);
  }
}

}  // namespace
}  // namespace tivora
