#pragma once
// The Tutor's formulas, computed in Extended and rounded to a double at the end. A fault raises
// RunError 11 "Division by zero" or 6 "Overflow" with the caller's place as its address.

#include "common/where.hpp"

namespace tivora {

double fahrenheit_to_celsius(double fahrenheit, Where where = Where::current());
double square(double x, Where where = Where::current());
double cube(double x, Where where = Where::current());
double sum(double x, double y, Where where = Where::current());
double difference(double x, double y, Where where = Where::current());
double product(double x, double y, Where where = Where::current());
double quotient(double x, double y, Where where = Where::current());

}  // namespace tivora
