// The page front end at a glance, as every front end's main file opens ([x] done, [~] in part):
//  [x] Break, Pause, Print Screen: the real keys where the browser passes them on, and
//      Ctrl+Alt+B, S and P standing in for them
//  [x] key releases
//  [x] Alt with keypad digits
//  [x] blink: drawn here, the characters and the cursor at the PC's rates (pc/text_blink)
//  [x] cursor shapes: the PC's underline and half block, drawn (raster)
//  [x] bell: the page's tone
//  [~] printer: printer echo onto the page's paper panel (printer_paper), no device

#include "web/web_terminal.hpp"

#include <algorithm>

#include "pc/code_page_437.hpp"
#include "web/dom_keys.hpp"

namespace tivora {

WebTerminal::WebTerminal(Page& page, const CodePage437Font& font) : page_(page), raster_(font) {}

void WebTerminal::present(const TextScreen& screen) {
  screen_ = screen;
  presented_ = true;
  blinking_ = TextRaster::anything_blinks(screen_);
  draw();
  ScreenRows text = screen_rows_text(screen_);
  if (text != shown_text_) {
    shown_text_ = std::move(text);
    page_.show_text(shown_text_);
  }
}

// The keys' own echo is left out: a reader speaks the keys as they are typed.
void WebTerminal::announce_written() {
  if (!presented_) return;
  const std::string written = written_text(announced_, screen_);
  if (!written.empty() && written != typed_) page_.announce(written);
  announced_ = screen_;
  typed_.clear();
}

void WebTerminal::draw() {
  const CellArea area = raster_.draw(screen_, blink_phase_at(Clock::now() - start_));
  if (!area.empty()) page_.paint(raster_.pixels(), area);
}

// The first moment after now at which the blink phase differs, while anything blinks.
std::optional<WebTerminal::Clock::time_point> WebTerminal::next_blink_change() const {
  if (!blinking_) return std::nullopt;
  const Clock::time_point now = Clock::now();
  return now + until_next_blink_change(now - start_);
}

std::optional<KeyEvent> WebTerminal::poll_key(std::chrono::milliseconds timeout) {
  const bool forever = timeout == wait_forever;
  const Clock::time_point deadline = forever ? Clock::time_point::max() : Clock::now() + timeout;
  bool waited = false;
  for (;;) {
    if (const std::optional<KeyEvent> event = events_.take()) {
      if (!event->release && !event->grey && event->code >= ' ') typed_ += code_page_437_utf8(event->code);
      return event;
    }
    if (timeout.count() != 0 && !waited) announce_written();
    const Clock::time_point now = Clock::now();
    if (waited && now >= deadline) return std::nullopt;
    Clock::time_point until = deadline;
    if (const auto blink = next_blink_change()) until = std::min(until, *blink);
    std::optional<std::chrono::milliseconds> wait;
    if (until != Clock::time_point::max()) {
      wait =
          std::max(std::chrono::milliseconds{0}, std::chrono::ceil<std::chrono::milliseconds>(until - now));
    }
    if (const std::optional<PageInput> input = page_.wait_key(wait)) {
      take(*input);
    } else if (presented_) {
      draw();  // a blink phase may have changed
    }
    waited = true;
  }
}

// A typed character is its key's press and release.
void WebTerminal::take(const PageInput& input) {
  if (const auto* typed = std::get_if<TypedCharacter>(&input)) {
    if (std::optional<TerminalKey> key = typed_character_key(*typed)) {
      take(*key);
      key->release = true;
      take(*key);
    }
  } else if (const std::optional<TerminalKey> key = dom_terminal_key(std::get<DomKeyEvent>(input))) {
    take(*key);
  }
}

void WebTerminal::take(const TerminalKey& terminal_key) { events_.add(keyboard_.follow(terminal_key)); }

bool WebTerminal::key_pending() { return !events_.empty() || page_.key_waiting(); }

void WebTerminal::bell() { page_.bell(); }

// The Break typed ahead stays: it is the keyboard hook's, not a key typed ahead. So the page's
// events are taken first, and the rest of them thrown away.
void WebTerminal::discard_pending_keys() {
  while (page_.key_waiting()) {
    if (const std::optional<PageInput> input = page_.wait_key(std::chrono::milliseconds{0})) take(*input);
  }
  page_.discard_keys();
  events_.discard_typed_ahead();
}

}  // namespace tivora
