#pragma once
// The printer that printer echo writes to: the file or device named by the environment variable
// TIVORA_PRINTER, opened for appending when echo first writes to it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/byte_stream.hpp"
#include "runtime/printer_port.hpp"

namespace tivora {

// The device error for a fault: not ready 24 "Device timeout", fault 25 "Device fault", no room
// 27 "Out of paper", no device 68 "Device unavailable", any other 57 "Device I/O error".
std::uint8_t device_error_for(PrinterFault fault);
// The device error for a failed write, from this system's error code: through the fault that
// printer_port names for it (errno values on POSIX systems, GetLastError's on Windows).
std::uint8_t device_error_for(int system_error);

// The printer's path from TIVORA_PRINTER; empty when the variable is unset or empty.
std::optional<std::string> printer_path_from_environment();

class PrinterDevice final : public ByteSink {
 public:
  // `path` empty: no printer is configured, and every write raises 68 "Device unavailable".
  explicit PrinterDevice(std::optional<std::string> path) : path_(std::move(path)) {}
  ~PrinterDevice() override;
  PrinterDevice(const PrinterDevice&) = delete;
  PrinterDevice& operator=(const PrinterDevice&) = delete;

  // Raises the RunError of the device error when the device cannot be opened, and a WriteFailure
  // with the bytes it took when a write fails.
  void write(std::string_view bytes) override;

 private:
  std::optional<std::string> path_;
  printer_port::Handle port_ = printer_port::closed;
};

}  // namespace tivora
