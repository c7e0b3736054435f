#pragma once
// The system's side of the printer: the file or device opened for appending and written whole.
// Each system has its own (posix/printer_port.cpp, win32/printer_port.cpp); what a failure
// means for the program is printer_device's.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tivora {

// What a failed open or write of the printer was, in the PC's terms.
enum class PrinterFault : std::uint8_t { not_ready, fault, no_room, no_device, other };

namespace printer_port {

using Handle = std::intptr_t;
inline constexpr Handle closed = -1;

// Opens `path` for appending, creating the file; `closed` on failure (a printer that cannot be
// opened is not there, whatever the reason). A device that cannot take output at once reports
// "not ready" on write instead of holding the program.
Handle open(const std::string& path);
// How far a write got: the bytes written, all of them when `system_error` is 0, else those
// written before the system's error code `system_error` stopped it.
struct Written {
  std::size_t bytes = 0;
  int system_error = 0;
};
Written write(Handle handle, std::string_view bytes);
void close(Handle handle);

// The fault that one of this system's error codes stands for.
PrinterFault fault_for(int system_error);

}  // namespace printer_port

// The fault of a Windows error code (GetLastError's), known here by number so that the mapping
// is the same in every build:
//   ERROR_NOT_READY, ERROR_SEM_TIMEOUT, ERROR_TIMEOUT, ERROR_BUSY (the device is not ready) -> not_ready
//   ERROR_WRITE_FAULT, ERROR_GEN_FAILURE, ERROR_CRC (the device reported a fault)           -> fault
//   ERROR_OUT_OF_PAPER, ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL (no room for the output)    -> no_room
//   ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_BAD_UNIT, ERROR_DEV_NOT_EXIST,
//   ERROR_BAD_NETPATH, ERROR_DEVICE_NOT_CONNECTED, ERROR_INVALID_NAME (no such device)      -> no_device
//   anything else                                                                           -> other
PrinterFault windows_error_fault(std::uint32_t windows_error);
}  // namespace tivora
