#include "posix/fd_io.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace tivora {

bool write_all(int fd, const char* bytes, std::size_t size) noexcept {
  const int saved_errno = errno;
  bool ok = true;
  while (size > 0) {
    const ssize_t written = ::write(fd, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      ::poll(&ready, 1, -1);
    } else {
      ok = false;
      break;
    }
  }
  errno = saved_errno;
  return ok;
}

}  // namespace tivora
