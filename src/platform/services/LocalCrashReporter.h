#pragma once
// The desktop's crash reporter: once started it writes a small text report into a folder (the save
// folder's `crash-reports/`) when the process ends by an uncaught exception (std::terminate) or a
// fatal signal (segmentation fault, bus error, arithmetic fault, illegal instruction, abort), then
// lets the process end as it would have. Nothing is written, and no folder made, unless it crashes.
//
// The report names the version, the start time, the process and the reason. Everything a signal
// handler needs is prepared at start, and the handler uses only calls that are safe in one. It runs
// on a stack of its own (given to the thread that starts the reporter), so that a stack overflow is
// reported too.
// One reporter is started at a time in a process; it puts the handlers it replaced back when it
// goes away.

#include <filesystem>
#include <string>

#include "engine/services/CrashReporter.h"

namespace trevalon {

class LocalCrashReporter final : public CrashReporter {
 public:
  LocalCrashReporter(std::filesystem::path folder, std::string versionText);
  ~LocalCrashReporter() override;
  LocalCrashReporter(const LocalCrashReporter&) = delete;
  LocalCrashReporter& operator=(const LocalCrashReporter&) = delete;

  bool available() const override { return true; }
  void start() override;
  bool started() const override;

  // The file a crash of this run goes to, once started.
  const std::filesystem::path& reportFile() const { return reportFile_; }

 private:
  std::filesystem::path folder_;
  std::string versionText_;
  std::filesystem::path reportFile_;
};

}  // namespace trevalon
