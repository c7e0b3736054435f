#pragma once
// The Tutor run in-process on a scripted terminal, with a break check that records where every
// step of the Tutor begins.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/run_error.hpp"
#include "console/console.hpp"
#include "support/fake_terminal.hpp"
#include "support/screen_text.hpp"
#include "tutor/run_tutor.hpp"

namespace tivora {

// The cursor as a step of the Tutor begins.
struct StepMark {
  int row = 0;
  int column = 0;
  friend bool operator==(const StepMark&, const StepMark&) = default;
  friend std::ostream& operator<<(std::ostream& os, const StepMark& m) {
    return os << "(" << m.row << ", " << m.column << ")";
  }
};

// Stands in for the run-time frame's break check. The line editor checks again and again while it
// waits for a key, with the display cursor shown; those checks are not steps and are passed by.
// Every other check marks a step. It can keep a copy of the screen as one chosen step begins.
class StepRecorder final : public BreakCheck {
 public:
  explicit StepRecorder(const Console& console) : console_(console) {}

  void check_break() override {
    const TextScreen& screen = console_.screen();
    if (screen.display.visible) return;
    marks.push_back({screen.cursor_row, screen.cursor_column});
    if (snapshot_before_step == marks.size()) snapshot = screen;
  }

  std::vector<StepMark> marks;
  std::size_t snapshot_before_step = 0;  // counted from 1; 0 keeps none
  std::optional<TextScreen> snapshot;

 private:
  const Console& console_;
};

// How a run of the Tutor came to an end.
struct Ending {
  enum class Kind { waits_for_key, program_end, run_error, user_break };
  Kind kind = Kind::waits_for_key;
  std::uint8_t error = 0;
  CodeAddress address{};
};

// The steps of the menu from M1 to M34: M1, the title block T1 and T2, then M2 to M34.
inline constexpr std::size_t menu_steps = 1 + 2 + 33;

struct TutorSession {
  FakeTerminal terminal;
  Console console{terminal};
  StepRecorder steps{console};

  TutorSession() { console.set_break_check(&steps); }

  // Types each text; "\r" is the Enter key.
  TutorSession& type(std::initializer_list<std::string_view> texts) {
    for (std::string_view text : texts) terminal.type(text);
    return *this;
  }
  TutorSession& key(const KeyEvent& event) {
    terminal.key(event);
    return *this;
  }

  // Runs the Tutor until it ends or waits for a key that the script does not hold.
  Ending run() {
    try {
      run_tutor(console);
    } catch (const ScriptExhausted&) {
      return {};
    } catch (const ProgramEnd&) {
      return {.kind = Ending::Kind::program_end};
    } catch (const RunError& error) {
      return {.kind = Ending::Kind::run_error, .error = error.number(), .address = error.address()};
    } catch (const UserBreak&) {
      return {.kind = Ending::Kind::user_break};
    }
  }

  const TextScreen& screen() const { return console.screen(); }
  StepMark cursor() const { return {screen().cursor_row, screen().cursor_column}; }
  std::string text(int row, int column, std::size_t count) const {
    return row_text(screen(), row, column, static_cast<int>(count));
  }
};

}  // namespace tivora
