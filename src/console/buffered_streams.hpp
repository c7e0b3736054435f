#pragma once
// Standard output and standard input when they are not the screen and the keyboard (a file, a
// pipe, a device), as every system has them: the output gathered and written in large blocks, the
// input read in blocks, the output flushed before a read that may wait. Each system gives the
// calls that reach its own streams (posix/stdio_streams, win32/std_handles).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/byte_stream.hpp"

namespace tivora {

// A redirected standard output. The bytes are gathered and written when the buffer is full,
// before every wait for input (flush) and at the end: the system's sink flushes in its destructor,
// since the write it gives is gone by the time this destructor runs. A write as large as the
// buffer goes out at once, after what was gathered. Failed writes are ignored, as a redirected
// output's are.
class BufferedSink : public ByteSink {
 public:
  static constexpr std::size_t buffer_size = 64 * 1024;

  BufferedSink(const BufferedSink&) = delete;
  BufferedSink& operator=(const BufferedSink&) = delete;

  void write(std::string_view bytes) override;
  void flush();

 protected:
  BufferedSink() = default;
  ~BufferedSink() override = default;

 private:
  // Writes every byte to the system's stream, going on after partial writes; failures ignored.
  virtual void write_whole(std::string_view bytes) = 0;

  std::string buffer_;
};

// A redirected standard input, read in blocks. Before a read that may wait, the output is
// flushed, so that what the program wrote stands before it waits for the answer.
class BlockSource : public ByteSource {
 public:
  static constexpr std::size_t block_size = 4096;

  // The next byte; empty at the end of the input and after a read error, and so from then on.
  std::optional<std::uint8_t> read_byte() override;
  // True while the block holds bytes or the input has ended; otherwise whether the system's
  // stream has something to read at this moment.
  bool byte_ready() override;

 protected:
  explicit BlockSource(BufferedSink* flush_before_reading) : output_(flush_before_reading) {}
  ~BlockSource() override = default;

 private:
  // One read of up to `size` bytes, waiting for them: the count, 0 at the end of the input or
  // after an error.
  virtual std::size_t read_block(char* bytes, std::size_t size) = 0;
  // Whether the system's stream has something to read (a byte, its end or an error) at once.
  virtual bool stream_ready() = 0;

  BufferedSink* output_;
  std::string block_;
  std::size_t next_ = 0;
  bool ended_ = false;
};

}  // namespace tivora
