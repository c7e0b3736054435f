#include "vt/scroll_detection.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tivora {
namespace {

constexpr int rows = TextScreen::last_row;
constexpr int width = TextScreen::width;

const Cell* row_of(const CellGrid& grid, int row) { return grid.data() + (row - 1) * width; }

// Rows count from 1; the tables below hold them from 0.
std::size_t row_index(int row) { return static_cast<std::size_t>(row - 1); }

class RowMatch {
 public:
  RowMatch(const CellGrid& shown, const CellGrid& wanted) : shown_(shown), wanted_(wanted) {
    for (auto& line : mismatches_) line.fill(-1);
    for (int row = 1; row <= rows; ++row) {
      const Cell* cells = row_of(wanted, row);
      for (int column = 0; column < width; ++column) {
        const Cell cell = cells[column];
        const auto background = static_cast<std::size_t>(background_of(cell.attribute));
        if (is_blank(cell.code)) ++blanks_[row_index(row)][background];
      }
    }
  }

  // Cells of wanted row `row` that do not look like shown row `from`.
  int mismatches(int row, int from) {
    short& count = mismatches_[row_index(row)][row_index(from)];
    if (count < 0) {
      const Cell* want = row_of(wanted_, row);
      const Cell* have = row_of(shown_, from);
      count = 0;
      for (int column = 0; column < width; ++column) {
        if (!looks_same(have[column], want[column])) ++count;
      }
    }
    return count;
  }

  // The background most of the blanks of wanted rows first..last have, and how many cells of
  // those rows a fill in it would leave wrong.
  std::pair<int, int> best_fill(int first, int last) const {
    std::array<int, 8> counts{};
    for (int row = first; row <= last; ++row) {
      for (std::size_t background = 0; background < 8; ++background)
        counts[background] += blanks_[row_index(row)][background];
    }
    const auto best = std::max_element(counts.begin(), counts.end());
    return {static_cast<int>(best - counts.begin()), (last - first + 1) * width - *best};
  }

 private:
  const CellGrid& shown_;
  const CellGrid& wanted_;
  std::array<std::array<short, rows>, rows> mismatches_;
  std::array<std::array<int, 8>, rows> blanks_{};
};

}  // namespace

ScrollGuess detect_scroll(const CellGrid& shown, const CellGrid& wanted, int last_row) {
  RowMatch match(shown, wanted);
  int unscrolled = 0;
  for (int row = 1; row <= rows; ++row) unscrolled += match.mismatches(row, row);
  if (!scroll_could_pay(unscrolled)) return {};

  ScrollGuess best;
  int best_cost = unscrolled - least_scroll_saving + 1;
  for (int bottom : {TextScreen::scroll_bottom, TextScreen::last_row}) {
    if (bottom > last_row) break;
    const int outside = bottom < rows ? match.mismatches(rows, rows) : 0;
    for (int moved = 1; moved < bottom; ++moved) {
      const auto [fill, fill_cost] = match.best_fill(bottom - moved + 1, bottom);
      int cost = outside + fill_cost;
      for (int row = 1; row <= bottom - moved && cost < best_cost; ++row)
        cost += match.mismatches(row, row + moved);
      if (cost < best_cost) {
        best_cost = cost;
        best = {bottom, moved, fill};
      }
    }
  }
  return best;
}

void apply_scroll(CellGrid& cells, const ScrollGuess& scroll) {
  if (scroll.rows <= 0) return;
  const auto first = cells.begin();
  std::copy(first + scroll.rows * width, first + scroll.bottom * width, first);
  const Cell blank{' ', static_cast<Attribute>(scroll.fill_background << 4 | 7)};
  std::fill(first + (scroll.bottom - scroll.rows) * width, first + scroll.bottom * width, blank);
}

}  // namespace tivora
