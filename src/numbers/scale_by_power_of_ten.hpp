#pragma once

#include "numbers/extended.hpp"

namespace tivora {

// v * 10^k with the table of powers, one rounded product per non-zero octal digit of |k|,
// lowest digit first. |k| must not exceed 383.
Extended scale_by_power_of_ten(Extended v, int k);

}  // namespace tivora
