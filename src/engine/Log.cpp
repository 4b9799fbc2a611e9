/*
 * Writes each log line to standard error unless a process-wide flag silences it.
 */
#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>

namespace trevalon {

namespace {
bool silenced = false;
}

bool debugLogging() {
  // Read once, at the first call; later environment changes go unnoticed.
  static const bool enabled = std::getenv("TREVALON_DEBUG") != nullptr;
  return enabled;
}

void setLogSilenced(bool s) {
  silenced = s;
}

void logLine(LogLevel level, std::string_view text) {
  if (silenced) return;
  static constexpr const char* kPrefix[] = {"debug", "info", "warning", "error"};
  // The explicit length matters: a string_view need not end in a null.
  std::fprintf(stderr, "trevalon: %s: %.*s\n", kPrefix[static_cast<int>(level)],
               static_cast<int>(text.size()), text.data());
}

}  // namespace trevalon
