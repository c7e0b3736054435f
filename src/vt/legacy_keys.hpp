#pragma once
// Keys in the forms that xterm, VT terminals, rxvt and the Linux console send: control bytes,
// "CSI params final", "SS3 final" and the Linux console's "CSI [ letter". The letter and tilde
// forms also carry the kitty protocol's event type.

#include <optional>

#include "pc/pc_keys.hpp"
#include "vt/csi_parameters.hpp"

namespace tivora {

// A control byte (0x00..0x1F or 0x7F): Tab, Enter, Esc, Backspace (0x7F), or Ctrl with a
// character key (0x08 is Ctrl+H, 0x00 Ctrl+2, 0x1E Ctrl+6, 0x1F Ctrl+-).
TerminalKey control_byte_key(unsigned char byte);

// "CSI params final"; empty when it is no key (or a paste marker).
std::optional<TerminalKey> csi_key(const CsiParameters& parameters, char final_byte);

// "SS3 [params] final"; empty when it is no key.
std::optional<TerminalKey> ss3_key(const CsiParameters& parameters, char final_byte);

// The Linux console's F1..F5, "CSI [ A" .. "CSI [ E".
std::optional<TerminalKey> linux_function_key(char final_byte);

}  // namespace tivora
