#pragma once
// The printer that printer echo writes to: the file or device named by the environment variable
// TIVORA_PRINTER, opened for appending when echo first writes to it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/byte_stream.hpp"

namespace tivora {

// The device error for a failed write, from the system's error code:
//   EAGAIN, EWOULDBLOCK, ETIMEDOUT (the device is not ready)       -> 24 "Device timeout"
//   EIO (the device reported a fault)                              -> 25 "Device fault"
//   ENOSPC, EDQUOT, EFBIG (no room left for the output)            -> 27 "Out of paper"
//   ENXIO, ENODEV, ENOENT (no such device, or it went away)        -> 68 "Device unavailable"
//   anything else                                                  -> 57 "Device I/O error"
std::uint8_t device_error_for(int system_error);

class PrinterDevice final : public ByteSink {
 public:
  // `path` empty: no printer is configured, and every write raises 68 "Device unavailable".
  explicit PrinterDevice(std::optional<std::string> path) : path_(std::move(path)) {}
  ~PrinterDevice() override;
  PrinterDevice(const PrinterDevice&) = delete;
  PrinterDevice& operator=(const PrinterDevice&) = delete;

  // Raises the RunError of the device error when the device cannot be opened or written.
  void write(std::string_view bytes) override;

 private:
  std::optional<std::string> path_;
  int fd_ = -1;
};

}  // namespace tivora
