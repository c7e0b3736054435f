#pragma once
// Standard output and standard input when they are not the terminal: a file, a pipe or a device,
// through the process's descriptors. The buffering and the flush before a read are
// console/buffered_streams'.

#include <cstddef>

#include "console/buffered_streams.hpp"

namespace tivora {

// A redirected standard output on descriptor `fd`, written in large blocks.
class StdoutSink final : public BufferedSink {
 public:
  explicit StdoutSink(int fd) : fd_(fd) {}
  ~StdoutSink() override { flush(); }

 private:
  void write_whole(std::string_view bytes) override;

  int fd_;
};

// A redirected standard input on descriptor `fd`, read in blocks; `flush_before_reading` is
// flushed before a read that may wait.
class StdinSource final : public BlockSource {
 public:
  StdinSource(int fd, StdoutSink* flush_before_reading) : BlockSource(flush_before_reading), fd_(fd) {}

 private:
  // A non-blocking descriptor waits as a blocking one would.
  std::size_t read_block(char* bytes, std::size_t size) override;
  // Whether the descriptor has something to read (a byte, its end or an error) at this moment.
  bool stream_ready() override;

  int fd_;
};

}  // namespace tivora
