#pragma once
// Standard output and standard input of a Windows process when they are not the console: a file
// or a pipe. The same bytes as a POSIX process's redirected streams, through the system's handles.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/byte_stream.hpp"

namespace tivora {

// The system's handle, kept as a plain pointer so that this header needs no system header.
using SystemHandle = void*;

// Writes every byte, going on after partial writes; false when the handle fails (a pipe whose
// reader has gone).
bool write_all_to(SystemHandle handle, std::string_view bytes) noexcept;

// A redirected standard output, gathered and written in large blocks: when the buffer is full,
// before every wait for input (flush) and at the end. Failed writes are ignored.
class HandleSink final : public ByteSink {
 public:
  static constexpr std::size_t buffer_size = 64 * 1024;

  explicit HandleSink(SystemHandle handle) : handle_(handle) {}
  ~HandleSink() override { flush(); }
  HandleSink(const HandleSink&) = delete;
  HandleSink& operator=(const HandleSink&) = delete;

  void write(std::string_view bytes) override;
  void flush();

 private:
  SystemHandle handle_;
  std::string buffer_;
};

// A redirected standard input, read in blocks; the output is flushed before a read that may wait.
class HandleSource final : public ByteSource {
 public:
  static constexpr std::size_t block_size = 4096;

  HandleSource(SystemHandle handle, HandleSink* flush_before_reading)
      : handle_(handle), output_(flush_before_reading) {}

  // The next byte; empty at the end of the input and after a read error.
  std::optional<std::uint8_t> read_byte() override;
  // True while the block holds bytes or the input has ended; a file always has its next byte or
  // its end ready, a pipe when it holds a byte or has been closed.
  bool byte_ready() override;

 private:
  SystemHandle handle_;
  HandleSink* output_;
  std::string block_;
  std::size_t next_ = 0;
  bool ended_ = false;
};

}  // namespace tivora
