// From the start of the process to its first complete menu frame on a pseudo-terminal of 80 x 25:
// the program side by side with a bare C program that writes the same bytes and does nothing
// else, built by this benchmark with the system's C compiler. The clock runs from just before
// fork to the last byte of the frame read on the terminal's master side; opening the terminal
// and ending the process are left out.
//
// The frame is what the program writes first: the menu drawn on a terminal of unknown content,
// followed in the same write by the keyboard protocol's query, which marks its end.

#include <benchmark/benchmark.h>

#include <fcntl.h>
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

namespace {

constexpr std::string_view frame_end = "\x1b[?u\x1b[c";
constexpr int read_limit_ms = 5000;

struct Started {
  int master = -1;
  int slave = -1;
  pid_t pid = -1;
};

// Starts `path` as the leader of a new session on a new 80 x 25 pseudo-terminal.
Started start_on_terminal(const std::string& path) {
  Started started;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (::openpty(&started.master, &started.slave, nullptr, nullptr, &size) != 0) return started;
  started.pid = ::fork();
  if (started.pid == 0) {
    ::setsid();
    ::ioctl(started.slave, TIOCSCTTY, 0);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::dup2(started.slave, fd);
    ::close(started.master);
    ::close(started.slave);
    ::setenv("TERM", "xterm-256color", 1);
    ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return started;
}

void stop(Started& started) {
  ::kill(started.pid, SIGKILL);
  ::waitpid(started.pid, nullptr, 0);
  ::close(started.master);
  ::close(started.slave);
}

// Reads from the master side until `done` holds for what came; false after a long silence.
template <typename Done>
bool read_until(int master, std::string& bytes, Done done) {
  char block[8192];
  while (!done(bytes)) {
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, read_limit_ms) <= 0) return false;
    const ssize_t count = ::read(master, block, sizeof block);
    if (count <= 0) return false;
    bytes.append(block, static_cast<std::size_t>(count));
  }
  return true;
}

// The program's first frame, up to and including the query that ends it.
std::string first_frame_of(const std::string& program) {
  Started started = start_on_terminal(program);
  std::string bytes;
  const bool complete = read_until(
      started.master, bytes, [](const std::string& b) { return b.find(frame_end) != std::string::npos; });
  stop(started);
  if (!complete) return {};
  return bytes.substr(0, bytes.find(frame_end) + frame_end.size());
}

// Writes a C program that writes `frame` to standard output and then waits, and compiles it.
std::string build_bare_program(const std::string& frame, const std::filesystem::path& folder) {
  const std::filesystem::path source = folder / "bare_frame.c";
  const std::filesystem::path binary = folder / "bare_frame";
  std::ofstream c(source);
  c << "#include <unistd.h>\nstatic const unsigned char frame[] = {";
  for (const char byte : frame) c << static_cast<unsigned>(static_cast<unsigned char>(byte)) << ',';
  c << "};\nint main(void) {\n"
       "  const unsigned char* p = frame;\n  size_t n = sizeof frame;\n"
       "  while (n > 0) { ssize_t w = write(1, p, n); if (w <= 0) return 1; p += w; n -= (size_t)w; }\n"
       "  pause();\n  return 0;\n}\n";
  c.close();
  const std::string command = "cc -O2 -o '" + binary.string() + "' '" + source.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  return binary.string();
}

void first_menu_frame(benchmark::State& state, const std::string& program, std::size_t frame_size) {
  for (auto _ : state) {
    std::string bytes;
    bytes.reserve(frame_size);
    const auto start = std::chrono::steady_clock::now();
    Started started = start_on_terminal(program);
    const bool complete =
        read_until(started.master, bytes, [&](const std::string& b) { return b.size() >= frame_size; });
    const auto end = std::chrono::steady_clock::now();
    stop(started);
    if (!complete) {
      state.SkipWithError("the frame did not arrive");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  state.counters["frame_bytes"] = static_cast<double>(frame_size);
}

}  // namespace

int main(int argc, char** argv) {
  // The program is built beside this benchmark: <build>/src/tivora next to <build>/bench/.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  const std::string program = (self.parent_path().parent_path() / "src" / "tivora").string();
  const std::string frame = first_frame_of(program);
  if (frame.empty()) {
    std::fprintf(stderr, "%s drew no first frame\n", program.c_str());
    return 1;
  }
  char folder_template[] = "/tmp/tivora-startup-XXXXXX";
  const char* folder = ::mkdtemp(folder_template);
  const std::string bare = folder != nullptr ? build_bare_program(frame, folder) : std::string();
  if (bare.empty()) {
    std::fprintf(stderr, "the bare C program could not be built\n");
    return 1;
  }

  benchmark::RegisterBenchmark("first_menu_frame/tivora", first_menu_frame, program, frame.size())
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("first_menu_frame/bare_c", first_menu_frame, bare, frame.size())
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
