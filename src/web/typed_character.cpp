#include "web/typed_character.hpp"

#include "pc/code_page_437.hpp"

namespace tivora {

std::optional<TerminalKey> typed_character_key(const TypedCharacter& typed) {
  char32_t code_point = typed.code_point;
  if (code_point == '\n') code_point = '\r';  // a line break is Enter, whatever ends the line
  switch (code_point) {
    case '\r':
    case '\t':
    case 8:
    case 27:
    case 127: return code_point_key(code_point, typed.modifiers);
    default: break;
  }
  if (!code_page_437_from_unicode(code_point)) return std::nullopt;
  return character_key(code_point, typed.modifiers);
}

}  // namespace tivora
