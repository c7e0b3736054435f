#include "vt/draw_changes.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/exhaustive_draw_changes.hpp"
#include "support/split_mix64.hpp"

namespace tivora {
namespace {

constexpr int width = TextScreen::width;
constexpr int rows = TextScreen::last_row;

// What a frame changes: the kinds of pictures whose drawing order differs most.
enum class Change {
  every_cell,     // all 2,000 cells of random looks
  scattered,      // up to 300 cells anywhere
  text_runs,      // runs of text of a few colours, as the program writes
  checkerboard,   // every other cell of a few rows, so that moves write cells again
  columns,        // bars down a few columns, drawn with line feeds and backspaces
  blank_stretch,  // blanks of a few backgrounds between unchanged ones, for ECH
};

const char* change_name(Change change) {
  switch (change) {
    case Change::every_cell: return "every cell";
    case Change::scattered: return "scattered";
    case Change::text_runs: return "text runs";
    case Change::checkerboard: return "checkerboard";
    case Change::columns: return "columns";
    case Change::blank_stretch: return "blank stretch";
  }
  return "";
}

// Random cells drawn from a few looks (so that many cells cost the same and ties decide) or from
// all of them.
class Looks {
 public:
  Looks(SplitMix64& random, bool few) : random_(random) {
    if (!few) return;
    for (int n = 1 + random.below(4); n > 0; --n)
      attributes_.push_back(static_cast<Attribute>(random.below(256)));
  }

  Attribute attribute() {
    if (attributes_.empty()) return static_cast<Attribute>(random_.below(256));
    return attributes_[static_cast<std::size_t>(random_.below(static_cast<int>(attributes_.size())))];
  }
  std::uint8_t code() {
    constexpr std::uint8_t usual[] = {' ', 0, 255, 'a', 'q', 'x', '7', 0xC4, 0xB3, 0xDA, 0xB1, 0x01};
    if (random_.below(3) == 0) return static_cast<std::uint8_t>(random_.below(256));
    return usual[random_.below(static_cast<int>(std::size(usual)))];
  }
  Cell cell() { return Cell{code(), attribute()}; }

 private:
  SplitMix64& random_;
  std::vector<Attribute> attributes_;
};

struct Frame {
  ShownTerminal shown;
  CellGrid wanted{};
  int next_attribute = -1;
};

Cell& at(CellGrid& cells, int row, int column) {
  return cells[static_cast<std::size_t>((row - 1) * width + (column - 1))];
}

Frame random_frame(SplitMix64& random, Change change) {
  Frame frame;
  Looks looks(random, random.below(2) == 0);
  ShownTerminal& shown = frame.shown;
  shown.cells_known = true;
  if (change == Change::every_cell || random.below(3) == 0) {
    shown.cells.fill(Cell{' ', 0x07});  // just cleared
  } else {
    for (Cell& cell : shown.cells) cell = looks.cell();
  }
  const auto part = [&](int count) { return static_cast<std::int8_t>(random.below(count + 1) - 1); };
  shown.pen = random.below(3) == 0 ? Pen{part(16), part(8), part(2)} : pen_for(looks.attribute());
  const int row = random.below(rows + 1);
  shown.cursor = {row, row == 0 ? 0 : random.below(width + 1)};
  shown.region = static_cast<ScrollRegion>(random.below(4));
  shown.set = static_cast<CharacterSet>(random.below(3));
  frame.next_attribute = random.below(3) == 0 ? -1 : looks.attribute();

  CellGrid& wanted = frame.wanted;
  wanted = shown.cells;
  switch (change) {
    case Change::every_cell:
      for (Cell& cell : wanted) cell = looks.cell();
      break;
    case Change::scattered:
      for (int n = 1 + random.below(300); n > 0; --n)
        at(wanted, 1 + random.below(rows), 1 + random.below(width)) = looks.cell();
      break;
    case Change::text_runs:
      for (int n = 1 + random.below(30); n > 0; --n) {
        const int run_row = 1 + random.below(rows);
        const Attribute attribute = looks.attribute();
        for (int column = 1 + random.below(width), length = 1 + random.below(40);
             column <= width && length > 0; ++column, --length)
          at(wanted, run_row, column) = Cell{looks.code(), attribute};
      }
      break;
    case Change::checkerboard: {
      const Cell cell = looks.cell();
      for (int n = 1 + random.below(6); n > 0; --n) {
        const int board_row = 1 + random.below(rows);
        for (int column = 1 + random.below(2); column <= width; column += 2)
          at(wanted, board_row, column) = cell;
      }
      break;
    }
    case Change::columns:
      for (int n = 1 + random.below(4); n > 0; --n) {
        const Cell cell = looks.cell();
        const int column = 1 + random.below(width);
        for (int bar_row = 1 + random.below(8), end = bar_row + random.below(rows);
             bar_row <= std::min(end, rows); ++bar_row)
          at(wanted, bar_row, column) = cell;
      }
      break;
    case Change::blank_stretch:
      for (int n = 1 + random.below(60); n > 0; --n) {
        const int stretch_row = 1 + random.below(rows);
        const Attribute attribute = static_cast<Attribute>(random.below(4) << 4 | random.below(16));
        for (int column = 1 + random.below(width), length = 1 + random.below(20);
             column <= width && length > 0; column += 1 + random.below(3), --length)
          at(wanted, stretch_row, column) =
              Cell{static_cast<std::uint8_t>(random.below(2) == 0 ? ' ' : 0), attribute};
      }
      break;
  }
  return frame;
}

// The cost the searches weigh a pen change by is the length of the change written, from every
// pen (parts unknown included) to every attribute, for glyphs and blanks.
TEST(DrawChanges, APenChangeCostsWhatItWrites) {
  for (const ColorMode mode : {ColorMode::basic16, ColorMode::indexed256, ColorMode::truecolor}) {
    const PenCodes pens(mode);
    for (int foreground = -1; foreground < 16; foreground += 3) {
      for (int background = -1; background < 8; ++background) {
        for (int blink = -1; blink <= 1; ++blink) {
          const Pen from{static_cast<std::int8_t>(foreground), static_cast<std::int8_t>(background),
                         static_cast<std::int8_t>(blink)};
          for (int attribute = 0; attribute < 256; ++attribute) {
            for (const bool blank : {false, true}) {
              Pen pen = from;
              std::string bytes;
              pens.change(pen, static_cast<Attribute>(attribute), blank, bytes);
              ASSERT_EQ(pens.weights().change_cost(from, static_cast<Attribute>(attribute), blank),
                        static_cast<int>(bytes.size()))
                  << "mode " << static_cast<int>(mode) << ", attribute " << attribute << ", "
                  << bytes.substr(1);
            }
          }
        }
      }
    }
  }
}

// The search through the changed cells by row, look and cost finds the same cells in the same
// order as looking at every changed cell at every step: the same bytes and the same terminal after.
TEST(DrawChanges, ChoosesWhatTheExhaustiveSearchChooses) {
  struct Case {
    Change change;
    int frames;
  };
  const Case cases[] = {{Change::every_cell, 4},    {Change::scattered, 60}, {Change::text_runs, 60},
                        {Change::checkerboard, 40}, {Change::columns, 40},   {Change::blank_stretch, 40}};
  SplitMix64 random{7};
  for (const ColorMode mode : {ColorMode::basic16, ColorMode::indexed256, ColorMode::truecolor}) {
    const PenCodes pens(mode);
    for (const TextEncoding encoding : {TextEncoding::utf8, TextEncoding::ascii}) {
      const Glyphs glyphs(encoding);
      for (const Case& c : cases) {
        for (int n = 0; n < c.frames; ++n) {
          const Frame frame = random_frame(random, c.change);
          ShownTerminal fast = frame.shown;
          ShownTerminal exhaustive = frame.shown;
          std::string fast_bytes;
          std::string exhaustive_bytes;
          draw_changes(fast, frame.wanted, pens, glyphs, frame.next_attribute, fast_bytes);
          exhaustive_draw_changes(exhaustive, frame.wanted, pens, glyphs, frame.next_attribute,
                                  exhaustive_bytes);
          const std::string context =
              std::string(change_name(c.change)) + ", mode " + std::to_string(static_cast<int>(mode)) +
              ", encoding " + std::to_string(static_cast<int>(encoding)) + ", frame " + std::to_string(n);
          ASSERT_EQ(fast_bytes, exhaustive_bytes) << context;
          ASSERT_TRUE(fast.cells == exhaustive.cells) << context;
          ASSERT_EQ(fast.pen, exhaustive.pen) << context;
          ASSERT_EQ(fast.cursor, exhaustive.cursor) << context;
          ASSERT_EQ(fast.set, exhaustive.set) << context;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tivora
