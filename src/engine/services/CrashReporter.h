#pragma once
// The crash reporter, started at launch. The game reports nothing itself: the reporter notes how the
// process ended when it ends badly.

namespace trevalon {

class CrashReporter {
 public:
  virtual ~CrashReporter() = default;
  // Whether this build has what the reporter needs; start() does nothing without it.
  virtual bool available() const = 0;
  // Idempotent: a second start changes nothing.
  virtual void start() = 0;
  virtual bool started() const = 0;
};

}  // namespace trevalon
