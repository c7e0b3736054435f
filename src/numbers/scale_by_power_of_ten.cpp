#include "numbers/scale_by_power_of_ten.hpp"

#include <algorithm>

#include "numbers/powers_of_ten.hpp"

namespace tivora {

Extended scale_by_power_of_ten(Extended v, int k) {
  if (k == 0) return v;
  const auto& powers = k < 0 ? negative_powers_of_ten : positive_powers_of_ten;
  // The table ends at octal 577; a larger magnitude, which no caller passes, is held there.
  unsigned magnitude = std::min(k < 0 ? 0u - static_cast<unsigned>(k) : static_cast<unsigned>(k), 0577u);
  for (int g = 0; magnitude != 0; ++g, magnitude /= 8) {
    const int c = static_cast<int>(magnitude % 8);
    if (c != 0) v = multiply(v, powers[power_index(g, c)]);
  }
  return v;
}

}  // namespace tivora
