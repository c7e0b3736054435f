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

// As write_all, but gives up once `limit_ms` milliseconds have passed, so that a terminal whose
// output is stopped or never read cannot hold the caller. The descriptor is non-blocking for the
// time of the call and then as it was; the bytes not written by then are dropped. False when
// not all were written. Async-signal-safe.
bool write_all_within(int fd, const char* bytes, std::size_t size, int limit_ms) noexcept;
inline bool write_all_within(int fd, std::string_view bytes, int limit_ms) noexcept {
  return write_all_within(fd, bytes.data(), bytes.size(), limit_ms);
}

}  // namespace tivora
