#pragma once
// Control sequences of one numeric parameter, "CSI n F", with the parameter left out when it is
// 1, its default for every sequence the renderer writes this way.

#include <string>

namespace tivora {

// The digits of a sequence parameter from 1 to 999, as it is written.
constexpr int parameter_digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

constexpr int csi_cost(int parameter) { return 2 + (parameter > 1 ? parameter_digits(parameter) : 0) + 1; }

inline void append_csi(int parameter, char final_byte, std::string& out) {
  out += "\x1b[";
  if (parameter > 1) out += std::to_string(parameter);
  out += final_byte;
}

}  // namespace tivora
