#include "runtime/frame.hpp"

#include <chrono>

#include "runtime/console_write.hpp"
#include "runtime/error_report.hpp"
#include "runtime/interruptions.hpp"
#include "tutor/run_tutor.hpp"

namespace tivora {
namespace {

// The closing prompt's pause before it throws away the keys typed ahead and waits for one: long
// enough to read the line, short enough to go unnoticed.
constexpr std::chrono::milliseconds closing_pause{300};

// The pause is a wait of the terminal, not a sleep, so that what comes meanwhile is acted on at
// once: a resize or a continue repaints the prompt. The keys that come are taken, and thrown away
// after it with the others typed ahead.
void pause_before_closing_key(Keyboard& keyboard) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + closing_pause;
  for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
    if (!keyboard.pump(std::chrono::ceil<std::chrono::milliseconds>(end - now))) break;
  }
}

}  // namespace

void report_error(Console& console, const RunError& error) {
  TextScreen& screen = console.screen();
  const std::string text = error_report_text(error);
  // The report's first and last two bytes are its line ends; after each the TextScreen cursor
  // goes to column 1 of its next row, but not below row 24.
  console_line_end(screen, console.output());
  console_write(screen, std::string_view(text).substr(2, text.size() - 4), console.output());
  console_line_end(screen, console.output());
}

void write_break_notice(Console& console) {
  console.keyboard().discard();
  console_write(console.screen(), "*Break*", console.output());
}

void show_closing_prompt(Console& console) {
  TextScreen& screen = console.screen();
  console_line_end(screen, nullptr);
  console_write(screen, "Hit any key to return to system", nullptr);
  console.present();
  pause_before_closing_key(console.keyboard());
  console.keyboard().discard();
  while (!console.keyboard().key_waiting()) console.keyboard().pump(wait_forever);
  console.keyboard().take();
  console_line_end(screen, nullptr);
}

void leave_screen(Console& console) {
  TextScreen& screen = console.screen();
  if (screen.key_legend) console.set_key_legend(false);
  screen.display.row = screen.cursor_row;
  screen.display.column = screen.cursor_column;
  screen.display.visible = true;
  screen.display.shape = CursorShape::start;
  console.present();
}

namespace {

// The Tutor and its ending: the report or the break notice, the closing prompt, the screen left.
RunEnding run_to_the_end(Console& console) {
  // The ending code stays 0 for the normal end, which writes nothing.
  int ending_code = 0;
  try {
    run_tutor(console);
  } catch (const ProgramEnd&) {
  } catch (const RunError& error) {
    ending_code = error.number();
    report_error(console, error);
  } catch (const UserBreak&) {
    ending_code = break_code;
    write_break_notice(console);
  }

  const bool prompt = ending_code != 0 && !console.input_redirected() && !console.output_redirected();
  if (prompt) show_closing_prompt(console);
  leave_screen(console);
  return {ending_code, prompt};
}

}  // namespace

RunEnding run_framed_ending(Console& console) {
  Interruptions interruptions(console);
  console.set_keyboard_hook(&interruptions);
  console.set_break_check(&interruptions);
  RunEnding ending;
  try {
    ending = run_to_the_end(console);
  } catch (const BreakAtNotice&) {
    // The window's notice stands where the picture would: nothing more can be shown there.
    ending.code = break_code;
  }
  console.set_break_check(nullptr);
  console.set_keyboard_hook(nullptr);
  return ending;
}

int run_framed(Console& console) { return run_framed_ending(console).code; }

}  // namespace tivora
