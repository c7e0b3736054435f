// The Windows console front end at a glance, as every front end's main file opens ([x] done, [~] in part):
//  [x] Break, Pause, Print Screen: Ctrl+Break (as a key or as the console's signal), Pause,
//      Ctrl+Print Screen where the system passes it on, and Ctrl+Alt+B, S and P standing in
//  [x] key releases
//  [x] Alt with keypad digits: composed here; the character the console composes is not taken
//  [~] blink: the characters' drawn here (pc/text_blink); the cursor blinks at the console's rate
//  [~] cursor shapes: the console's cursor heights for the underline and the half block
//  [x] bell: BEL
//  [x] printer: printer echo to TIVORA_PRINTER (the program's device)

#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <string_view>

#include "pc/key_event_list.hpp"
#include "pc/text_blink.hpp"
#include "wincon/console_cells.hpp"
#include "wincon/console_keys.hpp"
#include "wincon/console_terminal.hpp"

namespace tivora {
namespace {

using Clock = std::chrono::steady_clock;

// The cursor's heights in percent of the cell: the underline of overwrite mode is the lowest of
// the cell's 16 lines, the block of insert mode its lower half.
constexpr DWORD underline_height = 7;
constexpr DWORD half_block_height = 50;

constexpr SHORT picture_columns = TextScreen::width;
constexpr SHORT picture_rows = TextScreen::last_row;

// What the console was like when the program took it over.
struct Found {
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  CONSOLE_CURSOR_INFO cursor{};
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  UINT input_code_page = 0;
  UINT output_code_page = 0;
};

INPUT_RECORD input_record(const ConsoleKeyRecord& key) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = key.key_down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = key.virtual_key;
  record.Event.KeyEvent.wVirtualScanCode = key.scan_code;
  record.Event.KeyEvent.uChar.UnicodeChar = static_cast<WCHAR>(key.character);
  record.Event.KeyEvent.dwControlKeyState = key.control_keys;
  return record;
}

ConsoleKeyRecord key_record(const KEY_EVENT_RECORD& key) {
  return {key.bKeyDown != FALSE, key.wVirtualKeyCode, key.wVirtualScanCode,
          static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState};
}

// The buffer and window to `size` and `window`, in the order the console allows: the window
// first shrinks into what both sizes share, then the buffer changes, then the window takes its
// place. Each step that the console refuses is left as it is.
void resize_console(HANDLE output, COORD size, SMALL_RECT window) {
  CONSOLE_SCREEN_BUFFER_INFO now{};
  if (!::GetConsoleScreenBufferInfo(output, &now)) return;
  const SHORT shared_columns =
      std::min<SHORT>(static_cast<SHORT>(now.srWindow.Right - now.srWindow.Left + 1), size.X);
  const SHORT shared_rows =
      std::min<SHORT>(static_cast<SHORT>(now.srWindow.Bottom - now.srWindow.Top + 1), size.Y);
  const SMALL_RECT shrunk{0, 0, static_cast<SHORT>(shared_columns - 1), static_cast<SHORT>(shared_rows - 1)};
  ::SetConsoleWindowInfo(output, TRUE, &shrunk);
  ::SetConsoleScreenBufferSize(output, size);
  ::SetConsoleWindowInfo(output, TRUE, &window);
}

}  // namespace

struct ConsoleTerminal::State final : ConsoleCellTarget {
  HANDLE input = nullptr;
  HANDLE output = nullptr;
  bool input_console = false;
  bool output_console = false;
  HandleSink* redirected_output = nullptr;
  Found found;
  bool resized = false;
  std::atomic<bool> given_back{false};

  ConsoleCellWriter writer;
  ConsoleKeys keys;
  KeyEventList events;

  TextScreen last_screen{};
  bool presented = false;
  Clock::time_point started = Clock::now();
  bool blink_shown = true;

  COORD origin{0, 0};  // the window's top left, where the picture's top left stands
  int window_columns = 0;
  int window_rows = 0;
  bool showing_notice = false;
  bool grow_asked = false;  // the window was asked to grow since it last became too small
  bool cursor_known = false;
  COORD shown_position{0, 0};
  CONSOLE_CURSOR_INFO shown_cursor{};

  void take_over();
  void give_back() noexcept;
  void read_size();
  void grow();
  bool too_small() const { return window_columns < picture_columns || window_rows < picture_rows; }
  void show();
  void show_notice();
  void show_cursor(const DisplayCursor& display);
  void read_records(bool all);
  void take_record(const INPUT_RECORD& record);
  [[noreturn]] void end_at_notice();

  void write_cells(int row, int column, std::span<const ConsoleCell> cells) override {
    std::array<CHAR_INFO, TextScreen::width> buffer{};
    const std::size_t count = std::min(cells.size(), buffer.size());
    for (std::size_t i = 0; i < count; ++i) {
      buffer[i].Char.UnicodeChar = static_cast<WCHAR>(cells[i].character);
      buffer[i].Attributes = cells[i].attributes;
    }
    SMALL_RECT area{static_cast<SHORT>(origin.X + column), static_cast<SHORT>(origin.Y + row),
                    static_cast<SHORT>(origin.X + column + static_cast<int>(count) - 1),
                    static_cast<SHORT>(origin.Y + row)};
    ::WriteConsoleOutputW(output, buffer.data(), COORD{static_cast<SHORT>(count), 1}, COORD{0, 0}, &area);
  }
};

namespace {

std::atomic<ConsoleTerminal::State*> taken_console{nullptr};

// The console's signals arrive on a thread of their own. Ctrl+C and Ctrl+Break become keys in
// the program's own input while the keys come from the console; every other end gives the
// console back first.
BOOL WINAPI on_console_signal(DWORD signal) {
  ConsoleTerminal::State* state = taken_console.load();
  if (state == nullptr) return FALSE;
  switch (signal) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT: {
      if (state->input_console) {
        const INPUT_RECORD record =
            input_record(signal == CTRL_C_EVENT ? ctrl_c_signal_record() : break_signal_record());
        DWORD written = 0;
        ::WriteConsoleInputW(state->input, &record, 1, &written);
        return TRUE;
      }
      state->give_back();
      ::ExitProcess(ConsoleTerminal::interrupted_status);
    }
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: state->give_back(); ::ExitProcess(ConsoleTerminal::closed_status);
    default: return FALSE;
  }
}

std::terminate_handler next_terminate = nullptr;

void give_back_on_terminate() {
  if (ConsoleTerminal::State* state = taken_console.load()) state->give_back();
  if (next_terminate != nullptr) next_terminate();
  std::abort();
}

}  // namespace

void ConsoleTerminal::State::take_over() {
  input = ::GetStdHandle(STD_INPUT_HANDLE);
  output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  input_console =
      input != nullptr && input != INVALID_HANDLE_VALUE && ::GetConsoleMode(input, &found.input_mode);
  output_console =
      output != nullptr && output != INVALID_HANDLE_VALUE && ::GetConsoleMode(output, &found.output_mode);

  // The handlers come first, so that no moment passes with the console changed and no way back.
  taken_console.store(this);
  ::SetConsoleCtrlHandler(on_console_signal, TRUE);
  next_terminate = std::set_terminate(give_back_on_terminate);

  found.input_code_page = ::GetConsoleCP();
  found.output_code_page = ::GetConsoleOutputCP();
  if (input_console) {
    // Keys one by one, Ctrl+C among them, no echo, no selection by mouse; resizes reported.
    ::SetConsoleMode(input, ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
  }
  if (output_console) {
    ::GetConsoleCursorInfo(output, &found.cursor);
    ::GetConsoleScreenBufferInfo(output, &found.buffer);
    // The bell is the BEL character, which only processed output sounds.
    ::SetConsoleMode(output, found.output_mode | ENABLE_PROCESSED_OUTPUT);
    const COORD size = found.buffer.dwSize;
    const SMALL_RECT& window = found.buffer.srWindow;
    if (size.X != picture_columns || size.Y != picture_rows || window.Left != 0 || window.Top != 0 ||
        window.Right != picture_columns - 1 || window.Bottom != picture_rows - 1) {
      resize_console(output, COORD{picture_columns, picture_rows},
                     SMALL_RECT{0, 0, picture_columns - 1, picture_rows - 1});
      resized = true;
    }
    read_size();
  }
}

void ConsoleTerminal::State::give_back() noexcept {
  if (given_back.exchange(true)) return;
  if (output_console) {
    if (resized) {
      // The window keeps the size it had, at the top of the buffer, where the picture stands.
      const SMALL_RECT& was = found.buffer.srWindow;
      resize_console(output, found.buffer.dwSize,
                     SMALL_RECT{0, 0, static_cast<SHORT>(was.Right - was.Left),
                                static_cast<SHORT>(was.Bottom - was.Top)});
    }
    ::SetConsoleCursorInfo(output, &found.cursor);
    ::SetConsoleTextAttribute(output, found.buffer.wAttributes);
    ::SetConsoleMode(output, found.output_mode);
  }
  if (input_console) ::SetConsoleMode(input, found.input_mode);
  if (found.output_code_page != 0 && ::GetConsoleOutputCP() != found.output_code_page)
    ::SetConsoleOutputCP(found.output_code_page);
  if (found.input_code_page != 0 && ::GetConsoleCP() != found.input_code_page)
    ::SetConsoleCP(found.input_code_page);
}

void ConsoleTerminal::State::read_size() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleScreenBufferInfo(output, &info)) return;
  const COORD window_origin{info.srWindow.Left, info.srWindow.Top};
  if (window_origin.X != origin.X || window_origin.Y != origin.Y) {
    origin = window_origin;
    writer.forget();
    cursor_known = false;
  }
  window_columns = info.srWindow.Right - info.srWindow.Left + 1;
  window_rows = info.srWindow.Bottom - info.srWindow.Top + 1;
}

void ConsoleTerminal::State::grow() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleScreenBufferInfo(output, &info)) return;
  const SHORT columns = std::max<SHORT>(static_cast<SHORT>(window_columns), picture_columns);
  const SHORT rows = std::max<SHORT>(static_cast<SHORT>(window_rows), picture_rows);
  resize_console(output, COORD{std::max(info.dwSize.X, columns), std::max(info.dwSize.Y, rows)},
                 SMALL_RECT{0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)});
  resized = true;
}

void ConsoleTerminal::State::show() {
  read_size();
  if (too_small() && !grow_asked) {
    // Asked once each time the window becomes too small, so that the program never fights a
    // user who goes on making it smaller (a resize while the notice shows asks nothing). It only
    // grows.
    grow();
    grow_asked = true;
    read_size();
  }
  if (too_small()) {
    if (!showing_notice) show_notice();
    return;
  }
  grow_asked = false;
  if (showing_notice) {
    showing_notice = false;
    writer.forget();
    cursor_known = false;
  }
  blink_shown = blink_phase_at(Clock::now() - started).characters_shown;
  writer.draw(last_screen, blink_shown, *this);
  show_cursor(last_screen.display);
}

// Shown in place of the picture while the window is too small for it.
void ConsoleTerminal::State::show_notice() {
  showing_notice = true;
  writer.forget();
  cursor_known = false;
  DWORD done = 0;
  for (SHORT row = 0; row < window_rows; ++row) {
    const COORD start{origin.X, static_cast<SHORT>(origin.Y + row)};
    ::FillConsoleOutputCharacterW(output, L' ', static_cast<DWORD>(window_columns), start, &done);
    ::FillConsoleOutputAttribute(output, 7, static_cast<DWORD>(window_columns), start, &done);
  }
  const std::wstring lines[] = {
      L"Please make the window at least 80 x 25",
      L"(it is " + std::to_wstring(window_columns) + L" x " + std::to_wstring(window_rows) + L" now)",
      L"Ctrl+Break or Ctrl+Alt+B ends the program"};
  SHORT row = 0;
  for (const std::wstring& line : lines) {
    const COORD start{origin.X, static_cast<SHORT>(origin.Y + row++)};
    const DWORD length =
        static_cast<DWORD>(std::min<std::size_t>(line.size(), static_cast<std::size_t>(window_columns)));
    ::WriteConsoleOutputCharacterW(output, line.c_str(), length, start, &done);
  }
  CONSOLE_CURSOR_INFO hidden = found.cursor;
  hidden.bVisible = FALSE;
  ::SetConsoleCursorInfo(output, &hidden);
}

void ConsoleTerminal::State::end_at_notice() {
  events.take_break_at_notice();
  constexpr std::wstring_view notice = L"*Break*";
  DWORD done = 0;
  ::WriteConsoleOutputCharacterW(output, notice.data(), static_cast<DWORD>(notice.size()),
                                 COORD{origin.X, static_cast<SHORT>(origin.Y + 4)}, &done);
  ::SetConsoleCursorPosition(output, COORD{origin.X, static_cast<SHORT>(origin.Y + 5)});
  throw BreakAtNotice{};
}

void ConsoleTerminal::State::show_cursor(const DisplayCursor& display) {
  const int column = std::min<int>(display.column, TextScreen::width);
  const COORD position{static_cast<SHORT>(origin.X + column - 1),
                       static_cast<SHORT>(origin.Y + display.row - 1)};
  CONSOLE_CURSOR_INFO cursor{};
  cursor.bVisible = display.visible ? TRUE : FALSE;
  switch (display.shape) {
    case CursorShape::start: cursor.dwSize = found.cursor.dwSize != 0 ? found.cursor.dwSize : 25; break;
    case CursorShape::underline: cursor.dwSize = underline_height; break;
    case CursorShape::half_block: cursor.dwSize = half_block_height; break;
  }
  if (!cursor_known || position.X != shown_position.X || position.Y != shown_position.Y) {
    ::SetConsoleCursorPosition(output, position);
    shown_position = position;
  }
  if (!cursor_known || cursor.bVisible != shown_cursor.bVisible || cursor.dwSize != shown_cursor.dwSize) {
    ::SetConsoleCursorInfo(output, &cursor);
    shown_cursor = cursor;
  }
  cursor_known = true;
}

// One record at a time, and only until one gives an event, so that the keys after the one taken
// stay in the console's input for whatever runs next.
void ConsoleTerminal::State::read_records(bool all) {
  for (;;) {
    DWORD waiting = 0;
    if (!::GetNumberOfConsoleInputEvents(input, &waiting) || waiting == 0) return;
    INPUT_RECORD record{};
    DWORD got = 0;
    if (!::ReadConsoleInputW(input, &record, 1, &got) || got == 0) return;
    take_record(record);
    if (!all && !events.empty()) return;
  }
}

void ConsoleTerminal::State::take_record(const INPUT_RECORD& record) {
  if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
    // Whatever the console kept of the picture, it is drawn again whole.
    writer.forget();
    cursor_known = false;
    showing_notice = false;
    if (presented && output_console) show();
    return;
  }
  if (record.EventType != KEY_EVENT) return;
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  const ConsoleKeyRecord mapped = key_record(key);
  const int repeats = std::max<int>(key.wRepeatCount, 1);
  for (int i = 0; i < repeats; ++i) events.add(keys.follow(mapped), showing_notice);
}

ConsoleTerminal::ConsoleTerminal(HandleSink* redirected_output) : state_(std::make_unique<State>()) {
  state_->redirected_output = redirected_output;
  state_->take_over();
}

ConsoleTerminal::~ConsoleTerminal() {
  state_->give_back();
  ::SetConsoleCtrlHandler(on_console_signal, FALSE);
  taken_console.store(nullptr);
}

bool ConsoleTerminal::input_redirected() const { return !state_->input_console; }
bool ConsoleTerminal::output_redirected() const { return !state_->output_console; }

void ConsoleTerminal::present(const TextScreen& screen) {
  if (!state_->output_console) return;
  state_->last_screen = screen;
  state_->presented = true;
  state_->show();
}

std::optional<KeyEvent> ConsoleTerminal::poll_key(std::chrono::milliseconds timeout) {
  State& s = *state_;
  if (s.redirected_output != nullptr && timeout.count() > 0) s.redirected_output->flush();
  const bool forever = timeout == wait_forever;
  const Clock::time_point deadline = forever ? Clock::time_point::max() : Clock::now() + timeout;
  bool waited = false;
  for (;;) {
    if (s.events.break_at_notice()) s.end_at_notice();
    if (const std::optional<KeyEvent> event = s.events.take()) return event;
    const Clock::time_point now = Clock::now();
    if (waited && now >= deadline) return std::nullopt;
    DWORD wait = INFINITE;
    if (!forever) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
      wait = static_cast<DWORD>(std::clamp<long long>(left, 0, INFINITE - 1));
    }
    // Blinking cells wake the wait at each change of their phase; nothing else does.
    const bool blinking = s.output_console && s.presented && !s.showing_notice && s.writer.any_blinking();
    if (blinking) {
      const auto change =
          std::chrono::ceil<std::chrono::milliseconds>(until_next_character_blink_change(now - s.started))
              .count();
      wait = std::min<DWORD>(wait, static_cast<DWORD>(change));
    }
    if (s.input_console) {
      if (::WaitForSingleObject(s.input, wait) == WAIT_OBJECT_0) s.read_records(false);
    } else {
      ::Sleep(wait);
    }
    waited = true;
    if (blinking && blink_phase_at(Clock::now() - s.started).characters_shown != s.blink_shown) s.show();
  }
}

bool ConsoleTerminal::key_pending() {
  if (!state_->events.empty()) return true;
  DWORD waiting = 0;
  return state_->input_console && ::GetNumberOfConsoleInputEvents(state_->input, &waiting) && waiting > 0;
}

void ConsoleTerminal::bell() {
  if (!state_->output_console) return;
  DWORD written = 0;
  ::WriteConsoleW(state_->output, L"\a", 1, &written, nullptr);
}

void ConsoleTerminal::discard_pending_keys() {
  if (state_->input_console) state_->read_records(true);
  state_->events.discard_typed_ahead();
}

}  // namespace tivora
