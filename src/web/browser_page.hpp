#pragma once
// The page as the program's WebAssembly sees it: each call goes to the page's script (main.js),
// which keeps the canvas, the keyboard events and typed characters, the sound, the printer panel
// and the screen's text for a screen reader.

#include "web/page.hpp"

namespace tivora {

class BrowserPage final : public Page {
 public:
  void paint(const std::vector<std::uint8_t>& pixels, CellArea area) override;
  std::optional<PageInput> wait_key(std::optional<std::chrono::milliseconds> timeout) override;
  bool key_waiting() override;
  void discard_keys() override;
  void bell() override;
  void print_on_paper(std::string_view utf8_text) override;
  void show_text(const ScreenRows& rows) override;
  void announce(std::string_view utf8_text) override;
};

}  // namespace tivora
