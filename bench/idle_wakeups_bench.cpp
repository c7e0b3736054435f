// How often the program wakes while it waits with nothing coming. The built program runs on a new
// 80 x 25 pseudo-terminal, as the leader of its own session, is driven by typed keys to each of
// its waiting states, and is then left alone for a window of 10 s; a wake-up is a voluntary
// context switch (the process went to sleep again after something woke it), counted from
// /proc/PID/task/*/status over the window. less on a file of 500 lines, measured the same way in
// the same run, is the yardstick of a terminal program that sleeps while it waits.
//
// Before the window the benchmark waits until nothing more was written for half a second and the
// process sleeps, so that what the keys started (the closing prompt's short pause, a lone Esc's
// timeout) is over. The terminal answers the program's keyboard query as one that does not speak
// the keyboard protocol: the keys are the legacy bytes.

#include <benchmark/benchmark.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto window = 10s;
constexpr auto quiet_before_window = 500ms;
constexpr auto step_limit = 5s;
constexpr std::string_view keyboard_query = "\x1b[?u\x1b[c";
constexpr std::string_view device_attributes = "\x1b[?62;22c";

struct Session {
  int master = -1;
  int slave = -1;
  pid_t pid = -1;
  std::string written;  // everything the program wrote to its terminal
};

winsize window_of(unsigned short rows, unsigned short columns) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  return size;
}

// Starts `argv` as the leader of a new session on a new 80 x 25 pseudo-terminal.
Session start(const std::vector<std::string>& argv) {
  Session session;
  winsize size = window_of(25, 80);
  if (::openpty(&session.master, &session.slave, nullptr, nullptr, &size) != 0) return session;
  session.pid = ::fork();
  if (session.pid == 0) {
    ::setsid();
    ::ioctl(session.slave, TIOCSCTTY, 0);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(session.slave, fd);
    ::close(session.master);
    ::close(session.slave);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LESSHISTFILE", "-", 1);
    ::unsetenv("LESSOPEN");
    ::unsetenv("LESS");
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  return session;
}

void stop(Session& session) {
  ::kill(session.pid, SIGKILL);
  ::waitpid(session.pid, nullptr, 0);
  ::close(session.master);
  ::close(session.slave);
}

bool running(const Session& session) {
  int status = 0;
  return ::waitpid(session.pid, &status, WNOHANG) == 0;
}

// Reads what the program writes for at most `limit`; stops early once `done` holds.
template <typename Done>
void read_for(Session& session, Clock::duration limit, Done done) {
  const Clock::time_point end = Clock::now() + limit;
  char block[8192];
  for (Clock::time_point now = Clock::now(); now < end && !done(); now = Clock::now()) {
    pollfd ready{session.master, POLLIN, 0};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now);
    if (::poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t count = ::read(session.master, block, sizeof block);
    if (count <= 0) return;
    session.written.append(block, static_cast<std::size_t>(count));
  }
}

// Waits until `text` stands in what the program wrote after position `from`.
bool await_text(Session& session, std::string_view text, std::size_t from) {
  const auto found = [&] { return session.written.find(text, from) != std::string::npos; };
  read_for(session, step_limit, found);
  return found();
}

char state_of(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string fields((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t name_end = fields.rfind(')');
  return name_end != std::string::npos && name_end + 2 < fields.size() ? fields[name_end + 2] : '?';
}

// Waits until the program has written nothing for a while and sleeps.
bool settle(Session& session) {
  const Clock::time_point limit = Clock::now() + step_limit;
  while (Clock::now() < limit) {
    const std::size_t before = session.written.size();
    read_for(session, quiet_before_window, [] { return false; });
    if (session.written.size() == before && state_of(session.pid) == 'S') return true;
  }
  return false;
}

// The voluntary context switches of every thread of the process.
long voluntary_switches(pid_t pid) {
  long total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::stol(line.substr(24));
    }
  }
  return total;
}

// Keys typed, then the text the program writes in answer (none: only wait until it settles).
struct Step {
  std::string keys;
  std::string answer;
};

struct WaitingState {
  std::vector<std::string> argv{};
  std::vector<Step> steps{};
  bool small_window = false;        // the window shrinks to 60 x 20 after the steps
  std::vector<Step> check_after{};  // shows after the window that the state was the one meant
};

bool perform(Session& session, const std::vector<Step>& steps, std::string& failure) {
  for (const Step& step : steps) {
    const std::size_t from = session.written.size();
    const ssize_t size = static_cast<ssize_t>(step.keys.size());
    if (size > 0 && ::write(session.master, step.keys.data(), step.keys.size()) != size) {
      failure = "the keys could not be typed";
      return false;
    }
    if (!step.answer.empty() && !await_text(session, step.answer, from)) {
      failure = "no \"" + step.answer + "\" after the keys";
      return false;
    }
  }
  return true;
}

void wakeups_while_waiting(benchmark::State& state, const WaitingState& waiting) {
  for (auto _ : state) {
    Session session = start(waiting.argv);
    std::string failure;
    if (session.pid < 0) failure = "the program could not be started";
    if (failure.empty()) perform(session, waiting.steps, failure);
    if (failure.empty() && waiting.small_window) {
      winsize small = window_of(20, 60);
      ::ioctl(session.master, TIOCSWINSZ, &small);
      perform(session, {{"", "Please make the window at least 80 x 25"}}, failure);
    }
    if (failure.empty() && !settle(session)) failure = "the program did not settle down";
    if (!failure.empty()) {
      stop(session);
      state.SkipWithError(failure.c_str());
      break;
    }

    const std::size_t written_before = session.written.size();
    const long switches_before = voluntary_switches(session.pid);
    const Clock::time_point begin = Clock::now();
    read_for(session, window, [] { return false; });
    const Clock::time_point end = Clock::now();
    const long wakeups = voluntary_switches(session.pid) - switches_before;
    const std::size_t written_in_window = session.written.size() - written_before;

    if (!running(session)) failure = "the program ended during the window";
    if (failure.empty()) perform(session, waiting.check_after, failure);
    stop(session);
    if (!failure.empty()) {
      state.SkipWithError(failure.c_str());
      break;
    }
    const double seconds = std::chrono::duration<double>(end - begin).count();
    state.SetIterationTime(seconds);
    state.counters["wakeups"] = static_cast<double>(wakeups);
    state.counters["wakeups_per_s"] = static_cast<double>(wakeups) / seconds;
    state.counters["bytes_written"] = static_cast<double>(written_in_window);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The program is built beside this benchmark: <build>/src/tivora next to <build>/bench/.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string program = (self.parent_path().parent_path() / "src" / "tivora").string();
  char folder_template[] = "/tmp/tivora-wakeups-XXXXXX";
  const char* folder = ::mkdtemp(folder_template);
  if (folder == nullptr) return 1;
  const std::string text = std::string(folder) + "/lines.txt";
  {
    std::ofstream lines(text);
    for (int i = 1; i <= 500; ++i) lines << "line " << i << " of a file that less shows a page of\n";
  }

  // The first frame ends with the keyboard query, which the terminal answers.
  const Step menu{"", std::string(keyboard_query)};
  const Step answered{std::string(device_attributes), ""};
  const Step square{"b", "Enter the number you want Squared? "};
  const Step twelve{"12", "12"};
  const Step closing{"", "Hit any key to return to system"};
  const std::vector<std::pair<const char*, WaitingState>> states = {
      {"menu", {.argv = {program}, .steps = {menu, answered}}},
      {"number_line", {.argv = {program}, .steps = {menu, answered, square, twelve}}},
      {"continuation_question",
       {.argv = {program},
        .steps = {menu, answered, square, {"12\r", "Would you like to Square another number (Y/N)"}}}},
      // Ctrl+Alt+S holds the program; the x after the window resumes it and is not typed.
      {"pause",
       {.argv = {program},
        .steps = {menu, answered, square, {"1", "1"}, {"\x1b\x13", ""}},
        .check_after = {{"x", ""}, {"2\r", "The Square of 12 = 144"}}}},
      {"closing_prompt_after_ctrl_alt_b",
       {.argv = {program}, .steps = {menu, answered, square, twelve, {"\x1b\x02", ""}, closing}}},
      {"closing_prompt_after_ctrl_c",
       {.argv = {program}, .steps = {menu, answered, square, twelve, {"\x03", ""}, closing}}},
      {"small_window_notice", {.argv = {program}, .steps = {menu, answered}, .small_window = true}},
      {"less_on_a_file", {.argv = {"less", text}, .steps = {{"", "line 1 of"}}}},
  };
  for (const auto& [name, waiting] : states) {
    const std::string full_name = std::string("idle_wakeups/") + name;
    benchmark::RegisterBenchmark(full_name.c_str(), wakeups_while_waiting, waiting)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
