#include "win32/std_handles.hpp"

#include <windows.h>

namespace tivora {

bool write_all_to(SystemHandle handle, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    DWORD written = 0;
    // WriteFile takes a 32-bit size, so longer data goes out in pieces of at most 1 GiB.
    const DWORD size = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    if (!::WriteFile(handle, bytes.data(), size, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

void HandleSink::write_whole(std::string_view bytes) { write_all_to(handle_, bytes); }

std::size_t HandleSource::read_block(char* bytes, std::size_t size) {
  DWORD count = 0;
  const bool ok = ::ReadFile(handle_, bytes, static_cast<DWORD>(size), &count, nullptr) != 0;
  return ok ? count : 0;
}

bool HandleSource::stream_ready() {
  if (::GetFileType(handle_) != FILE_TYPE_PIPE) return true;
  DWORD available = 0;
  if (!::PeekNamedPipe(handle_, nullptr, 0, nullptr, &available, nullptr)) return true;  // closed: its end
  return available > 0;
}

}  // namespace tivora
