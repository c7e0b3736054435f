#pragma once
// The Tutor's screens: the states it moves between. Every move is a jump that starts the target
// screen at its first step.

#include <cstdint>

namespace tivora {

enum class Screen : std::uint8_t {
  main_menu,
  exercise_a,  // the seven exercises, in the order of their menu letters
  exercise_b,
  exercise_c,
  exercise_d,
  exercise_e,
  exercise_f,
  exercise_g,
  farewell,
};

}  // namespace tivora
