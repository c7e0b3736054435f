#include "vt/cheapest_cell.hpp"

#include <algorithm>
#include <bit>
#include <climits>

#include "vt/cell_moves.hpp"

namespace tivora {
namespace {

constexpr int width = TextScreen::width;
constexpr int rows = TextScreen::last_row;

int index_of(int row, int column) { return (row - 1) * width + (column - 1); }

// The classes of columns of RowMoves::away, and a column of each. Away from the cursor a cell is
// reached as from an unknown column, by CR or CHA, each move the cheaper of that after the
// vertical step, and CUP. So there a move costs no less the further right its cell.
constexpr std::array<int, 3> away_columns{1, 5, 40};
constexpr int column_class(int column) { return column == 1 ? 0 : column <= 9 ? 1 : 2; }

constexpr RowMoves row_moves_for(int cursor_row, bool column_known, int lf_bottom) {
  RowMoves moves;
  for (int row = 1; row <= rows; ++row) {
    const auto at = static_cast<std::size_t>(row - 1);
    const int vertical = cursor_row == 0 ? INT_MAX / 2 : vertical_step(cursor_row, row, lf_bottom).cost;
    // To another row, the cheapest horizontal step is none (to the cursor's column) or, when the
    // column is unknown, CR; the cheapest CUP goes to column 1.
    const int least =
        row == cursor_row
            ? 0
            : std::min(cup_cost(row, 1), vertical + (column_known ? 0 : horizontal_step(0, 1, -1).cost));
    moves.least[at] = static_cast<std::int8_t>(least);
    for (int bytes = least; bytes < static_cast<int>(moves.within.size()); ++bytes)
      moves.within[static_cast<std::size_t>(bytes)] |= std::uint32_t{1} << at;
    for (const int column : away_columns) {
      moves.away[at][static_cast<std::size_t>(column_class(column))] = static_cast<std::int8_t>(
          std::min(cup_cost(row, column), vertical + horizontal_step(0, column, -1).cost));
    }
  }
  return moves;
}

// The tables for each scroll region, made by the compiler.
constexpr std::array<RowMovesByCursor, 4> row_moves_by_region = [] {
  std::array<RowMovesByCursor, 4> tables{};
  for (std::size_t region = 0; region < tables.size(); ++region) {
    for (int row = 0; row <= rows; ++row) {
      for (const bool known : {false, true}) {
        tables[region][static_cast<std::size_t>(row * 2 + (known ? 1 : 0))] =
            row_moves_for(row, known, line_feed_bottom(static_cast<ScrollRegion>(region)));
      }
    }
  }
  return tables;
}();

// The looks of one kind, the blanks or the glyphs of one group (character set, background and
// blink state), cheapest pen change first: the pen's own colour, then the others by the bytes of
// their parameter.
struct LookQueue {
  int group;         // the glyph group, or -1 for the blanks
  unsigned colours;  // still to take, in the order of PenWeights: backgrounds of blanks, else foregrounds
  int fixed;         // bytes of the parts every look of the kind changes
  int set_bytes;
  bool pen_first;  // the pen's colour, if there, comes next
  int look;        // the look taken, and the bytes of its pen change and character set
  int cost;
};

class Search {
 public:
  Search(const ShownTerminal& shown, const CellGrid& wanted, const Glyphs& glyphs,
         const PendingCells& pending, const PenWeights& weights, const RowMoves& moves, int waiting)
      : shown_(shown),
        wanted_(wanted),
        glyphs_(glyphs),
        pending_(pending),
        weights_(weights),
        moves_(moves),
        waiting_(waiting),
        near_(shown.cursor.column == 0 ? RowBits{}
                                       : RowBits::span(shown.cursor.column - 9, shown.cursor.column + 9)) {}

  int find() {
    if (shown_.cursor.row != 0 && shown_.cursor.column != 0) {
      const int here = index_of(shown_.cursor.row, shown_.cursor.column);
      const Cell cell = wanted_[static_cast<std::size_t>(here)];
      if (pending_.heads_run(here) && !waits(cell)) offer(here, pen_cost(cell));
    }
    add_queues();
    // The queues by the cost of their first look, and within each the looks cheapest first: once
    // a look cannot win, neither can any look after it. Mostly a few queues are taken before the
    // rest cannot win, so each time the cheapest of those left is looked for.
    for (std::size_t left = queue_count_; left > 0; --left) {
      std::size_t cheapest = 0;
      for (std::size_t at = 1; at < left; ++at) {
        if (queues_[at].cost < queues_[cheapest].cost) cheapest = at;
      }
      LookQueue& queue = queues_[cheapest];
      // Only the cell under the cursor, already offered, is reached for nothing.
      if (queue.cost + 1 > best_cost_) break;
      do {
        consider_look(queue.look, queue.cost);
      } while (take_next(queue) && queue.cost + 1 <= best_cost_);
      queue = queues_[left - 1];
    }
    return best_index_;
  }

 private:
  bool waits(Cell cell) const { return waiting_ >= 0 && !is_blank(cell.code) && cell.attribute == waiting_; }

  int set_cost(CharacterSet set) const {
    return set == CharacterSet::either || set == shown_.set
               ? 0
               : static_cast<int>(select_character_set(set).size());
  }

  // Bytes of the pen change and character set that draw the cell.
  int pen_cost(Cell cell) const {
    const bool blank = is_blank(cell.code);
    const int pen_bytes = weights_.change_cost(shown_.pen, cell.attribute, blank);
    return blank ? pen_bytes : pen_bytes + set_cost(glyphs_.of(cell.code).set);
  }

  void add_queues() {
    const Pen pen = shown_.pen;
    if (pending_.blank_backgrounds() != 0) add_queue(-1, pending_.blank_backgrounds(), 0, 0);
    for (std::uint64_t groups = pending_.glyph_groups(); groups != 0; groups &= groups - 1) {
      const int group = std::countr_zero(groups);
      const int background = group / 2 % 8;
      const int blink = group % 2;
      unsigned foregrounds = pending_.foregrounds(group);
      const auto waiting = static_cast<Attribute>(waiting_);
      if (waiting_ >= 0 && background_of(waiting) == background && (blinks(waiting) ? 1 : 0) == blink)
        foregrounds &= ~(1u << weights_.order.foreground[static_cast<std::size_t>(foreground_of(waiting))]);
      if (foregrounds == 0) continue;
      add_queue(
          group, foregrounds,
          (background != pen.background ? weights_.background[static_cast<std::size_t>(background)] : 0) +
              (blink != pen.blink ? weights_.blink[static_cast<std::size_t>(blink)] : 0),
          set_cost(static_cast<CharacterSet>(group / 16)));
    }
  }

  void add_queue(int group, unsigned colours, int fixed, int set_bytes) {
    LookQueue& queue = queues_[queue_count_];
    queue = {group, colours, fixed, set_bytes, true, -1, 0};
    take_next(queue);
    ++queue_count_;
  }

  // Takes the queue's next look; false when none is left.
  bool take_next(LookQueue& queue) const {
    const bool blanks = queue.group < 0;
    const int pen_colour = blanks ? shown_.pen.background : shown_.pen.foreground;
    const std::uint8_t* place = blanks ? weights_.order.background.data() : weights_.order.foreground.data();
    int colour = -1;
    if (queue.pen_first) {
      queue.pen_first = false;
      if (pen_colour >= 0 && (queue.colours >> place[pen_colour] & 1) != 0) colour = pen_colour;
    }
    if (colour < 0) {
      if (queue.colours == 0) return false;
      const auto lightest = static_cast<std::size_t>(std::countr_zero(queue.colours));
      colour = blanks ? weights_.backgrounds_by_weight[lightest] : weights_.foregrounds_by_weight[lightest];
    }
    queue.colours &= ~(1u << place[colour]);
    const int* weight = blanks ? weights_.background.data() : weights_.foreground.data();
    const int bytes = queue.fixed + (colour == pen_colour ? 0 : weight[colour]);
    queue.cost = PenWeights::change_bytes(bytes) + queue.set_bytes;
    queue.look = blanks ? colour
                        : glyph_look(static_cast<CharacterSet>(queue.group / 16),
                                     static_cast<Attribute>(colour | (queue.group / 2 % 8) << 4 |
                                                            (queue.group % 2) << 7));
    return true;
  }

  // The cells of one look, all drawn with the same pen change.
  void consider_look(int look, int pen_bytes) {
    const LookCells* cells = pending_.look(look);
    if (cells == nullptr) return;
    const int budget = std::min(best_cost_ - pen_bytes, static_cast<int>(moves_.within.size()) - 1);
    for (std::uint32_t in_rows = cells->rows & moves_.within[static_cast<std::size_t>(budget)]; in_rows != 0;
         in_rows &= in_rows - 1) {
      const int row = std::countr_zero(in_rows) + 1;
      const auto at = static_cast<std::size_t>(row - 1);
      if (pen_bytes + moves_.least[at] > best_cost_) continue;
      const RowBits starts = pending_.on_row(*cells, row) & pending_.heads(row);
      for (RowBits near = starts & near_; !near.empty(); near = near.without_first()) {
        const int column = near.first();
        offer(index_of(row, column), pen_bytes + plan_to(shown_, wanted_, glyphs_, row, column).cost);
      }
      const int away = (starts - near_).first();
      if (away != 0) {
        offer(index_of(row, away), pen_bytes + moves_.away[at][static_cast<std::size_t>(column_class(away))]);
      }
    }
  }

  void offer(int index, int cost) {
    if (cost < best_cost_ || (cost == best_cost_ && index < best_index_)) {
      best_cost_ = cost;
      best_index_ = index;
    }
  }

  const ShownTerminal& shown_;
  const CellGrid& wanted_;
  const Glyphs& glyphs_;
  const PendingCells& pending_;
  const PenWeights& weights_;
  const RowMoves& moves_;
  int waiting_;
  RowBits near_;
  // The blanks and the glyph groups.
  static constexpr std::size_t most_queues = 1 + PendingCells::glyph_group_count;
  std::array<LookQueue, most_queues> queues_;
  std::size_t queue_count_ = 0;
  int best_index_ = -1;
  int best_cost_ = INT_MAX;
};

}  // namespace

CheapestCell::CheapestCell(const PenWeights& weights, const CellGrid& wanted, const Glyphs& glyphs,
                           const PendingCells& pending, ScrollRegion region)
    : weights_(weights),
      wanted_(wanted),
      glyphs_(glyphs),
      pending_(pending),
      row_moves_(row_moves_by_region[static_cast<std::size_t>(region)]) {}

int CheapestCell::find(const ShownTerminal& shown, int waiting) const {
  const RowMoves& moves =
      row_moves_[static_cast<std::size_t>(shown.cursor.row * 2 + (shown.cursor.column != 0 ? 1 : 0))];
  return Search(shown, wanted_, glyphs_, pending_, weights_, moves, waiting).find();
}

}  // namespace tivora
