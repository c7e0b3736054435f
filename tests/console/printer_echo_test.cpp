// Printer echo writes once per print operation, and a failing printer stops the operation where an
// echo per character would have stopped it, on whichever byte the printer fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/run_error.hpp"
#include "support/raised_error.hpp"
#include "support/screen_text.hpp"
#include "support/test_console.hpp"

namespace tivora {
namespace {

constexpr Cell marked{'X', 0x4E};

class EchoedPrinting : public ::testing::Test {
 protected:
  EchoedPrinting() {
    fill_screen(screen, marked);
    screen.printer_echo = true;
  }

  TestConsole t;
  Console& console = t.console;
  TextScreen& screen = t.screen();
};

TEST(PrinterEchoWrites, OnePrintOperationIsOneWriteOfTheSameBytes) {
  const struct {
    const char* name;
    int row;
    int column;
    std::function<void(Console&)> operation;
    std::string bytes;
    int writes;
  } cases[] = {
      {"text", 1, 1, [](Console& c) { c.print_text("abc", false); }, "abc", 1},
      {"text with the fit rule's and its own line end", 5, 70,
       [](Console& c) { c.print_text(std::string(20, 'p'), true); }, "\r\n" + std::string(20, 'p') + "\r\n",
       1},
      {"text with control codes", 2, 1, [](Console& c) { c.print_text("a\rb\tc\a", false); }, "a\r\nb\tc\a",
       1},
      {"number item", 3, 1, [](Console& c) { c.print_number(-1.5, true); }, "-1.5 \r\n", 1},
      {"line end", 4, 1, [](Console& c) { c.write_char('\r'); }, "\r\n", 1},
      {"written text", 6, 40, [](Console& c) { c.write_text("Redo\rfrom"); }, "Redo\r\nfrom", 1},
      {"empty text", 7, 1, [](Console& c) { c.print_text("", false); }, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestConsole echoed;
    TestConsole plain;
    for (TestConsole* each : {&echoed, &plain}) {
      fill_screen(each->screen(), marked);
      each->console.locate(c.row, c.column);
    }
    echoed.screen().printer_echo = true;
    c.operation(echoed.console);
    c.operation(plain.console);
    EXPECT_EQ(echoed.printer.bytes, c.bytes);
    EXPECT_EQ(echoed.printer.writes, c.writes);
    EXPECT_TRUE(echoed.screen().cells == plain.screen().cells) << screen_text(echoed.screen());
    EXPECT_EQ(echoed.screen().cursor_row, plain.screen().cursor_row);
    EXPECT_EQ(echoed.screen().cursor_column, plain.screen().cursor_column);
  }
}

TEST_F(EchoedPrinting, FailingPrinterStopsTheItemAfterItsFirstActionAtTheCallersPlace) {
  StringSink broken = StringSink::failing(error::device_fault);
  console.set_printer(&broken);
  console.locate(3, 3);
  const auto error = raised_run_error([&] { console.print_text("qrs", true); });
  const unsigned line = __LINE__ - 1;
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->number(), error::device_fault);
  EXPECT_EQ(error->address(), code_address_at(__FILE__, line));
  EXPECT_EQ(row_text(screen, 3, 3, 2), "qX");
  EXPECT_EQ(broken.writes, 1);

  // The fit rule's line end is the first action: the item's first byte is not shown.
  console.locate(5, 70);
  EXPECT_EQ(raised_error([&] { console.print_text(std::string(20, 'p'), false); }), error::device_fault);
  EXPECT_EQ(screen.cursor_row, 6);
  EXPECT_EQ(screen.cursor_column, 1);
  EXPECT_EQ(screen.at(6, 1), marked);
}

TEST_F(EchoedPrinting, WhatWasPrintedBeforeAFailingWriteStaysPrinted) {
  StringSink filling = StringSink::failing_after(2, error::out_of_paper);
  console.set_printer(&filling);
  console.locate(1, 1);
  console.print_text("ab", false);
  console.print_number(7, false);
  EXPECT_EQ(raised_error([&] { console.print_text("cd", false); }), error::out_of_paper);
  EXPECT_EQ(filling.bytes, "ab 7 ");
}

// A printer that takes some bytes of an operation's write and fails on the next leaves the screen
// as an echo per character did: each character is drawn before its echo, so the one whose byte
// failed is on the screen and those after it are not. The reference is that echo itself: the
// operation written with write_char one character at a time, the fit rule's line end as a 13.
TEST(PrinterEchoWrites, APrinterFailingPartWayStopsTheScreenWhereAnEchoPerCharacterDid) {
  using Operation = std::function<void(Console&, Where)>;
  const auto each_char = [](std::string text) {
    return [text](Console& c, Where where) {
      for (const char ch : text) c.write_char(static_cast<std::uint8_t>(ch), where);
    };
  };
  const struct {
    const char* name;
    int row;
    int column;
    Operation operation;
    Operation reference;
  } cases[] = {
      {"text and its line end", 2, 5, [](Console& c, Where w) { c.print_text("abcdef", true, w); },
       each_char("abcdef\r")},
      {"text with the fit rule's line end", 5, 75,
       [](Console& c, Where w) { c.print_text("pqrstuvw", true, w); }, each_char("\rpqrstuvw\r")},
      {"text with control codes", 3, 1, [](Console& c, Where w) { c.print_text("a\rb\tc\036d", false, w); },
       each_char("a\rb\tc\036d")},
      {"text across the row's end", 24, 76, [](Console& c, Where w) { c.write_text("wrapping", w); },
       each_char("wrapping")},
      {"number item", 4, 1, [](Console& c, Where w) { c.print_number(-12.5, true, w); },
       each_char("-12.5 \r")},
      {"written text", 6, 40, [](Console& c, Where w) { c.write_text("Redo\rfrom", w); },
       each_char("Redo\rfrom")},
  };
  const Where here = Where::current();
  for (const auto& c : cases) {
    TestConsole whole;  // measures the operation's bytes
    whole.screen().printer_echo = true;
    whole.console.locate(c.row, c.column);
    c.operation(whole.console, here);
    ASSERT_EQ(whole.printer.writes, 1) << c.name;
    for (std::size_t taken = 0; taken < whole.printer.bytes.size(); ++taken) {
      SCOPED_TRACE(std::string(c.name) + ", bytes taken: " + std::to_string(taken));
      TestConsole batched;
      TestConsole per_char;
      for (TestConsole* each : {&batched, &per_char}) {
        fill_screen(each->screen(), marked);
        each->screen().printer_echo = true;
        each->console.locate(c.row, c.column);
        each->printer = StringSink::failing_after_bytes(taken, error::out_of_paper);
      }
      const auto error = raised_run_error([&] { c.operation(batched.console, here); });
      const auto expected = raised_run_error([&] { c.reference(per_char.console, here); });
      ASSERT_TRUE(error.has_value());
      ASSERT_TRUE(expected.has_value());
      EXPECT_EQ(error->number(), error::out_of_paper);
      EXPECT_EQ(error->address(), code_address_of(here));
      EXPECT_EQ(expected->address(), code_address_of(here));
      EXPECT_EQ(batched.printer.writes, 1);
      EXPECT_EQ(batched.printer.bytes, per_char.printer.bytes);
      EXPECT_TRUE(batched.screen().cells == per_char.screen().cells)
          << screen_text(batched.screen()) << "\nexpected:\n"
          << screen_text(per_char.screen());
      EXPECT_EQ(batched.screen().cursor_row, per_char.screen().cursor_row);
      EXPECT_EQ(batched.screen().cursor_column, per_char.screen().cursor_column);
    }
  }
}

TEST_F(EchoedPrinting, APrinterThatTookTwoBytesShowsThreeCharacters) {
  StringSink filling = StringSink::failing_after_bytes(2, error::device_timeout);
  console.set_printer(&filling);
  console.locate(1, 1);
  EXPECT_EQ(raised_error([&] { console.print_text("abcdef", true); }), error::device_timeout);
  EXPECT_EQ(row_text(screen, 1, 1, 5), "abcXX");
  EXPECT_EQ(screen.cursor_column, 4);
  EXPECT_EQ(filling.bytes, "ab");

  // The carriage return's line end is drawn when the printer fails between its two bytes.
  filling = StringSink::failing_after_bytes(3, error::device_timeout);
  console.locate(1, 1);
  EXPECT_EQ(raised_error([&] { console.print_text("AB", true); }), error::device_timeout);
  EXPECT_EQ(screen.cursor_row, 2);
  EXPECT_EQ(screen.cursor_column, 1);
}

TEST(PrinterEchoOfInput, TheTypedLineIsOneWriteAndItsLineEndAnother) {
  TestConsole t;
  t.terminal.type("13").press(PcKey::backspace).type("2").press(PcKey::enter);
  t.screen().printer_echo = true;
  t.console.locate(1, 1);
  double target = 0;
  double* const targets[] = {&target};
  t.console.input_line("Number", 0, targets);
  EXPECT_EQ(target, 12);
  EXPECT_EQ(t.printer.bytes, "Number? 12\r\n");
  EXPECT_EQ(t.printer.writes, 4);  // the prompt, "? ", the line, its line end
}

}  // namespace
}  // namespace tivora
