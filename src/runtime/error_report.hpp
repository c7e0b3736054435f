#pragma once

#include <string>

#include "common/run_error.hpp"

namespace tivora {

// The text of the report that ends the program after a run-time error, from its leading line end
// to its closing one, for example
//   "\r\nDivision by zero in line No line number in module TIVORA1  at address 3A07:0044\r\n".
// The module carries no line numbers, so the lookup after "line " always fails.
std::string error_report_text(const RunError& error);

}  // namespace tivora
