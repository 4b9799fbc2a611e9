// The local crash reporter: a report file when the process dies, nothing when it does not.
#include <gtest/gtest.h>

#include <csignal>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/SaveFolder.h"
#include "platform/services/LocalCrashReporter.h"

namespace trevalon {
namespace {

namespace fs = std::filesystem;

// The one report in the folder, or empty when there is none (or more than one).
std::string onlyReport(const fs::path& folder) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
  if (files.size() != 1) return {};
  std::ifstream in(files[0]);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Deeper than any stack: not a constant, so that the recursion below is not seen as endless.
volatile int gDeepest = 1 << 30;

[[noreturn]] void dieOfAnUncaughtException() {
  try {
    throw std::runtime_error("the knife ring lost its hero");
  } catch (...) {
    std::terminate();  // as an exception leaving a noexcept function or a thread would
  }
}

// Dies with a reporter started; answers the report it left.
std::string reportOfDeath(void (*die)()) {
  TemporarySaveFolder save;
  const fs::path folder = save.path() / "crash-reports";
  EXPECT_DEATH(
      {
        LocalCrashReporter reporter(folder, "1.0");
        reporter.start();
        die();
      },
      "");
  return onlyReport(folder);
}

TEST(CrashReporter, UncaughtExceptionWritesAReport) {
  const std::string report = reportOfDeath(dieOfAnUncaughtException);
  EXPECT_NE(report.find("Trevalon crash report\nversion: 1.0\n"), std::string::npos) << report;
  EXPECT_NE(report.find("reason: uncaught exception: the knife ring lost its hero\n"), std::string::npos)
      << report;
}

// Runs out of stack: each call keeps a kilobyte that the compiler cannot drop.
int deeper(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  return depth < gDeepest ? deeper(depth + 1) + frame[0] : depth;
}

TEST(CrashReporter, FatalSignalWritesAReport) {
  const std::pair<void (*)(), const char*> cases[] = {
      {[] { raise(SIGSEGV); }, "SIGSEGV"},
      {[] { raise(SIGFPE); }, "SIGFPE"},
      {[] { raise(SIGABRT); }, "SIGABRT"},
      // No room left on the thread's stack: the handler runs on its own.
      {[] { deeper(0); }, "SIGSEGV"},
  };
  for (const auto& [die, name] : cases) {
    SCOPED_TRACE(name);
    EXPECT_NE(reportOfDeath(die).find(std::string("reason: fatal signal ") + name), std::string::npos);
  }
}

TEST(CrashReporter, QuietRunLeavesNothingAndPutsTheHandlersBack) {
  TemporarySaveFolder save;
  const std::terminate_handler before = std::get_terminate();
  struct sigaction segvBefore {};
  sigaction(SIGSEGV, nullptr, &segvBefore);
  stack_t stackBefore{};
  sigaltstack(nullptr, &stackBefore);
  {
    LocalCrashReporter reporter(save.path() / "crash-reports", "1.0");
    EXPECT_TRUE(reporter.available());
    reporter.start();
    reporter.start();
    EXPECT_TRUE(reporter.started());
    EXPECT_NE(std::get_terminate(), before);
    LocalCrashReporter second(save.path() / "other", "1.0");
    second.start();  // one at a time in a process
    EXPECT_FALSE(second.started());
  }
  EXPECT_EQ(std::get_terminate(), before);
  struct sigaction segvAfter {};
  sigaction(SIGSEGV, nullptr, &segvAfter);
  EXPECT_EQ(segvAfter.sa_handler, segvBefore.sa_handler);
  stack_t stackAfter{};
  sigaltstack(nullptr, &stackAfter);
  EXPECT_EQ(stackAfter.ss_sp, stackBefore.ss_sp);
  EXPECT_EQ(stackAfter.ss_flags, stackBefore.ss_flags);
  EXPECT_FALSE(fs::exists(save.path() / "crash-reports"));
}

}  // namespace
}  // namespace trevalon
