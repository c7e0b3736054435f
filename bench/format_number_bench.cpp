// The number format against the standard library's 16-digit formatting, on the same inputs.

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "numbers/format_number.hpp"

namespace {

// Times three ways of turning a double into text on three kinds of input. The input vectors are
// filled from fixed seeds before main starts, so the formatters see the same values in the same
// order. main registers one benchmark for each pairing of formatter and input set, and must do so
// before the benchmarks are run; each then steps through its vector one number per iteration.
constexpr std::size_t input_count = 4096;

// Finite doubles of every magnitude, subnormals included.
std::vector<double> random_doubles() {
  std::mt19937_64 rng(1);
  std::vector<double> values;
  while (values.size() < input_count) {
    const std::uint64_t bits = rng();
    // An exponent field of all ones means infinity or NaN, so those draws are dropped and the loop
    // draws again; a field of 0 passes, which lets subnormals in.
    if (((bits >> 52) & 0x7FF) != 0x7FF) values.push_back(std::bit_cast<double>(bits));
  }
  return values;
}

// What a user types: up to four digits before the point and two after it, like 626.82.
std::vector<double> short_decimals() {
  std::mt19937_64 rng(2);
  std::vector<double> values;
  char text[32];
  while (values.size() < input_count) {
    // %02d keeps the leading zero: 626 and 5 give "626.05", not "626.5".
    std::snprintf(text, sizeof text, "%d.%02d", static_cast<int>(rng() % 10000),
                  static_cast<int>(rng() % 100));
    values.push_back(std::strtod(text, nullptr));
  }
  return values;
}

// Whole numbers from -1,000,000 to 999,999. The remainder becomes an int before the subtraction,
// so a draw of 0 gives -1,000,000 instead of wrapping as unsigned.
std::vector<double> integers() {
  std::mt19937_64 rng(3);
  std::vector<double> values;
  while (values.size() < input_count)
    values.push_back(static_cast<double>(static_cast<int>(rng() % 2'000'000) - 1'000'000));
  return values;
}

// Needs a non-empty vector, since the index is taken modulo its size: after 4095 comes 0 again.
// DoNotOptimize keeps the otherwise unused result from being optimized away.
template <typename Format>
void run(benchmark::State& state, const std::vector<double>& values, Format format) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(format(values[i]));
    i = (i + 1) % values.size();
  }
  state.SetItemsProcessed(state.iterations());
}

std::size_t with_format_number(double value) { return tivora::format_number(value).size; }

// No terminator is written, so the length is the end pointer minus the start. The longest result,
// such as -1.234567890123456e-308, has 23 characters and fits.
std::size_t with_to_chars(double value) {
  char text[32];
  return static_cast<std::size_t>(
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, 16).ptr - text);
}

std::size_t with_snprintf(double value) {
  char text[32];
  return static_cast<std::size_t>(std::snprintf(text, sizeof text, "%.16G", value));
}

const std::vector<double> random_inputs = random_doubles();
const std::vector<double> short_inputs = short_decimals();
const std::vector<double> integer_inputs = integers();

void register_all() {
  const struct {
    const char* name;
    const std::vector<double>* inputs;
  } sets[] = {{"random", &random_inputs}, {"short_decimal", &short_inputs}, {"integer", &integer_inputs}};
  for (const auto& set : sets) {
    // Refers to the namespace-scope vector, not to the loop's own variables, so the lambdas can
    // still use it when they run after this function has returned.
    const std::vector<double>& inputs = *set.inputs;
    benchmark::RegisterBenchmark((std::string("format_number/") + set.name).c_str(),
                                 [&inputs](benchmark::State& s) { run(s, inputs, with_format_number); });
    benchmark::RegisterBenchmark((std::string("to_chars_16/") + set.name).c_str(),
                                 [&inputs](benchmark::State& s) { run(s, inputs, with_to_chars); });
    benchmark::RegisterBenchmark((std::string("snprintf_16G/") + set.name).c_str(),
                                 [&inputs](benchmark::State& s) { run(s, inputs, with_snprintf); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  register_all();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
