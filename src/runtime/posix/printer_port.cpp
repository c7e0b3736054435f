#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/printer_port.hpp"

namespace tivora::printer_port {

Handle open(const std::string& path) {
  // Non-blocking, so that a device that cannot take the output reports "not ready" instead of
  // holding the program.
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0644);
  return fd < 0 ? closed : fd;
}

Written write(Handle handle, std::string_view bytes) {
  Written written;
  while (written.bytes < bytes.size()) {
    const ssize_t count =
        ::write(static_cast<int>(handle), bytes.data() + written.bytes, bytes.size() - written.bytes);
    if (count < 0) {
      if (errno == EINTR) continue;
      written.system_error = errno;
      break;
    }
    written.bytes += static_cast<std::size_t>(count);
  }
  return written;
}

void close(Handle handle) { ::close(static_cast<int>(handle)); }

// EAGAIN, EWOULDBLOCK, ETIMEDOUT: the device is not ready. EIO: it reported a fault. ENOSPC,
// EDQUOT, EFBIG: no room left for the output. ENXIO, ENODEV, ENOENT: no such device, or it went
// away. Anything else: another failure.
PrinterFault fault_for(int system_error) {
  switch (system_error) {
    case EAGAIN:
#if EWOULDBLOCK != EAGAIN
    case EWOULDBLOCK:
#endif
    case ETIMEDOUT: return PrinterFault::not_ready;
    case EIO: return PrinterFault::fault;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return PrinterFault::no_room;
    case ENXIO:
    case ENODEV:
    case ENOENT: return PrinterFault::no_device;
    default: return PrinterFault::other;
  }
}

}  // namespace tivora::printer_port
