#include "runtime/printer_device.hpp"

#include <cstdlib>

#include "common/run_error.hpp"

namespace tivora {

std::optional<std::string> printer_path_from_environment() {
  const char* path = std::getenv("TIVORA_PRINTER");
  if (path == nullptr || *path == '\0') return std::nullopt;
  return std::string(path);
}

std::uint8_t device_error_for(PrinterFault fault) {
  switch (fault) {
    case PrinterFault::not_ready: return error::device_timeout;
    case PrinterFault::fault: return error::device_fault;
    case PrinterFault::no_room: return error::out_of_paper;
    case PrinterFault::no_device: return error::device_unavailable;
    case PrinterFault::other: return error::device_io_error;
  }
  // Reached only by a value outside the enumerators, as each of them returns above.
  return error::device_io_error;
}

std::uint8_t device_error_for(int system_error) {
  return device_error_for(printer_port::fault_for(system_error));
}

PrinterDevice::~PrinterDevice() {
  if (port_ != printer_port::closed) printer_port::close(port_);
}

void PrinterDevice::write(std::string_view bytes) {
  if (port_ == printer_port::closed) {
    if (!path_ || path_->empty()) throw RunError(error::device_unavailable);
    // A printer that cannot be opened is not there, whatever the reason.
    port_ = printer_port::open(*path_);
    if (port_ == printer_port::closed) throw RunError(error::device_unavailable);
  }
  const printer_port::Written written = printer_port::write(port_, bytes);
  if (written.system_error != 0) throw WriteFailure(device_error_for(written.system_error), written.bytes);
}

}  // namespace tivora
