#pragma once
// The Console's terminal in a web page: the TextScreen drawn on a canvas through the PC text
// raster, PC key events from the page's keyboard events and typed characters, and the screen's
// text for a screen reader. While the program waits, the page has its thread: the wait ends with
// a key, or with the next blink phase while anything on the screen blinks; nothing else wakes it.

#include <chrono>
#include <optional>
#include <string>

#include "console/terminal.hpp"
#include "pc/key_event_list.hpp"
#include "pc/pc_keyboard.hpp"
#include "raster/text_raster.hpp"
#include "web/page.hpp"

namespace tivora {

class WebTerminal final : public Terminal {
 public:
  using Clock = std::chrono::steady_clock;

  WebTerminal(Page& page, const CodePage437Font& font);

  // The Terminal interface, which every front end declares alike.
  void present(const TextScreen& screen) override;
  std::optional<KeyEvent> poll_key(std::chrono::milliseconds timeout) override;
  bool key_pending() override;
  void bell() override;
  void discard_pending_keys() override;

  // Has the page announce what the program wrote since it last waited for a key; each wait does
  // it, and so does the end of the program.
  void announce_written();

 private:
  void draw();
  void take(const PageInput& input);
  void take(const TerminalKey& key);
  std::optional<Clock::time_point> next_blink_change() const;

  Page& page_;
  TextRaster raster_;
  TextScreen screen_{};
  bool presented_ = false;
  bool blinking_ = false;  // something on the screen presented last looks different in another phase
  Clock::time_point start_ = Clock::now();
  PcKeyboard keyboard_;
  KeyEventList events_;
  ScreenRows shown_text_{};  // the rows the page has been given
  TextScreen announced_{};   // the screen when the program last waited for a key
  std::string typed_;        // the characters the keys taken since then type, as echoed
};

}  // namespace tivora
