// Printer echo over a session of exercise rounds: the Tutor run in-process on a scripted terminal
// with the session's keys, once with echo to a printer file and once without. Reported: the time
// per session both ways, and for the echo the printer's write calls, bytes and bytes per write.
// The file is the printer device itself (TIVORA_PRINTER's), so every write is a system call.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/run_error.hpp"
#include "console/console.hpp"
#include "runtime/printer_device.hpp"
#include "session_keys.hpp"
#include "support/fake_terminal.hpp"
#include "tutor/run_tutor.hpp"

namespace {

constexpr std::size_t session_rounds = 2'000;

// The printer device, with its write calls counted.
class CountingPrinter final : public tivora::ByteSink {
 public:
  explicit CountingPrinter(const std::string& path) : device_(path) {}
  void write(std::string_view text) override {
    ++writes;
    bytes += text.size();
    device_.write(text);
  }
  std::size_t writes = 0;
  std::size_t bytes = 0;

 private:
  tivora::PrinterDevice device_;
};

// One session to its farewell; false when it ended any other way.
bool run_session(const std::string& keys, tivora::ByteSink* printer) {
  tivora::FakeTerminal terminal;
  terminal.type(keys);
  tivora::Console console(terminal);
  console.set_printer(printer);
  console.screen().printer_echo = printer != nullptr;
  try {
    tivora::run_tutor(console);
  } catch (const tivora::ProgramEnd&) {
    return true;
  } catch (...) {
    return false;
  }
}

std::string printer_path() {
  char name[] = "/tmp/tivora-printer-echo-XXXXXX";
  const int fd = ::mkstemp(name);
  if (fd >= 0) ::close(fd);
  return name;
}

void session(benchmark::State& state, bool echo) {
  const std::string keys = tivora_bench::session_keys(session_rounds);
  const std::string path = printer_path();
  std::size_t writes = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::remove(path.c_str());
    state.ResumeTiming();
    CountingPrinter printer(path);
    if (!run_session(keys, echo ? &printer : nullptr)) {
      state.SkipWithError("the session did not run to its farewell");
      break;
    }
    writes = printer.writes;
    bytes = printer.bytes;
  }
  std::remove(path.c_str());
  state.counters["rounds"] = static_cast<double>(session_rounds);
  if (!echo) return;
  state.counters["writes"] = static_cast<double>(writes);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["bytes_per_write"] =
      writes == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(writes);
}

}  // namespace

BENCHMARK_CAPTURE(session, without_echo, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(session, with_echo, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
