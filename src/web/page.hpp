#pragma once
// What the web front end needs of the page it runs in: a canvas to paint, the keyboard events
// that reached the page, a bell and a sheet of printer paper. The page's script implements it;
// tests implement it with a fake.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "raster/text_raster.hpp"

namespace tivora {

// A keydown or keyup as the page saw it.
struct PageKey {
  std::string code;
  std::string key;
  std::uint8_t modifiers = 0;  // modifier bits
  bool alt_graph = false;
  bool release = false;
};

class Page {
 public:
  virtual ~Page() = default;

  // Copies the cells of `area` from the raster's pixels to the canvas.
  virtual void paint(const std::vector<std::uint8_t>& pixels, CellArea area) = 0;

  // The next keyboard event, waiting at most `timeout` (none: until one comes). The wait gives
  // the browser back its thread until an event or the time comes.
  virtual std::optional<PageKey> wait_key(std::optional<std::chrono::milliseconds> timeout) = 0;

  // Whether an event waits that wait_key would give at once.
  virtual bool key_waiting() = 0;

  // Throws away the events that have reached the page and not been taken.
  virtual void discard_keys() = 0;

  virtual void bell() = 0;

  // Puts printed text on the printer panel.
  virtual void print_on_paper(std::string_view utf8_text) = 0;
};

}  // namespace tivora
