#pragma once
// Byte streams of the Console: redirected standard input and output, and the printer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "common/run_error.hpp"

namespace tivora {

// A printer's failed write that took the first `bytes_taken` bytes before the failing one.
class WriteFailure : public RunError {
 public:
  WriteFailure(std::uint8_t number, std::size_t bytes_taken) : RunError(number), bytes_taken_(bytes_taken) {}
  std::size_t bytes_taken() const { return bytes_taken_; }

 private:
  std::size_t bytes_taken_;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes every byte. A printer raises its device error on failure: a WriteFailure when it took
  // some of the bytes first, or any RunError when it took none; a redirected standard output
  // ignores failures.
  virtual void write(std::string_view bytes) = 0;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte, or empty at the end of the input.
  virtual std::optional<std::uint8_t> read_byte() = 0;
  // Whether read_byte answers without waiting: a byte is there, or the input has ended.
  virtual bool byte_ready() = 0;
};

}  // namespace tivora
