#include "numbers/formulas.hpp"

#include <cmath>

#include "common/run_error.hpp"
#include "numbers/extended.hpp"

namespace tivora {

namespace {

// An operand of a formula. The Tutor's values are always finite; an infinity or a not-a-number
// would be an invalid operation, which raises "Overflow".
Extended operand(double x, Where where) {
  if (!std::isfinite(x)) throw RunError(error::overflow, where);
  return Extended::from_double(x);
}

// The end of every formula: its Extended result rounded to the nearest double. A result beyond
// the double range is found only here; one below it becomes a subnormal or zero.
double result(Extended value, Where where) {
  const DoubleRounding rounded = to_double(value);
  if (rounded.overflow) throw RunError(error::overflow, where);
  return rounded.value;
}

}  // namespace

double fahrenheit_to_celsius(double fahrenheit, Where where) {
  const Extended difference = subtract(operand(fahrenheit, where), Extended::from_double(32.0));
  return result(divide(difference, Extended::from_double(1.8)), where);
}

double square(double x, Where where) {
  const Extended e = operand(x, where);
  return result(multiply(e, e), where);
}

// Left to right: the square stays in Extended, so only the cube can overflow.
double cube(double x, Where where) {
  const Extended e = operand(x, where);
  return result(multiply(multiply(e, e), e), where);
}

double sum(double x, double y, Where where) {
  return result(add(operand(x, where), operand(y, where)), where);
}

double difference(double x, double y, Where where) {
  return result(subtract(operand(x, where), operand(y, where)), where);
}

double product(double x, double y, Where where) {
  return result(multiply(operand(x, where), operand(y, where)), where);
}

// 0 / 0 is an invalid operation, tested before the division by zero, and raises "Overflow".
double quotient(double x, double y, Where where) {
  const Extended dividend = operand(x, where);
  const Extended divisor = operand(y, where);
  if (divisor.is_zero())
    throw RunError(dividend.is_zero() ? error::overflow : error::division_by_zero, where);
  return result(divide(dividend, divisor), where);
}

}  // namespace tivora
