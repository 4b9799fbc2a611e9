#pragma once
// Runs the built `trevalon` binary as a player or a tool would, and collects what it printed.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace trevalon::testing {

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A folder of its own for each test, removed afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trevalon-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// No window and no sound device, asked for by name.
inline constexpr const char* kHeadlessEnvironment = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

// `args` is passed through the shell: tests quote what needs quoting. `environment` goes before the
// program on the shell's line (assignments, or `env` with its options).
inline RunResult runTrevalon(const std::string& args, const ScratchFolder& scratch,
                             const std::string& environment = kHeadlessEnvironment) {
  const auto outFile = scratch / ".stdout", errFile = scratch / ".stderr";
  const std::string command = environment + " '" + TREVALON_BINARY + "' " + args + " >'" + outFile.string() +
                              "' 2>'" + errFile.string() + "' </dev/null";
  RunResult r;
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = readFile(outFile);
  r.err = readFile(errFile);
  return r;
}

// A trevalon started in the background, for tests that act while a game runs. It is killed when
// this object goes away, if it is still running. A game meant to run until the test stops it takes
// the largest --frames: a screen where nothing moves plays 100000 s in a couple of seconds.
class RunningTrevalon {
 public:
  RunningTrevalon(const std::string& args, const ScratchFolder& scratch, const std::string& name,
                  const std::string& environment = kHeadlessEnvironment)
      : outFile_(scratch / (name + ".stdout")), errFile_(scratch / (name + ".stderr")) {
    // exec: the process is the game itself, so that a signal sent to it reaches the game.
    const std::string command = "exec env " + environment + " '" + TREVALON_BINARY + "' " + args + " >'" +
                                outFile_.string() + "' 2>'" + errFile_.string() + "' </dev/null";
    pid_ = fork();
    if (pid_ == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~RunningTrevalon() {
    if (pid_ > 0 && !finished_) {
      ::kill(pid_, SIGKILL);
      wait();
    }
  }
  RunningTrevalon(const RunningTrevalon&) = delete;
  RunningTrevalon& operator=(const RunningTrevalon&) = delete;

  pid_t pid() const { return pid_; }
  bool finished() {
    if (!finished_ && pid_ > 0 && waitpid(pid_, &raw_, WNOHANG) == pid_) finished_ = true;
    return finished_;
  }
  void kill(int signal) { ::kill(pid_, signal); }
  // Waits for the end; status is -1 when a signal ended it (signalled() says which).
  RunResult wait() {
    if (!finished_ && pid_ > 0 && waitpid(pid_, &raw_, 0) == pid_) finished_ = true;
    RunResult r;
    r.status = WIFEXITED(raw_) ? WEXITSTATUS(raw_) : -1;
    r.out = readFile(outFile_);
    r.err = readFile(errFile_);
    return r;
  }
  int signalled() const { return WIFSIGNALED(raw_) ? WTERMSIG(raw_) : 0; }
  // What it has written to standard error so far.
  std::string errSoFar() const { return readFile(errFile_); }

 private:
  std::filesystem::path outFile_, errFile_;
  pid_t pid_ = -1;
  int raw_ = 0;
  bool finished_ = false;
};

// Waits until `condition` holds. Not a timing assertion: the deadline only keeps a test that went
// wrong from hanging.
template <class Condition>
bool eventually(Condition condition, std::chrono::seconds deadline = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace trevalon::testing
