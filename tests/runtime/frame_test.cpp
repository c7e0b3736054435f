// Every ending of the real Tutor in the run-time frame, on a scripted terminal: the error report
// under a cut result line, the closing prompt and the cursor it leaves, the normal end, the break
// at the menu and while a number is typed, the pause, and printer echo with what reaches the
// printer.

#include "runtime/frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/run_error.hpp"
#include "support/fake_terminal.hpp"
#include "support/screen_text.hpp"
#include "support/string_streams.hpp"

namespace tivora {
namespace {

// The Tutor run once in the frame, with a printer that keeps what printer echo sends it.
struct FramedRun {
  FakeTerminal script;
  StringSink printer;
  Console console{script};

  explicit FramedRun(const StringSink& sink = {}) : printer(sink) { console.set_printer(&printer); }
  FramedRun(const FramedRun&) = delete;
  FramedRun& operator=(const FramedRun&) = delete;

  FramedRun& type(std::string_view text) {
    script.type(text);
    return *this;
  }
  FramedRun& key(const KeyEvent& event) {
    script.key(event);
    return *this;
  }
  // What follows is typed once the program waits for it, not in one burst with what came before.
  FramedRun& later() {
    script.idle();
    return *this;
  }
  // The key that answers the closing prompt, typed once it waits: its pause runs out with nothing
  // typed, and the key comes later. Keys typed before, which the prompt throws away, are the
  // test's own.
  FramedRun& answer_closing_prompt() {
    script.idle().idle().type("q");
    return *this;
  }

  int run() { return run_framed(console); }
  // What the terminal shows at the end.
  const TextScreen& shown() const { return script.last_frame(); }
};

KeyEvent ctrl_print_screen() { return named_key(PcKey::print_screen, modifier::ctrl); }
KeyEvent ctrl_num_lock() { return named_key(PcKey::num_lock, modifier::ctrl); }

// The colours of an exercise screen: cleared in the menu's last colour, the prompt and the typed
// number in green.
constexpr Attribute cleared_grey = 7;
constexpr Attribute green = 2;

constexpr std::string_view closing_prompt = "Hit any key to return to system";
constexpr DisplayCursor starting_cursor_at(int row) {
  return {.row = static_cast<std::uint8_t>(row), .column = 1, .visible = true, .shape = CursorShape::start};
}

// "<message> in line No line number in module TIVORA1  at address SSSS:OOOO", the address in
// upper-case hexadecimal.
bool is_report(std::string_view line, std::string_view message) {
  const std::string head = std::string(message) + " in line No line number in module TIVORA1  at address ";
  if (line.size() != head.size() + 9 || line.substr(0, head.size()) != head) return false;
  const std::string_view address = line.substr(head.size());
  for (std::size_t i = 0; i < address.size(); ++i) {
    const char c = address[i];
    const bool hex = std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
    if (i == 4 ? c != ':' : !hex) return false;
  }
  return true;
}

// The report on `row` from column 1 in the colours the cells had, the row below it untouched, the
// closing prompt under that, and after its key the cursor shown at column 1 of the next row in its
// starting shape.
void expect_report_and_closing_prompt(const FramedRun& run, int row, std::string_view message) {
  const TextScreen& shown = run.shown();
  SCOPED_TRACE(screen_text(shown));
  const std::string line = trimmed_row(shown, row);
  EXPECT_TRUE(is_report(line, message)) << line;
  // The report and the prompt keep the colour that the screen was cleared in.
  EXPECT_EQ(row_attributes(shown, row), std::vector<Attribute>(80, cleared_grey));
  EXPECT_EQ(row_text(shown, row + 1), std::string(80, ' '));
  EXPECT_EQ(row_attributes(shown, row + 1), std::vector<Attribute>(80, cleared_grey));
  EXPECT_EQ(trimmed_row(shown, row + 2), closing_prompt);
  EXPECT_EQ(row_attributes(shown, row + 2), std::vector<Attribute>(80, cleared_grey));
  EXPECT_EQ(trimmed_row(shown, row + 3), "");
  EXPECT_EQ(shown.display, starting_cursor_at(row + 3));
  EXPECT_EQ(shown.cursor_row, row + 3);
  EXPECT_EQ(shown.cursor_column, 1);
  EXPECT_EQ(run.script.keys_left(), 0u) << "a key typed ahead is thrown away, the next one ends the wait";
}

TEST(FrameEnding, ArithmeticFaultReportsUnderTheCutResultLine) {
  const struct {
    std::vector<std::string_view> typed;  // the menu's key, then each line
    int row;                              // of the result line
    std::string_view cut;                 // the result line, from column 15 up to and including "="
    std::string_view message;
    int number;
  } cases[] = {
      {{"g", "7\r", "0\r"},
       13,
       "The answer is 7 Divided by 0 =",
       "Division by zero",
       error::division_by_zero},
      {{"g", "0\r", "0\r"}, 13, "The answer is 0 Divided by 0 =", "Overflow", error::overflow},
      {{"b", "1e200\r"}, 10, "The Square of 1D+200 =", "Overflow", error::overflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.typed));
    FramedRun run;
    for (std::string_view text : c.typed) run.later().type(text);
    run.type("z").answer_closing_prompt();  // z typed ahead, right after the Enter
    EXPECT_EQ(run.run(), c.number) << "the error's number is the ending code";
    EXPECT_EQ(trimmed_row(run.shown(), c.row), std::string(14, ' ') + std::string(c.cut));
    expect_report_and_closing_prompt(run, c.row + 1, c.message);
  }
}

// The function-key legend as row 25 shows it: each key's number, then blanks to 8 cells.
std::string key_legend_row() {
  std::string row;
  for (int key = 1; key <= 10; ++key) {
    const std::string number = std::to_string(key);
    row += number + std::string(8 - number.size(), ' ');
  }
  return row;
}

TEST(FrameEnding, NormalEndWritesNothingAndBlanksTheKeyLegend) {
  const auto legend_then_menu = [](FramedRun& run) {
    run.type("b").later().key(ctrl_letter('T')).type("2\r").later().type("n");
  };
  {
    // The legend switched on in the prompt stays on the later screens: the menu waits with it.
    FramedRun run;
    legend_then_menu(run);
    EXPECT_THROW(run.run(), ScriptExhausted);
    EXPECT_EQ(row_text(run.shown(), 25), key_legend_row());
  }
  FramedRun run;
  legend_then_menu(run);
  run.later().type("hz");
  EXPECT_EQ(run.run(), 0);
  const TextScreen& shown = run.shown();
  SCOPED_TRACE(screen_text(shown));
  EXPECT_EQ(trimmed_row(shown, 8), "              Thank you for trying this program. We hope you find");
  EXPECT_EQ(trimmed_row(shown, 9), "              it helpful and fun to use.");
  for (int row = 10; row <= 25; ++row) EXPECT_EQ(trimmed_row(shown, row), "") << "row " << row;
  EXPECT_FALSE(shown.key_legend);
  EXPECT_EQ(row_attributes(shown, 25), std::vector<Attribute>(80, shown.attribute))
      << "blanked in the current colours";
  EXPECT_EQ(shown.display, starting_cursor_at(10));
  EXPECT_EQ(run.script.discards(), 0) << "keys typed ahead stay for the next program";
}

// A front end that can keep its last screen on view (the window) keeps it when no closing prompt
// had its key.
TEST(FrameEnding, TheEndingSaysWhetherTheClosingPromptHadItsKey) {
  FramedRun farewell;
  farewell.type("h");
  const RunEnding normal = run_framed_ending(farewell.console);
  EXPECT_EQ(normal.code, 0);
  EXPECT_FALSE(normal.prompt_answered);

  FramedRun division;
  division.type("g").later().type("7\r").later().type("0\r").answer_closing_prompt();
  const RunEnding report = run_framed_ending(division.console);
  EXPECT_EQ(report.code, error::division_by_zero);
  EXPECT_TRUE(report.prompt_answered);
}

TEST(Break, AtTheMenuActsAfterTheNextKeyWhichIsNotEchoed) {
  {
    // While the menu waits, the break key changes nothing: the wait goes on.
    FramedRun run;
    run.key(ctrl_break());
    EXPECT_THROW(run.run(), ScriptExhausted);
    EXPECT_EQ(row_text(run.console.screen(), 19, 20, 33), "Enter your choice of functions ? ");
  }
  FramedRun run;
  run.key(ctrl_break()).type("xz").answer_closing_prompt();  // z is thrown away with the break
  EXPECT_EQ(run.run(), break_code);
  const TextScreen& shown = run.shown();
  SCOPED_TRACE(screen_text(shown));
  // The display cursor stayed where the question's locate put it.
  EXPECT_EQ(row_text(shown, 19, 13, 41), "\xB3      *Break*our choice of functions ?  ");
  EXPECT_EQ(row_text(shown, 20, 1, 32), std::string(closing_prompt) + " ");
  EXPECT_EQ(shown.display, starting_cursor_at(21));
  EXPECT_EQ(run.script.keys_left(), 0u);
}

TEST(Break, WhileTypingWritesTheNoticeAtTheEditPosition) {
  // Exercise B's typed number starts at row 8, column 50. The break key leaves the notice where
  // the edit position is; Ctrl+C first moves it to the end of the typed text.
  const struct {
    const char* name;
    std::vector<KeyEvent> keys;
    std::string_view row_8;  // from column 50
  } cases[] = {
      {"the break key at the end", {ctrl_break()}, "12*Break*"},
      {"the break key at the start", {named_key(PcKey::home), ctrl_break()}, "*Break*"},
      {"Ctrl+C at the end", {ctrl_letter('C')}, "12*Break*"},
      {"Ctrl+C at the start", {named_key(PcKey::home), ctrl_letter('C')}, "12*Break*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FramedRun run;
    run.type("b").later().type("12").later();
    for (const KeyEvent& event : c.keys) run.key(event);
    run.answer_closing_prompt();
    EXPECT_EQ(run.run(), break_code);
    const TextScreen& shown = run.shown();
    SCOPED_TRACE(screen_text(shown));
    EXPECT_EQ(row_text(shown, 8, 15, 35), "Enter the number you want Squared? ");
    EXPECT_EQ(trimmed_row(shown, 8).substr(49), c.row_8);
    EXPECT_EQ(trimmed_row(shown, 9), closing_prompt);
    // The notice and the prompt keep the cells' colours: the prompt and the typed digits green,
    // the rest as cleared, although the colour of the moment is the prompt's green.
    ASSERT_EQ(shown.attribute, green);
    std::vector<Attribute> row_8(80, cleared_grey);
    std::fill(row_8.begin() + 14, row_8.begin() + 51, green);
    EXPECT_EQ(row_attributes(shown, 8), row_8);
    EXPECT_EQ(row_attributes(shown, 9), std::vector<Attribute>(80, cleared_grey));
    EXPECT_EQ(shown.display, starting_cursor_at(10));
    EXPECT_EQ(run.script.keys_left(), 0u);
  }
}

TEST(Pause, HoldsTheEditorUntilALetterWhichIsNotTyped) {
  // While held, neither the shift keys nor the lock keys nor Alt resume; were any of them to, the
  // letter after them would be typed into the line and the line would be asked for again. Each
  // comes on its own, as pressed by hand.
  FramedRun run;
  run.type("b").later().type("1").later().key(ctrl_num_lock()).later();
  for (PcKey held : {PcKey::left_shift, PcKey::right_shift, PcKey::ctrl, PcKey::alt, PcKey::insert,
                     PcKey::caps_lock, PcKey::num_lock, PcKey::scroll_lock}) {
    run.key(named_key(held)).later();
  }
  run.type("a").later().type("2\r");
  EXPECT_THROW(run.run(), ScriptExhausted);  // at the continuation question
  const TextScreen& screen = run.console.screen();
  SCOPED_TRACE(screen_text(screen));
  EXPECT_EQ(trimmed_row(screen, 8).substr(14), "Enter the number you want Squared? 12");
  EXPECT_EQ(trimmed_row(screen, 10).substr(14), "The Square of 12 = 144");
}

TEST(PrinterEcho, TwoPressesSwitchItOnAndOff) {
  // On while the number is typed (and edited: 13, Backspace, 2), off again at the continuation
  // question, where it switches at the step after the answer key, before the key's echo.
  FramedRun run;
  run.type("b").later().type("1").later().key(ctrl_print_screen()).later().type("3\b2\r").later();
  run.key(ctrl_print_screen()).type("n").later().type("h");
  EXPECT_EQ(run.run(), 0);
  EXPECT_EQ(run.printer.bytes,
            "12\r\n"
            "The Square of 12 = 144 \r\n"
            "Would you like to Square another number (Y/N) ");
}

TEST(PrinterEcho, TheErrorReportAndTheClosingPromptNeverReachThePrinter) {
  FramedRun run;
  run.type("g")
      .later()
      .key(ctrl_print_screen())
      .later()
      .type("7\r")
      .later()
      .type("0\r")
      .answer_closing_prompt();
  EXPECT_EQ(run.run(), error::division_by_zero);
  EXPECT_EQ(run.printer.bytes,
            "7\r\n"
            "Enter the number to divide the first by? 0\r\n"
            "The answer is 7 Divided by 0 =");
  expect_report_and_closing_prompt(run, 14, "Division by zero");
}

TEST(PrinterEcho, AFailingPrinterEndsWithItsDeviceError) {
  // The first byte of the line's second writing at Enter fails; the report is not sent to the
  // printer again.
  FramedRun run(StringSink::failing(error::out_of_paper));
  run.type("b").later().key(ctrl_print_screen()).later().type("12\rz").answer_closing_prompt();
  EXPECT_EQ(run.run(), error::out_of_paper);
  EXPECT_EQ(run.printer.writes, 1);
  EXPECT_EQ(trimmed_row(run.shown(), 8).substr(14), "Enter the number you want Squared? 12");
  EXPECT_EQ(run.shown().attribute, green) << "the colour of the moment, which the report does not take";
  expect_report_and_closing_prompt(run, 9, "Out of paper");
}

TEST(FrameEnding, AfterATextThatWrapsTheCursorStandsBelowTheDisplayCursor) {
  // "*Break*" from column 78 of row 8, and the 81 characters of the "Device unavailable" report
  // from column 1 of row 9, both run on into the next row. Each line end after them puts the
  // TextScreen cursor on the row the display cursor went to, so the end shows the cursor below
  // the closing prompt, not over it.
  const std::string typed(28, '7');  // from column 50 to 77
  const struct {
    const char* what;
    bool printer_echo;  // switched on before the number is typed; the printer does not know it
    std::string_view keys;
    int ending_code;
    std::string_view report;                        // the message of the report on rows 9 and 10
    std::vector<std::pair<int, std::string>> rows;  // trimmed
    int cursor_row;
  } cases[] = {
      {"the break notice",
       false,
       "\x03",
       break_code,
       "",
       {{8, "              Enter the number you want Squared? " + typed + "*Br"},
        {9, "eak*"},
        {10, std::string(closing_prompt)},
        {11, ""}},
       11},
      {"the device error report",
       true,
       "\r",
       error::device_unavailable,
       "Device unavailable",
       {{8, "              Enter the number you want Squared? " + typed},
        {11, ""},
        {12, std::string(closing_prompt)},
        {13, ""}},
       13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FramedRun run(StringSink::failing(error::device_unavailable));
    run.type("b").later();
    if (c.printer_echo) run.key(ctrl_print_screen()).later();
    run.type(typed).later().type(c.keys).answer_closing_prompt();
    EXPECT_EQ(run.run(), c.ending_code);
    const TextScreen& shown = run.shown();
    SCOPED_TRACE(screen_text(shown));
    for (const auto& [row, text] : c.rows) EXPECT_EQ(trimmed_row(shown, row), text) << "row " << row;
    if (!c.report.empty()) {
      // It fills row 9 and ends in column 1 of row 10.
      const std::string report = row_text(shown, 9) + trimmed_row(shown, 10);
      EXPECT_EQ(report.size(), 81u);
      EXPECT_TRUE(is_report(report, c.report)) << report;
    }
    EXPECT_EQ(int{shown.cursor_row}, c.cursor_row);
    EXPECT_EQ(shown.cursor_column, 1);
    EXPECT_EQ(shown.display, starting_cursor_at(c.cursor_row));
  }
}

TEST(FrameEnding, AReportAtTheBottomScrollsAllTwentyFiveRows) {
  // Rejected lines move exercise A's prompt down to row 24, where a failing printer ends the
  // program. The report and the prompt scroll the whole screen, row 25 included; the TextScreen
  // cursor stops at row 24, and the end shows the cursor there.
  FramedRun run(StringSink::failing(error::device_fault));
  run.type("a");
  for (int attempt = 0; attempt < 5; ++attempt) run.later().type("abc\r");
  run.later().key(ctrl_print_screen()).later().type("12\r").answer_closing_prompt();
  EXPECT_EQ(run.run(), error::device_fault);
  const TextScreen& shown = run.shown();
  SCOPED_TRACE(screen_text(shown));
  EXPECT_EQ(trimmed_row(shown, 21), "Enter a Fahrenheit temperature ? 12");
  EXPECT_TRUE(is_report(trimmed_row(shown, 22), "Device fault")) << trimmed_row(shown, 22);
  EXPECT_EQ(trimmed_row(shown, 23), "");
  EXPECT_EQ(trimmed_row(shown, 24), closing_prompt);
  EXPECT_EQ(trimmed_row(shown, 25), "");
  EXPECT_EQ(shown.display, starting_cursor_at(24));
}

}  // namespace
}  // namespace tivora
