#pragma once
// Standard output and standard input when they are not the terminal: a file, a pipe or a device.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/byte_stream.hpp"

namespace tivora {

// A redirected standard output. The bytes are gathered and written in large blocks: when the
// buffer is full, before every wait for input (flush) and at the end (the destructor). Failed
// writes are ignored, as a redirected output's are.
class StdoutSink final : public ByteSink {
 public:
  static constexpr std::size_t buffer_size = 64 * 1024;

  explicit StdoutSink(int fd) : fd_(fd) {}
  ~StdoutSink() override { flush(); }
  StdoutSink(const StdoutSink&) = delete;
  StdoutSink& operator=(const StdoutSink&) = delete;

  void write(std::string_view bytes) override;
  void flush();

 private:
  int fd_;
  std::string buffer_;
};

// A redirected standard input, read in blocks. Before a read that may wait, the output is
// flushed, so that what the program wrote stands before it waits for the answer.
class StdinSource final : public ByteSource {
 public:
  static constexpr std::size_t block_size = 4096;

  StdinSource(int fd, StdoutSink* flush_before_reading) : fd_(fd), output_(flush_before_reading) {}

  // The next byte; empty at the end of the input and after a read error.
  std::optional<std::uint8_t> read_byte() override;
  // True while the block holds bytes or the input has ended; otherwise whether the descriptor
  // has something to read (a byte, its end or an error) at this moment.
  bool byte_ready() override;

 private:
  int fd_;
  StdoutSink* output_;
  std::string block_;
  std::size_t next_ = 0;
  bool ended_ = false;
};

}  // namespace tivora
