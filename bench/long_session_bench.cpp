// A long redirected session: the built program with standard input from a generated file of
// keys and lines and standard output on a pipe that is read and thrown away, for sessions of
// 10,000, 30,000 and 100,000 exercise rounds. Reported per session: the total time (fork to
// wait), rounds per second, nanoseconds per round and the child's peak resident memory. The
// time per round should not grow with the length, nor the peak memory at all.
//
// Beside it, with the same input files, a minimal C++ program that reads its standard input to
// the end, built by this benchmark with the system's C++ compiler, once with the C++ run-time
// shared and once with it linked in: the memory that any C++ program reading these bytes
// needs. The program's peak should not lie above it.
//
// And a C program that copies the same bytes: it reads the session from standard input to the
// end and writes the program's own output for it, kept from one run before the measurements, in
// blocks of 64 KiB. The program's time should stay within 3 times its time.
//
// The program is found in the variable TIVORA_PROGRAM, in the option --program=PATH, or else
// beside this benchmark: <build>/src/tivora next to <build>/bench/.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "session_keys.hpp"

namespace {

namespace fs = std::filesystem;
using tivora_bench::session_keys;

constexpr std::string_view farewell_end = "it helpful and fun to use.\r\n";

constexpr std::size_t session_lengths[] = {10'000, 30'000, 100'000};  // exercise rounds

struct SessionFile {
  std::string path;
  std::size_t rounds = 0;
  std::size_t bytes = 0;
};

// Writes the keys of a session of `rounds` exercise rounds to a file in `folder`.
SessionFile write_session(const fs::path& folder, std::size_t rounds) {
  SessionFile session{(folder / ("session_" + std::to_string(rounds))).string(), rounds, 0};
  const std::string text = session_keys(rounds);
  std::ofstream(session.path, std::ios::binary) << text;
  session.bytes = text.size();
  return session;
}

struct ChildRun {
  double seconds = 0;      // from fork to the end of wait4
  double cpu_seconds = 0;  // the child's user and system time
  long peak_kib = 0;       // ru_maxrss of this child alone
  bool exited_zero = false;
  std::size_t output_bytes = 0;
  std::size_t result_lines = 0;  // the '=' of the result lines; nothing else writes one
  std::string tail;              // the last bytes of the output
};

double seconds_of(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

// Runs `program` with standard input from `input` and standard output on a pipe, reading and
// discarding what comes; the peak memory comes from wait4, which gives this child's own usage.
ChildRun run_child(const std::string& program, const std::string& input, const std::string& argument = {},
                   std::string* output = nullptr) {
  ChildRun run;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  const int in = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = in < 0 ? -1 : ::fork();
  if (child == 0) {
    ::dup2(in, STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::unsetenv("NO87");
    if (argument.empty()) {
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    } else {
      ::execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
    }
    ::_exit(127);
  }
  if (in >= 0) ::close(in);
  ::close(out[1]);

  static char block[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(out[0], block, sizeof block);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    const std::string_view bytes(block, static_cast<std::size_t>(count));
    run.output_bytes += bytes.size();
    if (output != nullptr) output->append(bytes);
    run.result_lines += static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '='));
    run.tail.append(bytes.substr(bytes.size() - std::min(bytes.size(), farewell_end.size())));
    run.tail.erase(0, run.tail.size() - std::min(run.tail.size(), farewell_end.size()));
  }
  ::close(out[0]);

  int status = 0;
  rusage usage{};
  if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.cpu_seconds = seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime);
  run.peak_kib = usage.ru_maxrss;
  run.exited_zero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

// What the runs of one benchmark added up to.
struct Totals {
  double seconds = 0;
  double child_cpu_seconds = 0;
  long peak_kib = 0;  // the largest of the runs
  std::size_t output_bytes = 0;
};

// Runs `program` on the session once per iteration. A run of the program must end with exit
// status 0 after its farewell and have written one result line per round; the reader must only
// end with exit status 0.
Totals measure(benchmark::State& state, const std::string& program, const SessionFile& session,
               bool whole_session, const std::string& argument = {}) {
  Totals totals;
  for (auto _ : state) {
    const ChildRun run = run_child(program, session.path, argument);
    const bool complete = run.tail == farewell_end && run.result_lines == session.rounds;
    if (!run.exited_zero || (whole_session && !complete)) {
      state.SkipWithError(whole_session ? "the session did not run to its farewell with every result line"
                                        : "the reader did not end with exit status 0");
      break;
    }
    state.SetIterationTime(run.seconds);
    totals.seconds += run.seconds;
    totals.child_cpu_seconds += run.cpu_seconds;
    totals.peak_kib = std::max(totals.peak_kib, run.peak_kib);
    totals.output_bytes = run.output_bytes;
  }
  state.counters["rounds"] = static_cast<double>(session.rounds);
  state.counters["in_bytes"] = static_cast<double>(session.bytes);
  state.counters["peak_kib"] = static_cast<double>(totals.peak_kib);
  return totals;
}

// The C copy: built once, run with the file of the program's output for the session.
struct Copier {
  std::string path;  // empty when it could not be built
  double seconds[std::size(session_lengths)] = {};
};
Copier copier;
double program_seconds[std::size(session_lengths)] = {};

std::size_t length_index(std::size_t rounds) {
  return static_cast<std::size_t>(std::find(std::begin(session_lengths), std::end(session_lengths), rounds) -
                                  std::begin(session_lengths));
}

// The largest peak of the program's runs, for the verdict after the table.
long program_peak_kib = 0;

void long_session(benchmark::State& state, const std::string& program, const SessionFile& session) {
  const Totals totals = measure(state, program, session, true);
  if (totals.seconds <= 0) return;
  state.SetComplexityN(static_cast<std::int64_t>(session.rounds));
  const double rounds = static_cast<double>(session.rounds) * static_cast<double>(state.iterations());
  state.counters["rounds_per_s"] = rounds / totals.seconds;
  state.counters["ns_per_round"] = totals.seconds * 1e9 / rounds;
  state.counters["child_cpu_ms"] = totals.child_cpu_seconds * 1e3 / static_cast<double>(state.iterations());
  state.counters["out_bytes"] = static_cast<double>(totals.output_bytes);
  program_peak_kib = std::max(program_peak_kib, totals.peak_kib);
  program_seconds[length_index(session.rounds)] = totals.seconds / static_cast<double>(state.iterations());
}

// The minimal reader, built twice: with the C++ run-time as a shared library, as a C++ program
// is linked by default, and with the run-time linked in, as the program itself is linked.
struct Reader {
  const char* name;
  const char* link_options;
  std::string path;   // empty when it could not be built
  long peak_kib = 0;  // the largest of its runs, for the verdict after the table
};
Reader readers[] = {
    {"minimal_reader_shared", "", {}},
    {"minimal_reader_static", "-static-libstdc++ -static-libgcc", {}},
};

void minimal_reader(benchmark::State& state, Reader& reader, const SessionFile& session) {
  reader.peak_kib = std::max(reader.peak_kib, measure(state, reader.path, session, false).peak_kib);
}

// The program's output for the session, next to its input file.
std::string output_path(const SessionFile& session) { return session.path + ".out"; }

void c_copy(benchmark::State& state, const SessionFile& session) {
  const Totals totals = measure(state, copier.path, session, false, output_path(session));
  state.counters["out_bytes"] = static_cast<double>(totals.output_bytes);
  if (totals.seconds > 0)
    copier.seconds[length_index(session.rounds)] = totals.seconds / static_cast<double>(state.iterations());
}

// Writes and compiles the C copy. Empty when no compiler is there.
std::string build_copier(const fs::path& folder) {
  const fs::path source = folder / "c_copy.c";
  const fs::path binary = folder / "c_copy";
  std::ofstream(source) << "#include <fcntl.h>\n"
                           "#include <unistd.h>\n"
                           "static char block[65536];\n"
                           "int main(int argc, char** argv) {\n"
                           "  if (argc < 2) return 2;\n"
                           "  while (read(0, block, sizeof block) > 0) {\n"
                           "  }\n"
                           "  int file = open(argv[1], O_RDONLY);\n"
                           "  ssize_t count;\n"
                           "  while ((count = read(file, block, sizeof block)) > 0) {\n"
                           "    for (ssize_t done = 0; done < count;) {\n"
                           "      ssize_t written = write(1, block + done, (size_t)(count - done));\n"
                           "      if (written <= 0) return 1;\n"
                           "      done += written;\n"
                           "    }\n"
                           "  }\n"
                           "  return count < 0;\n"
                           "}\n";
  const std::string command = "cc -O2 -o '" + binary.string() + "' '" + source.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  return binary.string();
}

// Writes and compiles a C++ program that reads its standard input to the end through the
// standard streams and does nothing else. Empty when no compiler is there.
std::string build_minimal_reader(const fs::path& folder, const Reader& reader) {
  const fs::path source = folder / "minimal_reader.cpp";
  const fs::path binary = folder / reader.name;
  std::ofstream(source) << "#include <iostream>\n"
                           "int main() {\n"
                           "  char block[4096];\n"
                           "  while (std::cin.read(block, sizeof block) || std::cin.gcount() > 0) {\n"
                           "  }\n"
                           "}\n";
  const std::string command = "c++ -std=c++20 -O2 " + std::string(reader.link_options) + " -o '" +
                              binary.string() + "' '" + source.string() + "'";
  if (std::system(command.c_str()) != 0) return {};
  return binary.string();
}

// The program to run: the option --program=PATH (taken out of the arguments), the variable
// TIVORA_PROGRAM, or the program built beside this benchmark.
std::string program_path(int& argc, char** argv) {
  constexpr std::string_view option = "--program=";
  std::string path;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument.starts_with(option)) {
      path = argument.substr(option.size());
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (!path.empty()) return path;
  if (const char* variable = std::getenv("TIVORA_PROGRAM"); variable != nullptr && *variable != '\0')
    return variable;
  const fs::path self = fs::read_symlink("/proc/self/exe");
  return (self.parent_path().parent_path() / "src" / "tivora").string();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = program_path(argc, argv);
  if (::access(program.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "%s is not a program that can be run\n", program.c_str());
    return 1;
  }
  char folder_template[] = "/tmp/tivora-long-session-XXXXXX";
  const char* folder = ::mkdtemp(folder_template);
  if (folder == nullptr) {
    std::fprintf(stderr, "no folder for the session files\n");
    return 1;
  }
  for (Reader& reader : readers) {
    reader.path = build_minimal_reader(folder, reader);
    if (reader.path.empty()) std::fprintf(stderr, "%s could not be built\n", reader.name);
  }

  std::vector<SessionFile> sessions;
  for (std::size_t rounds : session_lengths) sessions.push_back(write_session(folder, rounds));
  copier.path = build_copier(folder);
  if (copier.path.empty()) std::fprintf(stderr, "the C copy could not be built\n");
  for (const SessionFile& session : sessions) {
    std::string output;
    run_child(program, session.path, {}, &output);
    std::ofstream(output_path(session), std::ios::binary) << output;
  }
  const auto session_of = [sessions](const benchmark::State& state) {
    return *std::find_if(sessions.begin(), sessions.end(), [&](const SessionFile& session) {
      return session.rounds == static_cast<std::size_t>(state.range(0));
    });
  };
  const auto lengths = [](benchmark::internal::Benchmark* family) {
    for (std::size_t rounds : session_lengths) family->Arg(static_cast<std::int64_t>(rounds));
    family->UseManualTime()->Unit(benchmark::kMillisecond);
  };
  // The fit over the lengths shows whether the time per round stays the same.
  benchmark::RegisterBenchmark(
      "long_session/tivora",
      [=](benchmark::State& state) { long_session(state, program, session_of(state)); })
      ->Apply(lengths)
      ->Complexity(benchmark::oN);
  for (Reader& reader : readers) {
    if (reader.path.empty()) continue;
    benchmark::RegisterBenchmark(
        ("long_session/" + std::string(reader.name)).c_str(),
        [=, &reader](benchmark::State& state) { minimal_reader(state, reader, session_of(state)); })
        ->Apply(lengths);
  }
  if (!copier.path.empty()) {
    benchmark::RegisterBenchmark("long_session/c_copy", [=](benchmark::State& state) {
      c_copy(state, session_of(state));
    })->Apply(lengths);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(folder);

  for (std::size_t i = 0; i < std::size(session_lengths); ++i) {
    if (program_seconds[i] <= 0 || copier.seconds[i] <= 0) continue;
    const double ratio = program_seconds[i] / copier.seconds[i];
    std::fprintf(stderr, "%zu rounds: tivora %.1f ms, c_copy %.1f ms: %.2f times: %s\n", session_lengths[i],
                 program_seconds[i] * 1e3, copier.seconds[i] * 1e3, ratio,
                 ratio <= 3 ? "within 3" : "ABOVE 3");
  }
  for (const Reader& reader : readers) {
    if (program_peak_kib == 0 || reader.peak_kib == 0) continue;
    std::fprintf(stderr, "peak memory: tivora %ld KiB, %s %ld KiB: %s\n", program_peak_kib, reader.name,
                 reader.peak_kib, program_peak_kib <= reader.peak_kib ? "not above" : "ABOVE");
  }
  return 0;
}
