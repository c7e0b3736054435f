// The redirected output's blocks and the redirected input's blocks, on a system stream that
// records what reaches it.

#include "console/buffered_streams.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tivora {
namespace {

// Each write that reached the system's stream.
class RecordingSink final : public BufferedSink {
 public:
  ~RecordingSink() override { flush(); }
  std::vector<std::string>* writes = nullptr;

 private:
  void write_whole(std::string_view bytes) override { writes->emplace_back(bytes); }
};

// The system's input: `reads` gives each read's bytes in turn (an empty one is the end); `log`
// notes each read after what the output had written by then.
class ScriptedSource final : public BlockSource {
 public:
  ScriptedSource(BufferedSink* output, std::vector<std::string> reads, std::vector<std::string>* log)
      : BlockSource(output), reads_(std::move(reads)), log_(log) {}
  bool ready = false;
  int read_count = 0;

 private:
  std::size_t read_block(char* bytes, std::size_t size) override {
    ++read_count;
    log_->push_back("read");
    if (reads_.empty()) return 0;
    const std::string next = reads_.front();
    reads_.erase(reads_.begin());
    EXPECT_LE(next.size(), size);
    next.copy(bytes, size);
    return next.size();
  }
  bool stream_ready() override { return ready; }

  std::vector<std::string> reads_;
  std::vector<std::string>* log_;
};

TEST(BufferedSink, GathersTheBytesUntilFullFlushedOrEnded) {
  std::vector<std::string> writes;
  {
    RecordingSink sink;
    sink.writes = &writes;
    sink.write("ab");
    sink.write("cd");
    EXPECT_TRUE(writes.empty()) << "nothing before the buffer is full or flushed";
    sink.flush();
    EXPECT_EQ(writes, std::vector<std::string>({"abcd"}));
    sink.flush();
    EXPECT_EQ(writes.size(), 1u) << "an empty buffer writes nothing";

    const std::string almost(BufferedSink::buffer_size - 1, 'x');
    sink.write(almost);
    sink.write("yz");  // one too many: what was gathered goes first
    EXPECT_EQ(writes.back(), almost);
    const std::string large(BufferedSink::buffer_size, 'L');
    sink.write(large);  // as large as the buffer: after "yz", at once
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_EQ(writes[2], "yz");
    EXPECT_EQ(writes[3], large);
    sink.write("end");
  }
  EXPECT_EQ(writes.back(), "end") << "the rest at the end";
}

TEST(BlockSource, ReadsInBlocksAfterFlushingTheOutputAndStaysAtItsEnd) {
  std::vector<std::string> log;
  RecordingSink sink;
  sink.writes = &log;
  ScriptedSource source(&sink, {"ab", "c"}, &log);

  sink.write("question?");
  EXPECT_FALSE(source.byte_ready()) << "nothing read and the stream has nothing";
  source.ready = true;
  EXPECT_TRUE(source.byte_ready());
  EXPECT_EQ(source.read_byte(), 'a');
  source.ready = false;
  EXPECT_TRUE(source.byte_ready()) << "the block still holds a byte";
  EXPECT_EQ(source.read_byte(), 'b');
  sink.write("again?");
  EXPECT_EQ(source.read_byte(), 'c');
  EXPECT_EQ(log, std::vector<std::string>({"question?", "read", "again?", "read"}));

  EXPECT_FALSE(source.read_byte().has_value());
  EXPECT_FALSE(source.read_byte().has_value()) << "the end stays the end";
  EXPECT_TRUE(source.byte_ready()) << "the end is ready at once";
  EXPECT_EQ(source.read_count, 3) << "no read after the end";
}

}  // namespace
}  // namespace tivora
