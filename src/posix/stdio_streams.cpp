#include "posix/stdio_streams.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "posix/fd_io.hpp"

namespace tivora {

void StdoutSink::write(std::string_view bytes) {
  // One block for the whole run, taken at the first write: growing it by doubling would hold the
  // old block and the new one at once.
  if (buffer_.capacity() < buffer_size) buffer_.reserve(buffer_size);
  if (buffer_.size() + bytes.size() > buffer_size) flush();
  if (bytes.size() >= buffer_size) {
    write_all(fd_, bytes);
    return;
  }
  buffer_.append(bytes);
}

void StdoutSink::flush() {
  if (buffer_.empty()) return;
  write_all(fd_, buffer_);
  buffer_.clear();
}

namespace {

// One read of up to `size` bytes: the count, 0 at the end of the input, -1 after an error. A
// non-blocking descriptor waits as a blocking one would.
ssize_t read_some(int fd, char* bytes, std::size_t size) {
  for (;;) {
    const ssize_t count = ::read(fd, bytes, size);
    if (count >= 0) return count;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready{fd, POLLIN, 0};
      ::poll(&ready, 1, -1);
    } else if (errno != EINTR) {
      return -1;
    }
  }
}

}  // namespace

std::optional<std::uint8_t> StdinSource::read_byte() {
  if (next_ == block_.size() && !ended_) {
    if (output_ != nullptr) output_->flush();
    block_.resize(block_size);
    const ssize_t count = read_some(fd_, block_.data(), block_.size());
    block_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    next_ = 0;
    ended_ = count <= 0;
  }
  if (next_ == block_.size()) return std::nullopt;
  return static_cast<std::uint8_t>(block_[next_++]);
}

bool StdinSource::byte_ready() {
  if (next_ < block_.size() || ended_) return true;
  pollfd ready{fd_, POLLIN, 0};
  return ::poll(&ready, 1, 0) > 0;
}

}  // namespace tivora
