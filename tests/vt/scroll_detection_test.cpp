#include "vt/scroll_detection.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tivora {
namespace {

void put_row(CellGrid& grid, int row, Attribute attribute, const std::string& text) {
  for (int column = 1; column <= TextScreen::width; ++column) {
    const char c = column <= static_cast<int>(text.size()) ? text[static_cast<std::size_t>(column - 1)] : ' ';
    grid[static_cast<std::size_t>((row - 1) * TextScreen::width + column - 1)] =
        Cell{static_cast<std::uint8_t>(c), attribute};
  }
}

// Each row its own text, long enough that a row drawn again costs more than a scroll.
CellGrid distinct_rows(const std::string& kind = "line") {
  CellGrid grid;
  for (int row = 1; row <= TextScreen::last_row; ++row) {
    put_row(grid, row, 7,
            "This is " + kind + " " + std::to_string(row) + " of the screen, and it is not short");
  }
  return grid;
}

// The grid after its rows 1..bottom moved up by `rows`, the rows brought in blank.
CellGrid moved_up(CellGrid grid, int bottom, int rows, Attribute fill) {
  for (int row = 1; row <= bottom; ++row) {
    for (int column = 0; column < TextScreen::width; ++column) {
      const auto at = static_cast<std::size_t>((row - 1) * TextScreen::width + column);
      grid[at] = row + rows <= bottom ? grid[at + static_cast<std::size_t>(rows * TextScreen::width)]
                                      : Cell{' ', fill};
    }
  }
  return grid;
}

TEST(ScrollDetection, FindsTheBandAndTheRowsThatMoved) {
  struct Case {
    int bottom;
    int rows;
    Attribute fill;
  };
  const Case cases[] = {{24, 1, 0x07},  {24, 2, 0x17}, {24, 10, 0x07},
                        {24, 23, 0x47}, {25, 1, 0x07}, {25, 3, 0x17}};
  const CellGrid before = distinct_rows();
  for (const Case& c : cases) {
    const CellGrid after = moved_up(before, c.bottom, c.rows, c.fill);
    const ScrollGuess guess = detect_scroll(before, after);
    EXPECT_EQ(guess, (ScrollGuess{c.bottom, c.rows, background_of(c.fill)})) << c.bottom << " by " << c.rows;
    CellGrid scrolled = before;
    apply_scroll(scrolled, guess);
    for (std::size_t i = 0; i < scrolled.size(); ++i) ASSERT_TRUE(looks_same(scrolled[i], after[i])) << i;
  }
}

TEST(ScrollDetection, ToleratesWhatWasWrittenAfterTheScroll) {
  const CellGrid before = distinct_rows();
  CellGrid after = moved_up(before, 24, 1, 0x07);
  put_row(after, 24, 0x0E, "Redo from start");  // the line printed after the line end
  put_row(after, 10, 7, "This is line 11 of the screen, and it has changed");
  EXPECT_EQ(detect_scroll(before, after), (ScrollGuess{24, 1, 0}));
}

TEST(ScrollDetection, NoScrollWhereNoBandMovedUp) {
  const CellGrid before = distinct_rows();
  CellGrid few_changes = before;
  put_row(few_changes, 12, 7, "This is line 12 of the screen, and it is now short");
  const CellGrid moved_down = [&] {
    CellGrid grid = before;
    for (int row = 24; row >= 2; --row) {
      for (int column = 0; column < TextScreen::width; ++column) {
        grid[static_cast<std::size_t>((row - 1) * 80 + column)] =
            before[static_cast<std::size_t>((row - 2) * 80 + column)];
      }
    }
    return grid;
  }();
  const struct {
    const char* what;
    CellGrid after;
  } cases[] = {
      {"the same screen", before},
      {"one row changed", few_changes},
      {"rows moved down", moved_down},
      {"another screen", distinct_rows("text")},
  };
  for (const auto& c : cases) EXPECT_EQ(detect_scroll(before, c.after), ScrollGuess{}) << c.what;
}

TEST(ScrollDetection, FillTakesTheBackgroundMostNewBlanksHave) {
  const CellGrid before = distinct_rows();
  CellGrid after = moved_up(before, 24, 3, 0x17);
  put_row(after, 23, 0x47, "a few red cells");
  EXPECT_EQ(detect_scroll(before, after).fill_background, 1);
}

}  // namespace
}  // namespace tivora
