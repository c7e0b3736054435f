// Runs a console program in this console and says whether it gave the console back as it found
// it: the input and output modes, the cursor, the buffer and window, the code pages and the text
// attributes; and which keys typed ahead it left in the console's input.
//
// Usage: console_check REPORT_FILE PROGRAM
// REPORT_FILE receives "exit N", one line per difference (none when all is as found) and, when
// keys were left, "typed ahead: " and their characters.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct ConsoleState {
  DWORD input_mode = 0;
  DWORD output_mode = 0;
  CONSOLE_CURSOR_INFO cursor{};
  CONSOLE_SCREEN_BUFFER_INFO buffer{};
  UINT input_code_page = 0;
  UINT output_code_page = 0;
};

ConsoleState read_state() {
  ConsoleState state;
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  ::GetConsoleMode(input, &state.input_mode);
  ::GetConsoleMode(output, &state.output_mode);
  ::GetConsoleCursorInfo(output, &state.cursor);
  ::GetConsoleScreenBufferInfo(output, &state.buffer);
  state.input_code_page = ::GetConsoleCP();
  state.output_code_page = ::GetConsoleOutputCP();
  return state;
}

// The values are 32-bit, some signed (the buffer's sizes) and some not (the modes): all fit a long long.
void compare(std::FILE* report, const char* what, long long before, long long after) {
  if (before != after) std::fprintf(report, "%s was %lld, is %lld\n", what, before, after);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.size() != 2) {
    std::fprintf(stderr, "usage: console_check REPORT_FILE PROGRAM\n");
    return 2;
  }
  const std::string& report_file = arguments[0];
  std::string command = "\"" + arguments[1] + "\"";

  // A cursor shape and colours of their own, so that giving back the defaults would not pass.
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  CONSOLE_CURSOR_INFO cursor{40, TRUE};
  ::SetConsoleCursorInfo(output, &cursor);
  ::SetConsoleTextAttribute(output, 0x1E);
  const ConsoleState before = read_state();

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Ctrl+C reaches every process of the console, this one too, which leaves it to the program.
  ::SetConsoleCtrlHandler([](DWORD) -> BOOL { return TRUE; }, TRUE);
  if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
    std::fprintf(stderr, "cannot start %s: error %lu\n", command.c_str(), ::GetLastError());
    return 2;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  const ConsoleState after = read_state();

  std::FILE* report = std::fopen(report_file.c_str(), "w");
  if (report == nullptr) return 2;
  std::fprintf(report, "exit %lu\n", status);
  compare(report, "input mode", before.input_mode, after.input_mode);
  compare(report, "output mode", before.output_mode, after.output_mode);
  compare(report, "cursor size", before.cursor.dwSize, after.cursor.dwSize);
  compare(report, "cursor visible", before.cursor.bVisible, after.cursor.bVisible);
  compare(report, "buffer columns", before.buffer.dwSize.X, after.buffer.dwSize.X);
  compare(report, "buffer rows", before.buffer.dwSize.Y, after.buffer.dwSize.Y);
  compare(report, "window columns", before.buffer.srWindow.Right - before.buffer.srWindow.Left,
          after.buffer.srWindow.Right - after.buffer.srWindow.Left);
  compare(report, "window rows", before.buffer.srWindow.Bottom - before.buffer.srWindow.Top,
          after.buffer.srWindow.Bottom - after.buffer.srWindow.Top);
  compare(report, "attributes", before.buffer.wAttributes, after.buffer.wAttributes);
  compare(report, "input code page", before.input_code_page, after.input_code_page);
  compare(report, "output code page", before.output_code_page, after.output_code_page);
  std::string typed_ahead;
  INPUT_RECORD records[64];
  DWORD count = 0;
  if (::PeekConsoleInputW(::GetStdHandle(STD_INPUT_HANDLE), records, 64, &count)) {
    for (DWORD i = 0; i < count; ++i) {
      const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
      if (records[i].EventType == KEY_EVENT && key.bKeyDown && key.uChar.UnicodeChar >= 0x20 &&
          key.uChar.UnicodeChar < 0x7F) {
        typed_ahead += static_cast<char>(key.uChar.UnicodeChar);
      }
    }
  }
  if (!typed_ahead.empty()) std::fprintf(report, "typed ahead: %s\n", typed_ahead.c_str());
  std::fclose(report);
  return static_cast<int>(status);
}
