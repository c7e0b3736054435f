// Bytes to keys for the line editor; aborts when the editor's line and the screen disagree.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/line_editor_harness.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string failure = tivora::line_editor_harness::check_editing({data, size});
  if (!failure.empty()) {
    std::fprintf(stderr, "line editor: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
