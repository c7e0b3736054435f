#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/entry_writes.hpp"

namespace tivora {
namespace {

// The run-time reaches no system room, so the whole write of posix/fd_io is written here again,
// as much of it as an entry needs: no deadline, no care for signal handlers.
void write_whole(int fd, std::string_view text) noexcept {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};  // a non-blocking descriptor waits as a blocking one would
      ::poll(&ready, 1, -1);
    } else if (written == 0 || errno != EINTR) {
      return;
    }
  }
}

}  // namespace

void write_bytes_to_standard_output(std::string_view bytes) noexcept { write_whole(STDOUT_FILENO, bytes); }
void write_text_to_standard_output(std::string_view text) noexcept { write_whole(STDOUT_FILENO, text); }
void write_text_to_standard_error(std::string_view text) noexcept { write_whole(STDERR_FILENO, text); }

}  // namespace tivora
