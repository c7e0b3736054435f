#include "console/buffered_streams.hpp"

namespace tivora {

void BufferedSink::write(std::string_view bytes) {
  // One block for the whole run, taken at the first write: growing it by doubling would hold the
  // old block and the new one at once.
  if (buffer_.capacity() < buffer_size) buffer_.reserve(buffer_size);
  if (buffer_.size() + bytes.size() > buffer_size) flush();
  if (bytes.size() >= buffer_size) {
    write_whole(bytes);
    return;
  }
  buffer_.append(bytes);
}

void BufferedSink::flush() {
  if (buffer_.empty()) return;
  write_whole(buffer_);
  buffer_.clear();
}

std::optional<std::uint8_t> BlockSource::read_byte() {
  if (next_ == block_.size() && !ended_) {
    if (output_ != nullptr) output_->flush();
    block_.resize(block_size);
    block_.resize(read_block(block_.data(), block_.size()));
    next_ = 0;
    ended_ = block_.empty();
  }
  if (next_ == block_.size()) return std::nullopt;
  return static_cast<std::uint8_t>(block_[next_++]);
}

bool BlockSource::byte_ready() {
  if (next_ < block_.size() || ended_) return true;
  return stream_ready();
}

}  // namespace tivora
