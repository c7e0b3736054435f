#include "runtime/printer_device.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <string>

#include "common/run_error.hpp"

namespace tivora {
namespace {

// Gives 0 when the write throws nothing. An exception of another type passes through and fails the
// test.
std::uint8_t error_of(PrinterDevice& printer, std::string_view bytes) {
  try {
    printer.write(bytes);
  } catch (const RunError& e) {
    return e.number();
  }
  return 0;
}

TEST(PrinterDevice, AppendsToTheNamedFile) {
  // mkstemp replaces the X's in place, so the name must be a writable array.
  char name[] = "/tmp/tivora-printer-XXXXXX";
  const int fd = ::mkstemp(name);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "old\n", 4), 4);
  ::close(fd);
  {
    // The inner block destroys the printer before the file is read back. The earlier "old" line
    // must survive, and the 13, 10 pair must arrive unchanged.
    PrinterDevice printer{std::string(name)};
    EXPECT_EQ(error_of(printer, "12"), 0);
    EXPECT_EQ(error_of(printer, "\r\n"), 0);
  }
  std::ifstream in(name, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(content.str(), "old\n12\r\n");
  ::unlink(name);
}

TEST(PrinterDevice, DeviceErrors) {
  PrinterDevice none{std::nullopt};
  EXPECT_EQ(error_of(none, "x"), error::device_unavailable);
  // Construction happens outside error_of's try, so the bad path has to be reported by the write,
  // not by the constructor.
  PrinterDevice missing_folder{std::string("/nonexistent-folder/printer")};
  EXPECT_EQ(error_of(missing_folder, "x"), error::device_unavailable);
  // On Linux this device opens normally but fails each write with ENOSPC, the full-disk case.
  PrinterDevice full{std::string("/dev/full")};
  EXPECT_EQ(error_of(full, "x"), error::out_of_paper);
}

// A device that takes part of a write and then cannot take more (a pipe whose reader is slow):
// the failure tells how many bytes got through, and they are the first bytes of the write.
TEST(PrinterDevice, AWriteThatStopsPartWayTellsTheBytesItTook) {
  char folder[] = "/tmp/tivora-printer-pipe-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/printer";
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::string bytes(1 << 20, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
  std::size_t taken = 0;
  std::uint8_t number = 0;
  {
    PrinterDevice printer{path};
    try {
      printer.write(bytes);
    } catch (const WriteFailure& failure) {
      number = failure.number();
      taken = failure.bytes_taken();
    }
  }
  std::string arrived;
  char block[4096];
  for (ssize_t count; (count = ::read(reader, block, sizeof block)) > 0;)
    arrived.append(block, static_cast<std::size_t>(count));
  ::close(reader);
  ::unlink(path.c_str());
  ::rmdir(folder);
  EXPECT_EQ(number, error::device_timeout);
  EXPECT_GT(taken, 0U);
  EXPECT_LT(taken, bytes.size());
  EXPECT_EQ(arrived, bytes.substr(0, taken));
}

TEST(PrinterDevice, SystemErrorMapping) {
  const std::pair<int, std::uint8_t> cases[] = {
      {EAGAIN, error::device_timeout},     {ETIMEDOUT, error::device_timeout},
      {EIO, error::device_fault},          {ENOSPC, error::out_of_paper},
      {EFBIG, error::out_of_paper},        {ENXIO, error::device_unavailable},
      {ENODEV, error::device_unavailable}, {EBADF, error::device_io_error},
      {EPIPE, error::device_io_error},
  };
  for (const auto& [system_error, number] : cases)
    EXPECT_EQ(device_error_for(system_error), number) << system_error;
}

// The Windows program's mapping, by the documented numbers of GetLastError's codes.
TEST(PrinterDevice, WindowsErrorMapping) {
  const std::pair<std::uint32_t, std::uint8_t> cases[] = {
      {21, error::device_timeout},      // ERROR_NOT_READY
      {1460, error::device_timeout},    // ERROR_TIMEOUT
      {29, error::device_fault},        // ERROR_WRITE_FAULT
      {31, error::device_fault},        // ERROR_GEN_FAILURE
      {28, error::out_of_paper},        // ERROR_OUT_OF_PAPER
      {112, error::out_of_paper},       // ERROR_DISK_FULL
      {2, error::device_unavailable},   // ERROR_FILE_NOT_FOUND
      {55, error::device_unavailable},  // ERROR_DEV_NOT_EXIST
      {5, error::device_io_error},      // ERROR_ACCESS_DENIED
      {232, error::device_io_error},    // ERROR_NO_DATA (a closed pipe)
  };
  // Two steps: the Windows code first becomes a fault value, which device_error_for then turns
  // into the error number.
  for (const auto& [code, number] : cases)
    EXPECT_EQ(device_error_for(windows_error_fault(code)), number) << code;
}

}  // namespace
}  // namespace tivora
