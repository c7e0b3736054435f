#pragma once
// The printer echo of one print operation in one write (console.hpp tells when it is written).

#include <string>
#include <string_view>

#include "console/console.hpp"

namespace tivora {

class Console::EchoBatch {
 public:
  // Stands for the operation while it lives, when echo is on; the bytes are added before the
  // operation's first action.
  explicit EchoBatch(Console& console)
      : console_(console),
        active_(console.screen_.printer_echo && !console.screen_.output_redirected &&
                !console.echo_batching_) {
    if (!active_) return;
    console.echo_batching_ = true;
    console.echo_batch_written_ = false;
    console.echo_batch_error_.reset();
    console.echo_batch_.clear();
  }
  ~EchoBatch() {
    if (active_) console_.echo_batching_ = false;
  }
  EchoBatch(const EchoBatch&) = delete;
  EchoBatch& operator=(const EchoBatch&) = delete;

  bool active() const { return active_; }
  void add_line_end() { console_.echo_batch_ += "\r\n"; }
  // What write_char echoes for each byte: a carriage return as the line end.
  void add_text(std::string_view text) {
    for (const char c : text) {
      if (c == '\r') {
        add_line_end();
      } else {
        console_.echo_batch_ += c;
      }
    }
  }

 private:
  Console& console_;
  bool active_;
};

}  // namespace tivora
