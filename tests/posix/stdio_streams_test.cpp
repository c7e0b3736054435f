// Standard input and output when they are pipes or files.

#include "posix/stdio_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>

namespace tivora {
namespace {

TEST(StdioStreams, TheInputIsReadInBlocksAfterTheOutputIsFlushed) {
  int in[2];
  int out[2];
  ASSERT_EQ(::pipe(in), 0);
  // Non-blocking, so that the read at the end returns an error instead of hanging if nothing was
  // flushed.
  ASSERT_EQ(::pipe2(out, O_NONBLOCK), 0);
  // Two bytes more than a block, so one block cannot hold the whole input.
  const std::string input = std::string(StdinSource::block_size, 'x') + "yz";
  ASSERT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::close(in[1]);

  StdoutSink sink(out[1]);
  StdinSource source(in[0], &sink);
  sink.write("question?");
  std::string read;
  while (const std::optional<std::uint8_t> byte = source.read_byte()) read += static_cast<char>(*byte);
  EXPECT_EQ(read, input);
  EXPECT_FALSE(source.read_byte().has_value()) << "the end stays the end";

  // The sink still exists here, so these bytes come from the flush before reading, not from its
  // destruction.
  char bytes[64];
  const ssize_t count = ::read(out[0], bytes, sizeof bytes);
  ASSERT_GT(count, 0);
  EXPECT_EQ(std::string_view(bytes, static_cast<std::size_t>(count)), "question?");
  ::close(in[0]);
  ::close(out[0]);
  ::close(out[1]);
}

TEST(StdioStreams, ALongOutputArrivesWholeAndInOrder) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  std::string received;
  // The numbered lines alone come to 128890 bytes, more than a Linux pipe holds by default
  // (65536), so without a concurrent reader the writes would block.
  std::thread reader([&] {
    char bytes[8192];
    ssize_t count;
    while ((count = ::read(out[0], bytes, sizeof bytes)) > 0)
      received.append(bytes, static_cast<std::size_t>(count));
  });
  std::string sent;
  {
    // The inner scope destroys the sink before its descriptor is closed, while buffered bytes can
    // still go out.
    StdoutSink sink(out[1]);
    for (int i = 0; i < 20000; ++i) {
      const std::string line = std::to_string(i) + "\r\n";
      sink.write(line);
      sent += line;
    }
    sink.write(std::string(StdoutSink::buffer_size + 7, 'L'));  // larger than the buffer
    sent += std::string(StdoutSink::buffer_size + 7, 'L');
  }
  ::close(out[1]);
  // The reader ends only once the write end is closed, so joining before that would hang; received
  // may be compared only after the join.
  reader.join();
  EXPECT_EQ(received, sent);
  ::close(out[0]);
}

}  // namespace
}  // namespace tivora
