/*
 * Writes a short report file when the process dies from a fatal signal or std::terminate, then
 * lets the process end as it would have. start does everything that needs memory or formatting
 * ahead of time, filling fixed global buffers with the paths and the header, because a signal
 * handler may not allocate. It then installs the handlers and saves the previous ones, which the
 * destructor puts back. One reporter at a time can be active in a process, tracked by gActive.
 */
#include "platform/services/LocalCrashReporter.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <exception>
#include <iterator>

#include "engine/Log.h"

namespace trevalon {

namespace {

// gPreviousActions runs parallel to this list: the action saved at an index belongs to the signal
// at that index.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kPathCapacity = 4096;

// Process-wide, as the handlers are; written at start, only read by the handlers.
char gFolder[kPathCapacity];
char gFile[kPathCapacity];
char gHeader[1024];
struct sigaction gPreviousActions[std::size(kFatalSignals)];
// The handler's own stack: a stack overflow leaves no room on the thread's stack to run it.
alignas(16) char gSignalStack[64 * 1024];
stack_t gPreviousSignalStack{};
bool gSignalStackOurs = false;
std::terminate_handler gPreviousTerminate = nullptr;
// Set by the first report, so that the SIGABRT following a terminate does not overwrite the
// exception's text.
volatile std::sig_atomic_t gReported = 0;
// The reporter whose handlers are installed, or null; only that one may remove them.
const LocalCrashReporter* gActive = nullptr;

const char* signalName(int sig) {
  switch (sig) {
    case SIGSEGV:
      return "SIGSEGV (segmentation fault)";
    case SIGBUS:
      return "SIGBUS (bus error)";
    case SIGFPE:
      return "SIGFPE (arithmetic fault)";
    case SIGILL:
      return "SIGILL (illegal instruction)";
    case SIGABRT:
      return "SIGABRT (abort)";
    default:
      return "unknown";
  }
}

size_t textLength(const char* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// write may take only part of the text, so the loop goes on from where it stopped; an error drops
// the rest.
void writeText(int fd, const char* s) {
  size_t left = textLength(s);
  while (left > 0) {
    const ssize_t written = write(fd, s, left);
    if (written <= 0) return;
    s += written;
    left -= static_cast<size_t>(written);
  }
}

// Safe in a signal handler: mkdir, open, write and close only.
void writeReport(const char* reason, const char* detail) {
  // Makes only the last folder of the path, so its parent must exist by then.
  mkdir(gFolder, 0755);  // already there is fine
  const int fd = open(gFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  writeText(fd, gHeader);
  writeText(fd, "reason: ");
  writeText(fd, reason);
  writeText(fd, detail);
  writeText(fd, "\n");
  close(fd);
}

void onFatalSignal(int sig) {
  if (!gReported) {
    gReported = 1;
    writeReport("fatal signal ", signalName(sig));
  }
  // Ends the process as it would have ended without us (or hands over to whoever was there before).
  for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
    if (kFatalSignals[i] == sig) sigaction(sig, &gPreviousActions[i], nullptr);
  }
  // The signal is blocked while its handler runs, so this one stays pending until the handler
  // returns and then meets the restored action.
  raise(sig);
}

// Called as an ordinary function rather than from a signal, so strings and exceptions can be used
// here. Rethrowing the current exception is how its type and message are reached.
[[noreturn]] void onTerminate() {
  if (!gReported) {
    gReported = 1;
    std::string what = "std::terminate without an exception";
    if (std::exception_ptr error = std::current_exception()) {
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        what = std::string("uncaught exception: ") + e.what();
      } catch (...) {
        what = "uncaught exception of an unknown type";
      }
    }
    writeReport(what.c_str(), "");
  }
  if (gPreviousTerminate) gPreviousTerminate();  // the standard one prints the exception and aborts
  // Reached if there was no previous handler or it returned; a terminate handler must not return.
  std::abort();
}

// The terminating zero counts: a buffer of 1024 holds at most 1023 characters. Longer text is
// refused whole, since a cut path would name another file.
bool copyInto(char* buffer, size_t capacity, const std::string& text) {
  if (text.size() + 1 > capacity) return false;
  text.copy(buffer, text.size());
  buffer[text.size()] = '\0';
  return true;
}

}  // namespace

LocalCrashReporter::LocalCrashReporter(std::filesystem::path folder, std::string versionText)
    : folder_(std::move(folder)), versionText_(std::move(versionText)) {}

LocalCrashReporter::~LocalCrashReporter() {
  // A reporter that never started, or was turned away by start, must not remove another one's
  // handlers.
  if (gActive != this) return;
  std::set_terminate(gPreviousTerminate);
  for (size_t i = 0; i < std::size(kFatalSignals); ++i)
    sigaction(kFatalSignals[i], &gPreviousActions[i], nullptr);
  if (gSignalStackOurs) sigaltstack(&gPreviousSignalStack, nullptr);
  gSignalStackOurs = false;
  gActive = nullptr;
}

bool LocalCrashReporter::started() const {
  return gActive == this;
}

void LocalCrashReporter::start() {
  if (gActive == this) return;
  if (gActive) {
    logWarning("a crash reporter is already started in this process");
    return;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const auto pid = static_cast<long>(getpid());
  // The name is fixed at start, so its time is that of the start, not of the crash; the process id
  // keeps apart runs begun in the same second.
  const std::filesystem::path file = folder_ / fmt::format("crash-{:%Y%m%d-%H%M%S}-{}.txt", local, pid);
  const std::string header =
      fmt::format("Trevalon crash report\nversion: {}\nstarted: {:%Y-%m-%d %H:%M:%S}\npid: {}\n",
                  versionText_, local, pid);
  // All three texts must fit before anything is installed; on failure the process keeps its
  // handlers and this reporter counts as not started.
  if (!copyInto(gFolder, sizeof gFolder, folder_.string()) || !copyInto(gFile, sizeof gFile, file.string()) ||
      !copyInto(gHeader, sizeof gHeader, header)) {
    logWarning("the crash report folder's name is too long; crashes are not reported");
    return;
  }
  reportFile_ = file;
  gReported = 0;
  gActive = this;
  gPreviousTerminate = std::set_terminate(onTerminate);
  // The starting thread (the frame loop's) gets the stack, unless it has one already (a sanitizer's).
  stack_t current{};
  // An alternate stack belongs to the calling thread alone. SS_DISABLE means the thread has none,
  // and the flag set below tells the destructor whether there is one to undo.
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
    stack_t ours{};
    ours.ss_sp = gSignalStack;
    ours.ss_size = sizeof gSignalStack;
    gSignalStackOurs = sigaltstack(&ours, &gPreviousSignalStack) == 0;
  }
  struct sigaction action {};
  action.sa_handler = onFatalSignal;
  // Without SA_ONSTACK the handler would run on the thread's ordinary stack, and the stack
  // prepared above would go unused.
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kFatalSignals); ++i)
    sigaction(kFatalSignals[i], &action, &gPreviousActions[i]);
}

}  // namespace trevalon
