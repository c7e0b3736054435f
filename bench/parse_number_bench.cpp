// Reading numbers: parse_number side by side with the standard library's two decimal readers, on
// the same texts: random doubles of every magnitude, short decimals such as 626.82, and integers.
// Each set holds 65,536 distinct texts, read in order, so that no branch predictor learns them
// (with a few thousand, the figures of one command varied by half between runs).
#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "numbers/parse_number.hpp"

namespace {

using Texts = std::vector<std::string>;
constexpr std::size_t text_count = 65536;

std::string shortest(double x) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
}

// The texts with every repeat after the first left out, topped up to text_count by drawing again.
template <typename Draw>
Texts distinct_texts(Draw draw) {
  std::unordered_set<std::string> seen;
  Texts texts;
  while (texts.size() < text_count) {
    std::string text = draw();
    if (seen.insert(text).second) texts.push_back(std::move(text));
  }
  return texts;
}

// Finite doubles with uniformly random bits: every binade from the subnormals to the largest
// is equally likely, and both signs.
Texts random_doubles() {
  std::mt19937_64 random(1);
  return distinct_texts([&] {
    for (;;) {
      const double x = std::bit_cast<double>(random());
      if (x - x == 0) return shortest(x);
    }
  });
}

// Two places after the point, below 10000.
Texts short_decimals() {
  std::mt19937_64 random(2);
  std::uniform_int_distribution<int> cents(0, 999999);
  return distinct_texts([&] {
    const int c = cents(random);
    return std::to_string(c / 100) + "." + std::to_string(c % 100 / 10) + std::to_string(c % 10);
  });
}

// Integers of one to nine digits, both signs.
Texts integers() {
  std::mt19937_64 random(3);
  std::uniform_int_distribution<int> digits(1, 9);
  return distinct_texts([&] {
    const auto nines = static_cast<std::size_t>(digits(random));
    std::uniform_int_distribution<long> value(0, std::stol(std::string(nines, '9')));
    const long v = value(random);
    return std::to_string(random() % 2 ? -v : v);
  });
}

const Texts& inputs(int set) {
  static const Texts sets[] = {random_doubles(), short_decimals(), integers()};
  return sets[set];
}

template <typename Read>
void run(benchmark::State& state, int set, Read read) {
  const Texts& texts = inputs(set);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(read(texts[i]));
    i = (i + 1) % text_count;
  }
  state.SetItemsProcessed(state.iterations());
}

void parse_number(benchmark::State& state, int set) {
  run(state, set, [](const std::string& text) { return tivora::parse_number(text, 0).value; });
}

void from_chars(benchmark::State& state, int set) {
  run(state, set, [](const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  });
}

void strtod(benchmark::State& state, int set) {
  run(state, set, [](const std::string& text) { return std::strtod(text.c_str(), nullptr); });
}

}  // namespace

BENCHMARK_CAPTURE(parse_number, random_doubles, 0);
BENCHMARK_CAPTURE(from_chars, random_doubles, 0);
BENCHMARK_CAPTURE(strtod, random_doubles, 0);
BENCHMARK_CAPTURE(parse_number, short_decimals, 1);
BENCHMARK_CAPTURE(from_chars, short_decimals, 1);
BENCHMARK_CAPTURE(strtod, short_decimals, 1);
BENCHMARK_CAPTURE(parse_number, integers, 2);
BENCHMARK_CAPTURE(from_chars, integers, 2);
BENCHMARK_CAPTURE(strtod, integers, 2);

BENCHMARK_MAIN();
