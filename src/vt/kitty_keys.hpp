#pragma once
// Keys of the kitty keyboard protocol: "CSI key[:shifted[:base]] ; mods[:event] ; text u" and
// the letter and tilde forms that carry an event type.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "pc/pc_keys.hpp"
#include "vt/csi_parameters.hpp"

namespace tivora {

// What the presses of text keys typed, so that their releases, which carry no text, give the
// same key and code. A few keys at a time are held; the oldest is forgotten beyond that.
class KittyHeldKeys {
 public:
  void press(std::uint32_t key_number, char32_t typed);
  // What the press of the key typed, forgotten now; empty when its press was not seen.
  std::optional<char32_t> release(std::uint32_t key_number);

 private:
  struct Held {
    std::uint32_t key_number = 0;
    char32_t typed = 0;
  };
  std::array<Held, 8> held_{};
  std::size_t count_ = 0;
};

// The keys of one "CSI ... u" event: usually one; a key whose text holds several code points
// types them one after another.
struct KittyKeys {
  std::array<TerminalKey, CsiParameters::max_parts> keys{};
  std::size_t count = 0;
};

// Text keys take their character from the associated text (the user's own layout), or when the
// terminal sends none from the key itself; their key is the US layout's key of the unshifted
// character. Unknown key numbers give no key.
KittyKeys kitty_keys(const CsiParameters& parameters, KittyHeldKeys& held);

}  // namespace tivora
