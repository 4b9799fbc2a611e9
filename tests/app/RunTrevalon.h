#pragma once
// Runs the built `trevalon` binary as a player or a tool would, and collects what it printed.

#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace trevalon::testing
