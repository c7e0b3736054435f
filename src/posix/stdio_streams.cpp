#include "posix/stdio_streams.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "posix/fd_io.hpp"

namespace tivora {

void StdoutSink::write_whole(std::string_view bytes) { write_all(fd_, bytes); }

std::size_t StdinSource::read_block(char* bytes, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(fd_, bytes, size);
    if (count >= 0) return static_cast<std::size_t>(count);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready{fd_, POLLIN, 0};
      ::poll(&ready, 1, -1);
    } else if (errno != EINTR) {
      return 0;
    }
  }
}

bool StdinSource::stream_ready() {
  pollfd ready{fd_, POLLIN, 0};
  return ::poll(&ready, 1, 0) > 0;
}

}  // namespace tivora
