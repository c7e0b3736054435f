#include <windows.h>

#include "runtime/printer_port.hpp"

namespace tivora::printer_port {

Handle open(const std::string& path) {
  // FILE_APPEND_DATA without FILE_WRITE_DATA: every write goes to the end, as O_APPEND does.
  HANDLE handle = ::CreateFileA(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return handle == INVALID_HANDLE_VALUE ? closed : reinterpret_cast<Handle>(handle);
}

Written write(Handle handle, std::string_view bytes) {
  Written written;
  while (written.bytes < bytes.size()) {
    DWORD count = 0;
    const BOOL done = ::WriteFile(reinterpret_cast<HANDLE>(handle), bytes.data() + written.bytes,
                                  static_cast<DWORD>(bytes.size() - written.bytes), &count, nullptr);
    written.bytes += count;  // a device that fails may have taken some bytes first
    if (!done) {
      written.system_error = static_cast<int>(::GetLastError());
      break;
    }
    if (count == 0) {
      written.system_error = ERROR_WRITE_FAULT;
      break;
    }
  }
  return written;
}

void close(Handle handle) { ::CloseHandle(reinterpret_cast<HANDLE>(handle)); }

PrinterFault fault_for(int system_error) {
  return windows_error_fault(static_cast<std::uint32_t>(system_error));
}

}  // namespace tivora::printer_port
