#include "pc/code_page_437_ascii.hpp"

#include <string_view>

namespace tivora {
namespace {

// The glyphs of the control codes 0 to 31 (smileys, card suits, notes, arrows, triangles ...).
constexpr std::string_view control_glyphs = " oo*****#o#oodd*><|!PS-|^v><L-^v";

// 128 to 255: accented letters, currency, Greek letters and mathematical signs, then the lines,
// blocks and shades.
constexpr std::string_view upper_half =
    "CueaaaaceeeiiiAA"   // 80-8F Ç ü é â ä à å ç ê ë è ï î ì Ä Å
    "EaAooouuyOUcLYPf"   // 90-9F É æ Æ ô ö ò û ù ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "aiounNao?--//!<>"   // A0-AF á í ó ú ñ Ñ ª º ¿ ⌐ ¬ ½ ¼ ¡ « »
    "###|++++++|+++++"   // B0-BF ░ ▒ ▓ │ ┤ ╡ ╢ ╖ ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    "++++-++++++++=++"   // C0-CF └ ┴ ┬ ├ ─ ┼ ╞ ╟ ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    "+++++++++++#####"   // D0-DF ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫ ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    "aBGpSsutFOOd8fen"   // E0-EF α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩
    "=+><()/~o..vn2# ";  // F0-FF ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈ ° ∙ · √ ⁿ ² ■ and the no-break space

static_assert(control_glyphs.size() == 32 && upper_half.size() == 128);

}  // namespace

char code_page_437_ascii(std::uint8_t code) {
  if (code < 32) return control_glyphs[code];
  if (code < 127) return static_cast<char>(code);
  if (code == 127) return '^';  // the house
  return upper_half[code - 128u];
}

}  // namespace tivora
