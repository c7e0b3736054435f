#include "common/run_error.hpp"
#include "console/console.hpp"

namespace tivora {
namespace {

// Code 253 is never an answer; on the enhanced keyboard that the keyboard is reported as, 224 and
// 240 mark keys without a character (the grey cursor keys give 224). The grey Enter and / keep
// their 13 and 47.
bool gives_answer(const KeyEvent& event) {
  return event.code != 0 && event.code != 253 && event.code != 224 && event.code != 240;
}

}  // namespace

// Waits without looking for the user's break: a break key pressed meanwhile acts at the Tutor's
// next step.
std::string Console::read_key() {
  if (input_ != nullptr) {
    const std::optional<std::uint8_t> byte = read_input_byte();
    if (!byte) throw ProgramEnd{};
    return std::string(1, static_cast<char>(*byte));
  }
  present();
  for (;;) {
    while (!keyboard_.key_waiting()) keyboard_.pump(wait_forever);
    const KeyEvent event = *keyboard_.take();
    if (gives_answer(event)) return std::string(1, static_cast<char>(event.code));
  }
}

}  // namespace tivora
