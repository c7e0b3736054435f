// Built only into the page's WebAssembly; elsewhere this file is empty.
#ifdef __EMSCRIPTEN__

#include "web/browser_page.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <string>

#include "console/key_event.hpp"
#include "pc/utf8_decode.hpp"

// The calls into the page's script (main.js). Each is a JavaScript function of the module; their
// bodies are JavaScript, which the C++ formatter must leave alone.
// clang-format off
EM_JS(void, page_paint, (const std::uint8_t* pixels, int width, int height, int x, int y, int w, int h), {
  Module.tivoraPage.paint(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height, x, y, w, h);
});

// Resolves with the next keyboard event or typed character (its fields written to the buffers,
// its flags as the result) or with -1 when `timeout` milliseconds (-1: none) pass first. A typed
// character comes as its text in `key`, with no code.
EM_ASYNC_JS(int, page_wait_key, (int timeout, char* code, char* key, int size), {
  const event = await Module.tivoraPage.nextKey(timeout);
  if (event === null) return -1;
  stringToUTF8(event.code, code, size);
  stringToUTF8(event.key, key, size);
  return event.flags;
});

EM_JS(int, page_key_waiting, (), { return Module.tivoraPage.keyWaiting() ? 1 : 0; });
EM_JS(void, page_discard_keys, (), { Module.tivoraPage.discardKeys(); });
EM_JS(void, page_bell, (), { Module.tivoraPage.bell(); });
EM_JS(void, page_print, (const char* text, int length), {
  Module.tivoraPage.print(UTF8ToString(text, length));
});
// The rows come as one text, a line break after each.
EM_JS(void, page_show_text, (const char* text, int length), {
  Module.tivoraPage.showText(UTF8ToString(text, length).split('\n', 25));
});
EM_JS(void, page_announce, (const char* text, int length), {
  Module.tivoraPage.announce(UTF8ToString(text, length));
});

// clang-format on

namespace {

// The key fields travel through two buffers of this size: a code or a key name is far shorter.
constexpr int name_size = 64;

// The flags of an event, as the page's key_mapping.js packs them.
namespace flag {
constexpr int shift = 1;
constexpr int ctrl = 2;
constexpr int alt = 4;
constexpr int alt_graph = 8;
constexpr int release = 16;
constexpr int typed = 32;  // a character the page's text field took
}  // namespace flag

}  // namespace

namespace tivora {

void BrowserPage::paint(const std::vector<std::uint8_t>& pixels, CellArea area) {
  page_paint(pixels.data(), raster_width, raster_height, (area.column - 1) * raster_cell_width,
             (area.row - 1) * raster_cell_height, area.columns * raster_cell_width,
             area.rows * raster_cell_height);
}

std::optional<PageInput> BrowserPage::wait_key(std::optional<std::chrono::milliseconds> timeout) {
  std::array<char, name_size> code{};
  std::array<char, name_size> key{};
  const int wait = timeout ? static_cast<int>(std::min<long long>(timeout->count(), 1 << 30)) : -1;
  const int flags = page_wait_key(wait, code.data(), key.data(), name_size);
  if (flags < 0) return std::nullopt;
  std::uint8_t modifiers = 0;
  if ((flags & flag::shift) != 0) modifiers |= modifier::shift;
  if ((flags & flag::ctrl) != 0) modifiers |= modifier::ctrl;
  if ((flags & flag::alt) != 0) modifiers |= modifier::alt;
  if ((flags & flag::typed) != 0) {
    const std::string_view text = key.data();
    const Utf8Character character = decode_utf8(text);
    if (character.status != Utf8Character::Status::complete) return TypedCharacter{0xFFFD, modifiers};
    return TypedCharacter{character.code_point, modifiers};
  }
  DomKeyEvent event;
  event.code = code.data();
  event.key = key.data();
  event.modifiers = modifiers;
  event.alt_graph = (flags & flag::alt_graph) != 0;
  event.release = (flags & flag::release) != 0;
  return event;
}

bool BrowserPage::key_waiting() { return page_key_waiting() != 0; }
void BrowserPage::discard_keys() { page_discard_keys(); }
void BrowserPage::bell() { page_bell(); }
void BrowserPage::print_on_paper(std::string_view utf8_text) {
  page_print(utf8_text.data(), static_cast<int>(utf8_text.size()));
}

void BrowserPage::show_text(const ScreenRows& rows) {
  std::string text;
  for (const std::string& row : rows) {
    text += row;
    text += '\n';
  }
  page_show_text(text.data(), static_cast<int>(text.size()));
}

void BrowserPage::announce(std::string_view utf8_text) {
  page_announce(utf8_text.data(), static_cast<int>(utf8_text.size()));
}

}  // namespace tivora

#endif  // __EMSCRIPTEN__
