#pragma once
// Byte streams backed by strings, standing in for a redirected standard input or output and for
// the printer.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/byte_stream.hpp"

namespace tivora {

class StringSink final : public ByteSink {
 public:
  StringSink() = default;
  // A sink that raises RunError `error` on every write, as a failing printer does.
  static StringSink failing(std::uint8_t error);
  // A sink that takes `good_writes` writes and raises RunError `error` on every one after them.
  static StringSink failing_after(int good_writes, std::uint8_t error);
  // A sink that takes `good_bytes` bytes, whatever the writes, and then raises WriteFailure `error`
  // with the count it took of the failing write, as a printer that runs out part way does.
  static StringSink failing_after_bytes(std::size_t good_bytes, std::uint8_t error);

  void write(std::string_view bytes) override;

  std::string bytes;  // everything written so far
  int writes = 0;     // calls of write, failed ones included

 private:
  std::optional<std::uint8_t> error_;
  int good_writes_ = 0;
  std::optional<std::size_t> good_bytes_;
};

// Every byte is there at once, as in a file, unless idle() puts a pause in the input, as a pipe
// whose writer is slow: a read at the pause would wait.
class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string_view bytes) : bytes_(bytes) {}

  // A pause after the bytes so far; the bytes added after it arrive later.
  StringSource& idle();
  StringSource& add(std::string_view bytes);

  std::optional<std::uint8_t> read_byte() override;
  bool byte_ready() override;

  std::size_t left() const { return bytes_.size() - next_; }
  int reads_past_end = 0;  // reads that found no byte

 private:
  std::string bytes_;
  std::size_t next_ = 0;
  std::vector<std::size_t> pauses_;  // the positions a read waits at
};

}  // namespace tivora
