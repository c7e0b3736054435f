#pragma once
// The Console's terminal on Windows: the TextScreen drawn into the console's screen buffer, PC key
// events from the console's input records.
//
// At start the console's buffer and window are made 80 x 25 where the console allows it; where
// its window stays smaller, a notice asks for a larger one instead of the picture, until it is
// large enough. The console's input and output modes, cursor, buffer and window size, code pages
// and text attributes are kept as found and given back at every end: the program's own end, an
// unexpected one (std::terminate) and the console's closing, which the console's signal handler
// takes. Ctrl+C is a key (the console does not process it); where a console still sends it as a
// signal, and for Ctrl+Break, the handler puts the key into the program's own input, so that the
// wait for keys takes it in order.
//
// Keys typed at the notice are thrown away, since nothing showed what they would do; the Break
// ends the program there (see BreakAtNotice).
//
// With standard output redirected nothing is drawn; with standard input redirected the keys come
// from the Console's byte source and the console's signals end the program.

#include <chrono>
#include <memory>
#include <optional>

#include "console/key_event.hpp"
#include "console/terminal.hpp"
#include "console/text_screen.hpp"
#include "win32/std_handles.hpp"

namespace tivora {

class ConsoleTerminal final : public Terminal {
 public:
  // The exit status when the console is closed under the program, as a hang-up's: 128 + 1.
  static constexpr int closed_status = 129;
  // The exit status when a console signal ends a program whose keys come from elsewhere: the
  // break's, 128 + 2.
  static constexpr int interrupted_status = 130;

  // Finds out which standard handles are the console and takes the console over.
  // `redirected_output`, when given, is flushed before every wait for a key.
  explicit ConsoleTerminal(HandleSink* redirected_output = nullptr);
  // Gives the console back as it was found.
  ~ConsoleTerminal() override;
  ConsoleTerminal(const ConsoleTerminal&) = delete;
  ConsoleTerminal& operator=(const ConsoleTerminal&) = delete;

  bool input_redirected() const;
  bool output_redirected() const;

  void present(const TextScreen& screen) override;
  std::optional<KeyEvent> poll_key(std::chrono::milliseconds timeout) override;
  bool key_pending() override;
  void bell() override;
  void discard_pending_keys() override;

  struct State;  // the system's side, in the source file

 private:
  std::unique_ptr<State> state_;
};

}  // namespace tivora
