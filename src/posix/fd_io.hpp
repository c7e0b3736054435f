#pragma once
// Whole writes to a file descriptor, safe to call from a signal handler.

#include <cstddef>
#include <string_view>

namespace tivora {

// Writes every byte, going on after partial writes, EINTR and a full non-blocking descriptor.
// Returns false when the descriptor fails (a closed pipe, a terminal that went away). Uses only
// async-signal-safe calls and keeps errno as it was.
bool write_all(int fd, const char* bytes, std::size_t size) noexcept;
inline bool write_all(int fd, std::string_view bytes) noexcept {
  return write_all(fd, bytes.data(), bytes.size());
}

}  // namespace tivora
