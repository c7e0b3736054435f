#pragma once
// A Console on the fake terminal, with a printer that records what printer echo sends.

#include "console/console.hpp"
#include "support/fake_terminal.hpp"
#include "support/string_streams.hpp"

namespace tivora {

struct TestConsole {
  FakeTerminal terminal;
  StringSink printer;
  Console console{terminal};

  TestConsole() { console.set_printer(&printer); }
  TestConsole(const TestConsole&) = delete;
  TestConsole& operator=(const TestConsole&) = delete;
  TextScreen& screen() { return console.screen(); }
};

}  // namespace tivora
