// The picture the page must show after a run of keys: the program run in-process on a scripted
// terminal until it waits for a key that the script does not hold, its last frame drawn by the
// text raster with the system's console font. Written as raw RGBA, once with the cursor in its
// shown phase and once in its hidden one, since a page may be caught in either.
//
//   page_picture OUT_PREFIX [KEY...]
//
// A KEY is one character ("b", "1"), or a named key: Enter, Backspace, Esc, Ctrl+Break, Pause,
// Ctrl+PrintScreen, Ctrl+T; or "wait", a moment without typing, in which the program waits and
// acts on the requests of the keys before it. Writes OUT_PREFIX-cursor-shown.rgba and
// OUT_PREFIX-cursor-hidden.rgba.

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>

#include "console/console.hpp"
#include "font/code_page_437_font.hpp"
#include "raster/text_raster.hpp"
#include "runtime/frame.hpp"
#include "support/fake_terminal.hpp"

namespace {

using namespace tivora;

bool script_key(FakeTerminal& terminal, std::string_view name) {
  if (name.size() == 1) {
    terminal.key(char_key(static_cast<std::uint8_t>(name[0])));
  } else if (name == "Enter") {
    terminal.press(PcKey::enter);
  } else if (name == "Backspace") {
    terminal.press(PcKey::backspace);
  } else if (name == "Esc") {
    terminal.press(PcKey::escape);
  } else if (name == "Ctrl+Break") {
    terminal.key(ctrl_break());
  } else if (name == "Pause") {
    terminal.press(PcKey::pause);
  } else if (name == "Ctrl+PrintScreen") {
    terminal.press(PcKey::print_screen, modifier::ctrl);
  } else if (name == "wait") {
    terminal.idle();
  } else if (name == "Ctrl+T") {
    terminal.key(ctrl_letter('t'));
  } else {
    return false;
  }
  return true;
}

bool write_picture(const std::string& path, const CodePage437Font& font, const TextScreen& screen,
                   bool cursor_shown) {
  TextRaster raster(font);
  raster.draw(screen, BlinkPhase{true, cursor_shown});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(raster.pixels().data()),
             static_cast<std::streamsize>(raster.pixels().size()));
  return static_cast<bool>(file);
}

// Stands in for the printer: the picture does not depend on what is printed.
class NoPaper final : public ByteSink {
 public:
  void write(std::string_view) override {}
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: page_picture OUT_PREFIX [KEY...]\n";
    return 2;
  }
  auto loaded = load_console_font();
  if (const auto* error = std::get_if<FontError>(&loaded)) {
    std::cerr << error->message << "\n";
    return 1;
  }
  const CodePage437Font& font = std::get<CodePage437Font>(loaded);

  FakeTerminal terminal;
  for (int i = 2; i < argc; ++i) {
    if (!script_key(terminal, argv[i])) {
      std::cerr << "page_picture: no such key: " << argv[i] << "\n";
      return 2;
    }
  }
  Console console(terminal);
  NoPaper paper;
  console.set_printer(&paper);
  try {
    run_framed(console);
  } catch (const ScriptExhausted&) {
    // The program waits for the next key: the last frame is the picture.
  }
  const std::string prefix = argv[1];
  if (!write_picture(prefix + "-cursor-shown.rgba", font, terminal.last_frame(), true) ||
      !write_picture(prefix + "-cursor-hidden.rgba", font, terminal.last_frame(), false)) {
    std::cerr << "page_picture: cannot write " << prefix << "\n";
    return 1;
  }
  return 0;
}
