#pragma once
// Byte streams of the Console: redirected standard input and output, and the printer.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tivora {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes every byte. A printer raises its device error (a RunError) on failure; a redirected
  // standard output ignores failures.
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
