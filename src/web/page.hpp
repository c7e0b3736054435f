#pragma once
// What the web front end needs of the page it runs in: a canvas to paint, the keys and typed
// characters that reached the page, a bell, a sheet of printer paper, and the screen's text for a
// screen reader. The page's script implements it; tests implement it with a fake.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "raster/text_raster.hpp"
#include "web/dom_keys.hpp"
#include "web/screen_text.hpp"
#include "web/typed_character.hpp"

namespace tivora {

// What reached the page: a key of the keyboard or of the page's own key row, or a character that
// the page's text field took (a phone's keyboard, an input method, a paste).
using PageInput = std::variant<DomKeyEvent, TypedCharacter>;

class Page {
 public:
  virtual ~Page() = default;

  // Copies the cells of `area` from the raster's pixels to the canvas.
  virtual void paint(const std::vector<std::uint8_t>& pixels, CellArea area) = 0;

  // The next input, waiting at most `timeout` (none: until one comes). The wait gives the
  // browser back its thread until an input or the time comes.
  virtual std::optional<PageInput> wait_key(std::optional<std::chrono::milliseconds> timeout) = 0;

  // Whether an event waits that wait_key would give at once.
  virtual bool key_waiting() = 0;

  // Throws away the events that have reached the page and not been taken.
  virtual void discard_keys() = 0;

  virtual void bell() = 0;

  // Puts printed text on the printer panel.
  virtual void print_on_paper(std::string_view utf8_text) = 0;

  // The screen's 25 rows as text, at every present whose text differs from the last.
  virtual void show_text(const ScreenRows& rows) = 0;

  // Says what the program wrote since it last waited for a key, for a screen reader to announce.
  virtual void announce(std::string_view utf8_text) = 0;
};

}  // namespace tivora
