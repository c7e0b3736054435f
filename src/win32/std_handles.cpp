/*
 * Moves bytes between the program and redirected Windows handles through memory blocks. The source
 * holds a pointer to the sink, so output still in the buffer goes out before a read that could
 * block.
 */
#include "win32/std_handles.hpp"

#include <windows.h>

namespace tivora {

bool write_all_to(SystemHandle handle, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    DWORD written = 0;
    // WriteFile takes a 32-bit size, so longer data goes out in pieces of at most 1 GiB.
    const DWORD size = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
    if (!::WriteFile(handle, bytes.data(), size, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

void HandleSink::write(std::string_view bytes) {
  if (buffer_.capacity() < buffer_size) buffer_.reserve(buffer_size);
  // Flushing first keeps the order: with 65,000 bytes held, 1,000 more would pass 65,536, so the
  // old ones leave before the new are stored.
  if (buffer_.size() + bytes.size() > buffer_size) flush();
  if (bytes.size() >= buffer_size) {
    write_all_to(handle_, bytes);
    return;
  }
  buffer_.append(bytes);
}

void HandleSink::flush() {
  if (buffer_.empty()) return;
  write_all_to(handle_, buffer_);
  buffer_.clear();
}

std::optional<std::uint8_t> HandleSource::read_byte() {
  if (next_ == block_.size() && !ended_) {
    if (output_ != nullptr) output_->flush();
    block_.resize(block_size);
    DWORD count = 0;
    // A pipe whose writer has gone reports a broken pipe: the end of the input, as a read error is.
    const bool ok =
        ::ReadFile(handle_, block_.data(), static_cast<DWORD>(block_.size()), &count, nullptr) != 0;
    block_.resize(ok ? count : 0);
    next_ = 0;
    // An empty read ends the input for good; the handle is not read again.
    ended_ = block_.empty();
  }
  if (next_ == block_.size()) return std::nullopt;
  return static_cast<std::uint8_t>(block_[next_++]);
}

bool HandleSource::byte_ready() {
  if (next_ < block_.size() || ended_) return true;
  if (::GetFileType(handle_) != FILE_TYPE_PIPE) return true;
  DWORD available = 0;
  if (!::PeekNamedPipe(handle_, nullptr, 0, nullptr, &available, nullptr)) return true;  // closed: its end
  return available > 0;
}

}  // namespace tivora
