#include "posix/fd_io.hpp"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace tivora {
namespace {

long long monotonic_ms() noexcept {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Writes until done, failed, or (with a limit) the deadline has passed; `deadline_ms` below 0
// waits as long as it takes.
bool write_until(int fd, const char* bytes, std::size_t size, long long deadline_ms) noexcept {
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      int timeout = -1;
      if (deadline_ms >= 0) {
        const long long left = deadline_ms - monotonic_ms();
        if (left <= 0) return false;
        timeout = static_cast<int>(left);
      }
      pollfd ready{fd, POLLOUT, 0};
      ::poll(&ready, 1, timeout);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

bool write_all(int fd, const char* bytes, std::size_t size) noexcept {
  const int saved_errno = errno;
  const bool ok = write_until(fd, bytes, size, -1);
  errno = saved_errno;
  return ok;
}

bool write_all_within(int fd, const char* bytes, std::size_t size, int limit_ms) noexcept {
  const int saved_errno = errno;
  const long long deadline = monotonic_ms() + (limit_ms > 0 ? limit_ms : 0);
  // A blocking write to a stopped terminal would wait inside the system, where no deadline
  // reaches it. The flag belongs to the open file, which the shell shares: it is put back at once.
  const int flags = ::fcntl(fd, F_GETFL);
  const bool made_non_blocking =
      flags >= 0 && (flags & O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
  const bool ok = write_until(fd, bytes, size, deadline);
  if (made_non_blocking) ::fcntl(fd, F_SETFL, flags);
  errno = saved_errno;
  return ok;
}

}  // namespace tivora
