// The number format against the standard library's 16-digit formatting, on the same inputs. Each
// set holds 65,536 distinct values, formatted in order, so that no branch predictor learns them
// (as the parsing benchmark's texts).

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unordered_set>
#include <vector>

#include "numbers/format_number.hpp"

namespace {

constexpr std::size_t input_count = 65536;

// The values with every repeat after the first left out, topped up to input_count by drawing again.
template <typename Draw>
std::vector<double> distinct_values(Draw draw) {
  std::unordered_set<std::uint64_t> seen;
  std::vector<double> values;
  while (values.size() < input_count) {
    const double value = draw();
    if (seen.insert(std::bit_cast<std::uint64_t>(value)).second) values.push_back(value);
  }
  return values;
}

// Finite doubles of every magnitude, subnormals included.
std::vector<double> random_doubles() {
  std::mt19937_64 rng(1);
  return distinct_values([&] {
    for (;;) {
      const std::uint64_t bits = rng();
      if (((bits >> 52) & 0x7FF) != 0x7FF) return std::bit_cast<double>(bits);
    }
  });
}

// What a user types: up to four digits before the point and two after it, like 626.82.
std::vector<double> short_decimals() {
  std::mt19937_64 rng(2);
  char text[32];
  return distinct_values([&] {
    std::snprintf(text, sizeof text, "%d.%02d", static_cast<int>(rng() % 10000),
                  static_cast<int>(rng() % 100));
    return std::strtod(text, nullptr);
  });
}

std::vector<double> integers() {
  std::mt19937_64 rng(3);
  return distinct_values(
      [&] { return static_cast<double>(static_cast<int>(rng() % 2'000'000) - 1'000'000); });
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
