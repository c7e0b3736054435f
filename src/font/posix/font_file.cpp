#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "font/font_file.hpp"

namespace tivora {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// What a path that is no regular file names instead, for the message.
const char* kind_of(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

}  // namespace

std::variant<std::vector<std::uint8_t>, FontError> read_font_file(const std::string& path,
                                                                  std::size_t largest) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer; a regular file ignores it.
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return FontError{path + ": " + std::strerror(errno)};
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) return FontError{path + ": " + std::strerror(errno)};
  if (!S_ISREG(status.st_mode)) {
    return FontError{path + ": is " + kind_of(status.st_mode) + ", not a font file"};
  }
  if (static_cast<std::uintmax_t>(status.st_size) > largest) {
    return FontError{path + ": too large for a console font"};
  }

  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[16384];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FontError{path + ": cannot be read (" + std::strerror(errno) + ")"};
    if (n == 0) break;
    // The file may have grown since fstat.
    if (bytes.size() + static_cast<std::size_t>(n) > largest)
      return FontError{path + ": too large for a console font"};
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

}  // namespace tivora
