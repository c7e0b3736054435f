/*
 * Sorts Windows error codes into printer faults, using plain numbers so that it needs no Windows
 * header. The Windows fault_for passes its codes here.
 */
#include "runtime/printer_port.hpp"

namespace tivora {
namespace {

// The Windows error codes by their documented numbers.
namespace windows_error {
constexpr std::uint32_t file_not_found = 2;
constexpr std::uint32_t path_not_found = 3;
constexpr std::uint32_t bad_unit = 20;
constexpr std::uint32_t not_ready = 21;
constexpr std::uint32_t crc = 23;
constexpr std::uint32_t out_of_paper = 28;
constexpr std::uint32_t write_fault = 29;
constexpr std::uint32_t gen_failure = 31;
constexpr std::uint32_t handle_disk_full = 39;
constexpr std::uint32_t bad_netpath = 53;
constexpr std::uint32_t dev_not_exist = 55;
constexpr std::uint32_t disk_full = 112;
constexpr std::uint32_t sem_timeout = 121;
constexpr std::uint32_t invalid_name = 123;
constexpr std::uint32_t busy = 170;
constexpr std::uint32_t device_not_connected = 1167;
constexpr std::uint32_t timeout = 1460;
}  // namespace windows_error

}  // namespace

PrinterFault windows_error_fault(std::uint32_t code) {
  using namespace windows_error;
  switch (code) {
    case not_ready:
    case sem_timeout:
    case timeout:
    case busy: return PrinterFault::not_ready;
    // The port's write also returns this code itself when a call succeeds without taking a byte.
    case write_fault:
    case gen_failure:
    case crc: return PrinterFault::fault;
    // The printer path may name a file, so a full disk counts like missing paper: 112 gives
    // no_room, then out_of_paper.
    case out_of_paper:
    case disk_full:
    case handle_disk_full: return PrinterFault::no_room;
    // A failed open never gets here, since it yields only closed; these codes matter when a write
    // reports them.
    case file_not_found:
    case path_not_found:
    case bad_unit:
    case dev_not_exist:
    case bad_netpath:
    case device_not_connected:
    case invalid_name: return PrinterFault::no_device;
    default: return PrinterFault::other;
  }
}

}  // namespace tivora
