#include "posix/standard_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tivora {
namespace {

bool is_closed(int fd) { return ::fcntl(fd, F_GETFD) < 0 && errno == EBADF; }

// Opens `path` onto the closed descriptor `fd`: the lowest free number, which `fd` is while the
// lower ones are open. /dev/null stands in where `path` does not exist.
void fill(int fd, const char* path, int flags) {
  int opened = ::open(path, flags | O_NOCTTY);
  if (opened < 0) opened = ::open("/dev/null", flags | O_NOCTTY);
  if (opened >= 0 && opened != fd) {
    ::dup2(opened, fd);
    ::close(opened);
  }
}

}  // namespace

void fill_closed_standard_descriptors() {
  // In order, so that each open takes the number being filled.
  if (is_closed(STDIN_FILENO)) fill(STDIN_FILENO, "/dev/null", O_RDONLY);
  if (is_closed(STDOUT_FILENO)) fill(STDOUT_FILENO, "/dev/full", O_WRONLY);
  if (is_closed(STDERR_FILENO)) fill(STDERR_FILENO, "/dev/full", O_WRONLY);
}

}  // namespace tivora
