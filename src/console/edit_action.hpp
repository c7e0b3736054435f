#pragma once
// What a key does in the line editor. Keys are PC keys: a character code, or code 0 (0xE0 for the
// grey cursor and editing keys) with the key's make code and the modifiers held.

#include <cstdint>

#include "console/key_event.hpp"

namespace tivora {

enum class EditAction : std::uint8_t {
  ordinary,  // the character goes into the type-ahead group
  enter,     // accept the line
  left,
  right,  // at the end of the line a blank is typed
  home,
  end,
  word_left,
  word_right,
  delete_to_end,
  erase,
  user_break,
  backspace,
  del,
  tab,
  switch_insert,
  switch_legend,
  nothing,       // Ctrl+Enter and Ctrl+J: no change, but insert mode goes off
  function_key,  // F1 to F12: no change
  bell,          // the bell sounds, nothing else
  dropped,       // a key without a character code the editor does not know: the wait goes on
};

EditAction edit_action_for(const KeyEvent& key);

// A byte of redirected standard input acts as the key that gives that character code.
EditAction edit_action_for_byte(std::uint8_t byte);

// The keys that leave insert mode before they act.
bool switches_insert_off(EditAction action);

}  // namespace tivora
