#pragma once
// Log lines for developers: they go to standard error and carry no behaviour.

#include <fmt/format.h>

#include <string_view>

namespace trevalon {

enum class LogLevel { Debug, Info, Warning, Error };

void logLine(LogLevel level, std::string_view text);
// Debug lines are shown only when TREVALON_DEBUG is set in the environment.
bool debugLogging();
void setLogSilenced(bool silenced);  // tests that provoke errors on purpose

template <class... Args>
void logDebug(fmt::format_string<Args...> format, Args&&... args) {
  if (debugLogging()) logLine(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void logInfo(fmt::format_string<Args...> format, Args&&... args) {
  logLine(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void logWarning(fmt::format_string<Args...> format, Args&&... args) {
  logLine(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void logError(fmt::format_string<Args...> format, Args&&... args) {
  logLine(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace trevalon
