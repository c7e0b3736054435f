#pragma once
// Standard output and standard input of a Windows process when they are not the console: a file
// or a pipe, through the system's handles. The buffering and the flush before a read are
// console/buffered_streams', the same as a POSIX process's redirected streams.

#include <cstddef>
#include <string_view>

#include "console/buffered_streams.hpp"

namespace tivora {

// The system's handle, kept as a plain pointer so that this header needs no system header.
using SystemHandle = void*;

// Writes every byte, going on after partial writes; false when the handle fails (a pipe whose
// reader has gone).
bool write_all_to(SystemHandle handle, std::string_view bytes) noexcept;

// A redirected standard output on `handle`, written in large blocks. This sink and the source
// below have the shape of posix/stdio_streams' two, since each gives only its system's calls.
class HandleSink final : public BufferedSink {
 public:
  explicit HandleSink(SystemHandle handle) : handle_(handle) {}
  ~HandleSink() override { flush(); }

 private:
  void write_whole(std::string_view bytes) override;

  SystemHandle handle_;
};

// A redirected standard input on `handle`, read in blocks; `flush_before_reading` is flushed
// before a read that may wait.
class HandleSource final : public BlockSource {
 public:
  HandleSource(SystemHandle handle, HandleSink* flush_before_reading)
      : BlockSource(flush_before_reading), handle_(handle) {}

 private:
  // A pipe whose writer has gone reports a broken pipe: the end of the input, as a read error is.
  std::size_t read_block(char* bytes, std::size_t size) override;
  // A file always has its next byte or its end ready, a pipe when it holds a byte or has been
  // closed.
  bool stream_ready() override;

  SystemHandle handle_;
};

}  // namespace tivora
