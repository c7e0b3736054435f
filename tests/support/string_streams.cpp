#include "support/string_streams.hpp"

#include <algorithm>

#include "common/run_error.hpp"

namespace tivora {

StringSink StringSink::failing(std::uint8_t error) {
  StringSink sink;
  sink.error_ = error;
  return sink;
}

StringSink StringSink::failing_after(int good_writes, std::uint8_t error) {
  StringSink sink = failing(error);
  sink.good_writes_ = good_writes;
  return sink;
}

StringSink StringSink::failing_after_bytes(std::size_t good_bytes, std::uint8_t error) {
  StringSink sink;
  sink.error_ = error;
  sink.good_bytes_ = good_bytes;
  return sink;
}

void StringSink::write(std::string_view written) {
  ++writes;
  if (good_bytes_) {
    const std::size_t room = *good_bytes_ - std::min(bytes.size(), *good_bytes_);
    bytes.append(written.substr(0, room));
    if (written.size() > room) throw WriteFailure(*error_, room);
    return;
  }
  if (error_ && writes > good_writes_) throw RunError(*error_);
  bytes.append(written);
}

StringSource& StringSource::idle() {
  pauses_.push_back(bytes_.size());
  return *this;
}

StringSource& StringSource::add(std::string_view bytes) {
  bytes_.append(bytes);
  return *this;
}

// A read at a pause still returns its byte, and moving past the position ends the pause.
bool StringSource::byte_ready() { return std::find(pauses_.begin(), pauses_.end(), next_) == pauses_.end(); }

std::optional<std::uint8_t> StringSource::read_byte() {
  if (next_ == bytes_.size()) {
    ++reads_past_end;
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(bytes_[next_++]);
}

}  // namespace tivora
