#include "runtime/printer_device.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/run_error.hpp"

namespace tivora {

std::uint8_t device_error_for(int system_error) {
  switch (system_error) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ETIMEDOUT:
      return error::device_timeout;
    case EIO:
      return error::device_fault;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return error::out_of_paper;
    case ENXIO:
    case ENODEV:
    case ENOENT:
      return error::device_unavailable;
    default:
      return error::device_io_error;
  }
}

PrinterDevice::~PrinterDevice() {
  if (fd_ >= 0) ::close(fd_);
}

void PrinterDevice::write(std::string_view bytes) {
  if (fd_ < 0) {
    if (!path_ || path_->empty()) throw RunError(error::device_unavailable);
    // Non-blocking, so that a device that cannot take the output reports "not ready" instead of
    // holding the program.
    fd_ = ::open(path_->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) throw RunError(error::device_unavailable);
  }
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw RunError(device_error_for(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace tivora
