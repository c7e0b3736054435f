#include "numbers/parse_number.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "common/run_error.hpp"
#include "numbers/extended.hpp"
#include "numbers/scale_by_power_of_ten.hpp"

namespace tivora {
namespace {

constexpr int end = ParsedNumber::end_of_line;
constexpr int overflow = error::overflow;
constexpr int type_mismatch = error::type_mismatch;

std::uint64_t bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// The error number that parsing the line raises, if any.
std::optional<int> error_of(std::string_view line, std::size_t position = 0) {
  try {
    (void)parse_number(line, position);
  } catch (const RunError& e) {
    return e.number();
  }
  return std::nullopt;
}

struct Field {
  std::string_view line;
  double value;
  int next_char;
};

// Checks the value bit for bit (so -0 and +0 differ) and the next character; next_position must
// stand just after that character, or at the end of the line for end_of_line.
void expect_field(const Field& f) {
  SCOPED_TRACE(testing::Message() << "field \"" << f.line << "\"");
  ParsedNumber parsed;
  ASSERT_NO_THROW(parsed = parse_number(f.line, 0));
  EXPECT_EQ(bits(parsed.value), bits(f.value)) << parsed.value << " instead of " << f.value;
  EXPECT_EQ(parsed.next_char, f.next_char);
  if (f.next_char == end) {
    EXPECT_EQ(parsed.next_position, f.line.size());
  } else {
    ASSERT_GE(parsed.next_position, 1u);
    ASSERT_LE(parsed.next_position, f.line.size());
    const auto c = static_cast<unsigned char>(f.line[parsed.next_position - 1]);
    EXPECT_EQ(c >= 'a' && c <= 'z' ? c - 32 : c, f.next_char);
  }
}

TEST(ParseNumber, DecimalFields) {
  const Field cases[] = {
      {"212", 212, end},
      {"-40", -40, end},
      {"", 0, end},
      {"    ", 0, end},
      {"-", 0, end},
      {"+", 0, end},
      {"-0", 0.0, end},  // positive zero
      {"-0.000E7", 0.0, end},
      {".5", 0.5, end},
      {"-.5", -0.5, end},
      {"5.", 5, end},
      {"+7", 7, end},
      {"007", 7, end},
      {"98.6", 98.6, end},
      {"1E16", 1e16, end},
      {"1e-5", 1e-5, end},
      {"1D2", 100, end},
      {"1d2", 100, end},
      {"2.5e", 2.5, end},
      {"2.5e+", 2.5, end},
      {"0.005", 0.005, end},
      {"123.45", 123.45, end},
      {"626.82", 626.82, end},
      {"12345678901234567", 12345678901234567.0, end},
  };
  for (const Field& f : cases) expect_field(f);
}

TEST(ParseNumber, BlanksInsideADecimalNumberAreIgnored) {
  const Field cases[] = {
      {"1 000", 1000, end},    {"1 2 . 5", 12.5, end}, {"- 3", -3, end},
      {"1 E 3", 1000, end},    {"1 E - 2", 0.01, end}, {"  12  ", 12, end},
      {"\t1\n2\r5", 125, end}, {"\r12\r", 12, end},  // a carriage return counts as a blank inside the number
      {"12\r x", 12, 'X'},     {"\n\t 5", 5, end},
  };
  for (const Field& f : cases) expect_field(f);
}

// The first 18 significant digits are kept; later digits count only for the point position.
TEST(ParseNumber, SignificandAndPointOffset) {
  const std::string hundred_zeros(100, '0');
  const std::string long_integer = "1" + std::string(200, '0') + "E-200";
  const std::string long_fraction = "." + std::string(200, '0') + "1E201";
  const std::string saturated = "1" + hundred_zeros + "E-99999";
  const Field cases[] = {
      {"12345678901234567890", 12345678901234567800.0, end},
      {"1234567890123456789012", 1234567890123456780000.0, end},
      {"0.000000000000000000001234567890123456789", 1.23456789012345678e-21, end},
      {"123456789012345678.9", 123456789012345678.0, end},
      // M = 900719925474099300 and k = -2 give exactly 2^53 + 1, half-way between two doubles, which
      // goes to the even 2^53; the ignored 19th digit must not lift M (a rounded M, or a 19th digit
      // kept, gives 2^53 + 2). With a half in the 17th digit the value lies above the midpoint.
      {"9007199254740993.005", 9007199254740992.0, end},
      {"9007199254740993.5", 9007199254740994.0, end},
      {long_integer, 1, end},
      {long_fraction, 1, end},
      {saturated, 0, end},
  };
  for (const Field& f : cases) expect_field(f);
}

TEST(ParseNumber, RangeEdges) {
  const double max_subnormal = std::bit_cast<double>(std::uint64_t{0x000FFFFFFFFFFFFF});
  const std::string long_negative_exponent = "1E-" + std::string(250, '9');
  const Field cases[] = {
      {"1.7976931348623158E308", DBL_MAX, end},
      {"-1.7976931348623158E308", -DBL_MAX, end},
      // Just below the largest double plus half its last unit, 1.797693134862315807937...E308.
      {"1.79769313486231580E308", DBL_MAX, end},
      {"2.2250738585072014E-308", DBL_MIN, end},
      {"2.2250738585072009E-308", max_subnormal, end},
      {"4.9406564584124654E-324", DBL_TRUE_MIN, end},
      {"3E-324", DBL_TRUE_MIN, end},
      {"-3E-324", -DBL_TRUE_MIN, end},
      {"2E-324", 0, end},
      {"1E-400", 0, end},
      {"-1E-400", -0.0, end},  // the sign goes on after the rounding
      {"0.0001E-99999", 0, end},
      {"0E99999", 0, end},
      // The exponent stays at -32767 however many digits follow; 2^32 must not wrap to 0.
      {"1E-4294967296", 0, end},
      {long_negative_exponent, 0, end},
  };
  for (const Field& f : cases) expect_field(f);
}

TEST(ParseNumber, TheNumberStopsAtACharacterThatCannotBelongToIt) {
  const Field cases[] = {
      {"12x", 12, 'X'},
      {"abc", 0, 'A'},
      {"1,5", 1, ','},
      {"1.2.3", 1.2, '.'},
      {"1+5", 1, '+'},
      {"12 x", 12, 'X'},
      {"--5", 0, '-'},
      {"1e+-2", 1, '-'},
      {"1E5E", 1e5, 'E'},
      {"..", 0, end},  // a second point before any digit belongs to the field
      {"..5", 0, '5'},
      {"0..", 0, '.'},  // after a digit it does not
      {"E5", 0, end},   // an exponent part may follow an empty mantissa
      {"~", 0, '~'},
      {"\xE9", 0, 0xE9},
      {"1234567:", 1234567, ':'},  // the byte after '9'
      {"123456781234567?", 123456781234567, '?'},
      {".5000000:", 0.5, ':'},
  };
  for (const Field& f : cases) expect_field(f);
}

// What reading a line gives: the error raised, or the value's bits and the next character.
struct Outcome {
  std::optional<int> error;
  std::uint64_t value_bits = 0;
  int next_char = end;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome outcome_of(std::string_view line) {
  try {
    const ParsedNumber parsed = parse_number(line, 0);
    return {std::nullopt, bits(parsed.value), parsed.next_char};
  } catch (const RunError& e) {
    return {e.number(), 0, end};
  }
}

// Digits may be read eight at a time; any byte in such a run, at any of its places, must end it or
// belong to the number exactly as it does when read alone. A blank between every two characters
// gives the reading alone: blanks inside a decimal number are ignored and those after it skipped,
// so the field means the same, and no run of digits is left in it. Runs of eight: the first and
// the second of the whole part, the first of the fraction and of the exponent.
TEST(ParseNumber, EveryByteInARunOfEightDigitsReadsAsItDoesAlone) {
  const std::string_view contexts[] = {"", "12345678", "1.", "1E-"};
  int failures = 0;
  for (std::string_view context : contexts) {
    for (std::size_t place = 0; place < 8; ++place) {
      for (int byte = 0; byte < 256; ++byte) {
        std::string field(context);
        field += "98765432";
        field[context.size() + place] = static_cast<char>(byte);
        std::string spaced;
        for (const char c : field) {
          if (!spaced.empty()) spaced += ' ';
          spaced += c;
        }
        if (outcome_of(field) != outcome_of(spaced) && ++failures <= 5) {
          ADD_FAILURE() << testing::PrintToString(field) << " reads unlike "
                        << testing::PrintToString(spaced);
        }
      }
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(ParseNumber, BasedNumbers) {
  const Field cases[] = {
      {"&H1F", 31, end},
      {"&h1f", 31, end},
      {"&O17", 15, end},
      {"&o17", 15, end},
      {"&17", 15, end},
      {"&HFFFF", -1, end},
      {"&H8000", -32768, end},
      {"&H7FFF", 32767, end},
      {"&H10000", 65536, end},
      {"&HFFFFFFFF", -1, end},
      {"&H80000000", -2147483648.0, end},
      {"&H-10", -16, end},
      {"&H-FFFFFFFF", 1, end},  // "-" negates modulo 2^32
      {"&H+1F", 31, end},
      {"&H", 0, end},
      {"&", 0, end},
      {"&H-", 0, end},
      {"&18", 1, '8'},  // 8 is no octal digit
      {"&H1G", 1, 'G'},
      {"&H1F x", 31, 'X'},
      {"&H1 F", 1, 'F'},  // a blank ends a based number
      {"& H1F", 0, 'H'},
      {"&H1F\r", 31, '\r'},
      // Digits beyond 32 bits are lost at the top: the low 32 bits are kept.
      {"&H123456789", 0x23456789, end},
      {"&H100000000", 0, end},
      {"&H0000000000FF", 255, end},
  };
  for (const Field& f : cases) expect_field(f);
}

TEST(ParseNumber, TypeMarks) {
  const Field accepted[] = {
      {"12%", 12, end},
      {"12 %", 12, end},
      {"12 &", 12, end},
      {"-0%", 0, end},
      {"32767%", 32767, end},
      {"-32768%", -32768, end},
      {"40000&", 40000, end},
      {"2147483647&", 2147483647.0, end},
      {"-2147483648&", -2147483648.0, end},
      {"3#", 3, end},
      {"3!", 3, end},
      {"2.5#", 2.5, end},
      {"#", 0, end},
      {"12% ,", 12, ','},
      {"12&H5", 12, 'H'},
      {"&HFFFF%", -1, end},
      {"&H-1%", -1, end},
      {"&H8000%", -32768, end},
      {"&H-0%", 0, end},
      {"&HFFFF&", 65535, end},
      {"&H-1&", -1, end},
      {"&H#", 0, end},
      {"&H1F !", 31, '!'},  // after a blank it is no longer a type mark
  };
  for (const Field& f : accepted) expect_field(f);

  const std::string_view mismatched[] = {
      "2.5%",        "40000%",   "32768%",      "-32769%",      "1E2%",         "1.5&",  "2147483648&",
      "%",           "-%",       ".%",          "1.&",          "&H%",          "&H&",   "&HFFFFFFFF%",
      "&HFFFFFFFF&", "&H10000%", "&H80000000&", "&H-FFFFFFFF&", "&H100000000&", "1.5 &",
  };
  for (std::string_view line : mismatched) EXPECT_EQ(error_of(line), type_mismatch) << line;
}

TEST(ParseNumber, OverflowIsRaisedBeforeTheTypeMarkIsLookedAt) {
  const std::string long_exponent = "1E" + std::string(250, '9');
  const std::string_view overflowing[] = {
      "1.7976931348623159E308",
      "-1.7976931348623159E308",
      "1.79769313486231581E308",
      "1E400",
      "-1E400",
      "1234567890123456789E99999",
      // The exponent stays at 32767 however many digits follow; 2^32 must not wrap to 0.
      "1E4294967296",
      "1E 4294967296",
      long_exponent,
      "1E400%",
      "1E400#",
  };
  for (std::string_view line : overflowing) EXPECT_EQ(error_of(line), overflow) << line;
}

TEST(ParseNumber, ReadsTheFieldAtThePositionAndTellsWhereTheNextBegins) {
  const std::string_view line = "1, 2 ,  -3.5E1  ";
  ParsedNumber first = parse_number(line, 0);
  EXPECT_EQ(first.value, 1);
  EXPECT_EQ(first.next_char, ',');
  EXPECT_EQ(first.next_position, 2u);
  ParsedNumber second = parse_number(line, first.next_position);
  EXPECT_EQ(second.value, 2);
  EXPECT_EQ(second.next_char, ',');
  EXPECT_EQ(second.next_position, 6u);
  ParsedNumber third = parse_number(line, second.next_position);
  EXPECT_EQ(third.value, -35);
  EXPECT_EQ(third.next_char, end);
  EXPECT_EQ(third.next_position, line.size());

  const ParsedNumber past_the_end = parse_number("12", 7);
  EXPECT_EQ(past_the_end.value, 0);
  EXPECT_EQ(past_the_end.next_char, end);
  EXPECT_EQ(past_the_end.next_position, 2u);
}

// Only 255 characters from the start of the field are looked at; the rest of the line counts as
// if it were not there.
TEST(ParseNumber, ExaminesAtMost255CharactersOfTheField) {
  const std::string digits = "1" + std::string(254, '0');  // 255 characters: 10^254
  for (std::string prefix : {"", "7,"}) {
    SCOPED_TRACE(prefix);
    const std::size_t start = prefix.size();

    const ParsedNumber cut = parse_number(prefix + digits + "E-254", start);
    EXPECT_EQ(cut.value, 1e254);
    EXPECT_EQ(cut.next_char, end);
    EXPECT_EQ(cut.next_position, start + 255);

    const ParsedNumber last_in = parse_number(prefix + "5" + std::string(253, ' ') + "x", start);
    EXPECT_EQ(last_in.next_char, 'X');
    EXPECT_EQ(last_in.next_position, start + 255);

    const ParsedNumber first_out = parse_number(prefix + "5" + std::string(254, ' ') + "x", start);
    EXPECT_EQ(first_out.value, 5);
    EXPECT_EQ(first_out.next_char, end);
    EXPECT_EQ(first_out.next_position, start + 255);

    EXPECT_EQ(error_of(prefix + "2.5" + std::string(251, ' ') + "%", start), type_mismatch);
    EXPECT_EQ(error_of(prefix + "2.5" + std::string(252, ' ') + "%", start), std::nullopt);
  }
}

// A field of up to 15 significant digits with up to two decimal places is converted by one
// division; it must give exactly what the scaling of M by 10^k and the rounding to a double give.
TEST(ParseNumber, ShortFieldsAgreeWithTheScaling) {
  const auto scaled = [](std::uint64_t n, int digits, int places) {
    std::uint64_t m = n;
    for (int i = digits; i < 18; ++i) m *= 10;
    return to_double(scale_by_power_of_ten(Extended::from_uint64(m), digits - places - 18)).value;
  };
  const auto check = [&](std::uint64_t n, int places, bool with_exponent) {
    const std::string digits = std::to_string(n);
    std::string field = digits;
    if (with_exponent) {
      field += "E-" + std::to_string(places);
    } else if (places > 0) {
      const auto point = static_cast<std::size_t>(places);
      if (field.size() < point) field.insert(0, point - field.size(), '0');
      field.insert(field.size() - point, ".");
    }
    const double expected = scaled(n, static_cast<int>(digits.size()), places);
    ASSERT_EQ(parse_number(field, 0).value, expected) << field;
    ASSERT_EQ(parse_number("-" + field, 0).value, -expected) << field;
  };
  for (std::uint64_t n = 1; n < 200000; ++n) {
    for (int places = 0; places <= 2; ++places) check(n, places, false);
  }
  std::mt19937_64 random(5);
  for (int i = 0; i < 300000; ++i) {
    const std::uint64_t n = 1 + random() % 999999999999999;
    check(n, static_cast<int>(random() % 3), i % 2 == 0);
  }
}

}  // namespace
}  // namespace tivora
