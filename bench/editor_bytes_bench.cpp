// Bytes the renderer writes to the terminal while a number is typed: the Tutor's own exercise
// screens, the real line editor and the real Renderer, one frame at each wait for a key.
//
// Two layouts of the line:
// - one row: exercise B's prompt written again from column 1 after a rejected line (abc), so the
//   line is typed from row 11, column 36, and 41 characters still end in column 76;
// - two rows: exercise D's first prompt, typed from row 8, column 60; from the 22nd character on
//   the line continues on row 9.
//
// The least bytes of each frame, counted by hand with the pen in the prompt's green, the
// terminal's cursor at the edit position and the cursor shape already the one wanted:
// - a digit at the end of the line (the third one typed): the digit, 1 byte; the cursor is then
//   where the next one goes. A frame that small goes without the synchronized-output wrap.
// - a digit inserted at the start of a 40-character line (the line "1234567890" four times,
//   Home and Insert already shown): all 41 cells change, since each takes the character that
//   stood left of it and neighbours always differ, and the 41st was blank. One row: 41 glyphs,
//   after which the cursor stands one cell past the line; one move back 40 cells to the edit
//   position, "CSI 40 D" or "CSI 37 G" (5): 46 bytes. Two rows: 21 glyphs to column 80, CR LF
//   to row 9 (2), 20 glyphs, then one move back to row 8, column 61, "CSI 8;61 H" (7): 50 bytes.
// - the same 40 characters pasted into the empty line, arriving at once: one frame of 40 glyphs
//   ending at the edit position, so no move: 40 bytes. Two rows: 21 glyphs, CR LF, 19 glyphs: 42.
// Whatever else the renderer writes counts in its bytes, not in the least: a synchronized-output
// wrap (16 bytes), and in the first typing after the screen's first frame (the paste, and the
// counter first_digit_bytes) the colour change when that frame ended in another colour.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.hpp"
#include "console/terminal.hpp"
#include "tutor/exercise.hpp"
#include "vt/renderer.hpp"

namespace tivora {
namespace {

// The end of the scripted keys: the session stops at the wait that follows.
struct ScriptEnd {};

// A terminal that types bursts of keys, each burst arriving at once at the next wait, and hands
// every presented screen to a Renderer, keeping each frame's bytes.
class TypingTerminal final : public Terminal {
 public:
  TypingTerminal(ColorMode mode, std::vector<std::vector<KeyEvent>> bursts)
      : renderer_(mode), bursts_(std::move(bursts)) {}

  void present(const TextScreen& screen) override {
    std::string out;
    renderer_.render(screen, out);
    frames_.push_back(std::move(out));
  }
  std::optional<KeyEvent> poll_key(std::chrono::milliseconds timeout) override {
    if (arriving_.empty()) {
      if (timeout.count() == 0) return std::nullopt;
      if (next_ == bursts_.size()) throw ScriptEnd{};
      first_frame_.push_back(frames_.size());
      arriving_.assign(bursts_[next_].begin(), bursts_[next_].end());
      ++next_;
    }
    const KeyEvent key = arriving_.front();
    arriving_.pop_front();
    return key;
  }
  void bell() override {}
  void discard_pending_keys() override { arriving_.clear(); }

  // The frames presented after burst `burst` arrived, up to the next burst.
  std::vector<std::string> frames_of(std::size_t burst) const {
    const std::size_t from = first_frame_.at(burst);
    const std::size_t to = burst + 1 < first_frame_.size() ? first_frame_[burst + 1] : frames_.size();
    return {frames_.begin() + static_cast<std::ptrdiff_t>(from),
            frames_.begin() + static_cast<std::ptrdiff_t>(to)};
  }

 private:
  Renderer renderer_;
  std::vector<std::vector<KeyEvent>> bursts_;
  std::size_t next_ = 0;
  std::deque<KeyEvent> arriving_;
  std::vector<std::string> frames_;
  std::vector<std::size_t> first_frame_;  // by burst
};

KeyEvent character(char c) { return KeyEvent{static_cast<std::uint8_t>(c), 0, false, 0, false}; }
KeyEvent grey(std::uint8_t key) { return KeyEvent{0xE0, key, true, 0, false}; }

std::vector<KeyEvent> typed(std::string_view text) {
  std::vector<KeyEvent> keys;
  for (const char c : text) keys.push_back(character(c));
  return keys;
}

const std::string forty = "1234567890123456789012345678901234567890";

enum Layout { one_row, two_rows };
constexpr ColorMode modes[] = {ColorMode::indexed256, ColorMode::truecolor};

// Runs the layout's exercise with the bursts typed once its line has started; returns the frames
// that followed each burst.
std::vector<std::vector<std::string>> frames_by_burst(Layout layout, ColorMode mode,
                                                      std::vector<std::vector<KeyEvent>> bursts) {
  const std::size_t first = layout == one_row ? 1 : 0;
  if (layout == one_row) bursts.insert(bursts.begin(), typed("abc\r"));
  const std::size_t count = bursts.size();
  TypingTerminal terminal(mode, std::move(bursts));
  Console console(terminal);
  TutorState state;
  try {
    run_exercise(console, state, layout == one_row ? Screen::exercise_b : Screen::exercise_d);
  } catch (const ScriptEnd&) {
  }
  std::vector<std::vector<std::string>> frames;
  for (std::size_t burst = first; burst < count; ++burst) frames.push_back(terminal.frames_of(burst));
  return frames;
}

std::size_t bytes_of(const std::vector<std::string>& frames) {
  std::size_t bytes = 0;
  for (const std::string& frame : frames) bytes += frame.size();
  return bytes;
}

void report(benchmark::State& state, const std::vector<std::string>& frames, double least) {
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["bytes"] = static_cast<double>(bytes_of(frames));
  state.counters["least"] = least;
  state.counters["synchronized"] = !frames.empty() && frames.back().starts_with("\x1b[?2026h") ? 1 : 0;
}

// Each benchmark times the whole scripted session (the exercise's screen, the typing, every
// frame rendered) and reports the bytes of the frame it is about.
void digit_at_end_of_line(benchmark::State& state) {
  const auto layout = static_cast<Layout>(state.range(0));
  const ColorMode mode = modes[state.range(1)];
  std::vector<std::vector<std::string>> frames;
  for (auto _ : state) {
    frames = frames_by_burst(layout, mode, {typed("1"), typed("2"), typed("3")});
    benchmark::DoNotOptimize(frames.data());
  }
  report(state, frames.back(), 1);
  state.counters["first_digit_bytes"] = static_cast<double>(bytes_of(frames.front()));
}

void digit_inserted_at_start(benchmark::State& state) {
  const auto layout = static_cast<Layout>(state.range(0));
  const ColorMode mode = modes[state.range(1)];
  std::vector<std::vector<std::string>> frames;
  for (auto _ : state) {
    const std::vector<KeyEvent> home_insert = {grey(pc_key::home), grey(pc_key::insert)};
    frames = frames_by_burst(layout, mode, {typed(forty), home_insert, typed("9")});
    benchmark::DoNotOptimize(frames.data());
  }
  report(state, frames.back(), layout == one_row ? 46 : 50);
}

void paste_of_forty(benchmark::State& state) {
  const auto layout = static_cast<Layout>(state.range(0));
  const ColorMode mode = modes[state.range(1)];
  std::vector<std::vector<std::string>> frames;
  for (auto _ : state) {
    frames = frames_by_burst(layout, mode, {typed(forty)});
    benchmark::DoNotOptimize(frames.data());
  }
  report(state, frames.back(), layout == one_row ? 40 : 42);
}

void each_layout_and_mode(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgsProduct({{one_row, two_rows}, {0, 1}})->ArgNames({"wrapped", "truecolor"});
}
BENCHMARK(digit_at_end_of_line)->Apply(each_layout_and_mode);
BENCHMARK(digit_inserted_at_start)->Apply(each_layout_and_mode);
BENCHMARK(paste_of_forty)->Apply(each_layout_and_mode);

}  // namespace
}  // namespace tivora

BENCHMARK_MAIN();
