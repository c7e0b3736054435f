#pragma once
// A place in the program's source: what a raised error names as its code address. Operations
// that can raise take it as a defaulted argument, so it names the caller's line.
//
// It stands in for std::source_location, which clang 14 cannot provide with libstdc++ 12; the
// builtins below are the same ones that type uses and both compilers have them.

namespace tivora {

struct Where {
  const char* file = "";
  unsigned line = 0;

  static constexpr Where current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    return Where{file, line};
  }
};

}  // namespace tivora
