/*
 * Holds the constant data of decimal scaling. The sign of the exponent picks one of the two
 * tables, and power_index turns each non-zero octal digit of its magnitude into a position used
 * for both, so the tables must keep the same order. For 10^-75, 75 is octal 113, which selects
 * positions 2, 7 and 14 of the negative table: 10^-3 * 10^-8 * 10^-64.
 */
#include "numbers/powers_of_ten.hpp"

// Each entry is {sign, biased exponent, significand}: the value is significand * 2^(exponent -
// 16383 - 63). The powers up to 10^27 are exact; every other entry is the nearest value of its power.

namespace tivora {

// Every entry has the top bit of its significand set and a false sign; scale_by_power_of_ten
// relies on both when it multiplies bare significands and keeps the sign of its argument.
const std::array<Extended, 19> positive_powers_of_ten = {{
    {false, 0x4002, 0xA000000000000000},  // 10^1
    {false, 0x4005, 0xC800000000000000},  // 10^2
    {false, 0x4008, 0xFA00000000000000},  // 10^3
    {false, 0x400C, 0x9C40000000000000},  // 10^4
    {false, 0x400F, 0xC350000000000000},  // 10^5
    {false, 0x4012, 0xF424000000000000},  // 10^6
    {false, 0x4016, 0x9896800000000000},  // 10^7
    {false, 0x4019, 0xBEBC200000000000},  // 10^8
    {false, 0x4034, 0x8E1BC9BF04000000},  // 10^16
    {false, 0x404E, 0xD3C21BCECCEDA100},  // 10^24
    {false, 0x4069, 0x9DC5ADA82B70B59E},  // 10^32
    {false, 0x4083, 0xEB194F8E1AE525FD},  // 10^40
    {false, 0x409E, 0xAF298D050E4395D7},  // 10^48
    {false, 0x40B9, 0x82818F1281ED44A0},  // 10^56
    {false, 0x40D3, 0xC2781F49FFCFA6D5},  // 10^64
    {false, 0x41A8, 0x93BA47C980E98CE0},  // 10^128
    {false, 0x427C, 0xE070F78D3927556B},  // 10^192
    {false, 0x4351, 0xAA7EEBFB9DF9DE8E},  // 10^256
    {false, 0x4426, 0x81842F29F2CCE376},  // 10^320
}};

// No negative power of ten has a finite binary form, so each entry here is rounded, even 10^-1.
const std::array<Extended, 19> negative_powers_of_ten = {{
    {false, 0x3FFB, 0xCCCCCCCCCCCCCCCD},  // 10^-1
    {false, 0x3FF8, 0xA3D70A3D70A3D70A},  // 10^-2
    {false, 0x3FF5, 0x83126E978D4FDF3B},  // 10^-3
    {false, 0x3FF1, 0xD1B71758E219652C},  // 10^-4
    {false, 0x3FEE, 0xA7C5AC471B478423},  // 10^-5
    {false, 0x3FEB, 0x8637BD05AF6C69B6},  // 10^-6
    {false, 0x3FE7, 0xD6BF94D5E57A42BC},  // 10^-7
    {false, 0x3FE4, 0xABCC77118461CEFD},  // 10^-8
    {false, 0x3FC9, 0xE69594BEC44DE15B},  // 10^-16
    {false, 0x3FAF, 0x9ABE14CD44753B53},  // 10^-24
    {false, 0x3F94, 0xCFB11EAD453994BA},  // 10^-32
    {false, 0x3F7A, 0x8B61313BBABCE2C6},  // 10^-40
    {false, 0x3F5F, 0xBB127C53B17EC159},  // 10^-48
    {false, 0x3F44, 0xFB158592BE068D2F},  // 10^-56
    {false, 0x3F2A, 0xA87FEA27A539E9A5},  // 10^-64
    {false, 0x3E55, 0xDDD0467C64BCE4A1},  // 10^-128
    {false, 0x3D81, 0x91FF83775423CC06},  // 10^-192
    {false, 0x3CAC, 0xC0314325637A193A},  // 10^-256
    {false, 0x3BD7, 0xFD00B897478238D1},  // 10^-320
}};

// (2^64 - 922) * 2^-64, in [0.5, 1): exponent -1.
const Extended digit_bound = {false, 0x3FFE, 0xFFFFFFFFFFFFFC66};
// The part cut off is 0.8 of a unit in the last place, so the final C rounds up to D and the value
// lies slightly above 0.1.
const Extended one_tenth = {false, 0x3FFB, 0xCCCCCCCCCCCCCCCD};  // as 10^-1 above
// 922 * 2^-64 = (922 * 2^54) * 2^-118: exponent -55.
const Extended digit_bias = {false, 0x3FC8, 0xE680000000000000};

}  // namespace tivora
