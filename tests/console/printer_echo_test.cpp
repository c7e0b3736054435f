// Printer echo writes once per print operation, and a failing printer stops the operation where an
// echo per character would have stopped it when the printer fails on its first byte.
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
