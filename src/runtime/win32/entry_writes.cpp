#include <windows.h>

#include <string>

#include "runtime/entry_writes.hpp"

namespace tivora {
namespace {

// The text with the system's line ends: a line feed not after a carriage return becomes both,
// as a Windows program's text output has them.
std::string with_system_line_ends(std::string_view text) {
  std::string converted;
  converted.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) converted += '\r';
    converted += text[i];
  }
  return converted;
}

// The run-time reaches no system room, so the whole write of win32/std_handles is written here
// again.
void write_whole(DWORD standard_handle, std::string_view text) noexcept {
  const HANDLE handle = ::GetStdHandle(standard_handle);
  while (!text.empty()) {
    DWORD written = 0;
    const DWORD size = text.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(text.size());
    if (!::WriteFile(handle, text.data(), size, &written, nullptr) || written == 0) return;
    text.remove_prefix(written);
  }
}

void write_text(DWORD standard_handle, std::string_view text) noexcept {
  try {
    write_whole(standard_handle, with_system_line_ends(text));
  } catch (...) {
    write_whole(standard_handle, text);  // no memory for the copy: the text as it is
  }
}

}  // namespace

void write_bytes_to_standard_output(std::string_view bytes) noexcept {
  write_whole(STD_OUTPUT_HANDLE, bytes);
}
void write_text_to_standard_output(std::string_view text) noexcept { write_text(STD_OUTPUT_HANDLE, text); }
void write_text_to_standard_error(std::string_view text) noexcept { write_text(STD_ERROR_HANDLE, text); }

}  // namespace tivora
