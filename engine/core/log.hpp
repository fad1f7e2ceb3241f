#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// The engine's log. Lines go to standard error by default; tests install a sink to read them.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void write(LogLevel level, std::string_view line);
  static void setMinimumLevel(LogLevel level);
  static LogLevel minimumLevel();
  // Replaces the sink; returns the previous one so a scope can restore it.
  static Sink setSink(Sink sink);
  static void resetSink();

  template <class... A> static void debug(fmt::format_string<A...> f, A&&... a) { emit(LogLevel::Debug, f, std::forward<A>(a)...); }
  template <class... A> static void info(fmt::format_string<A...> f, A&&... a) { emit(LogLevel::Info, f, std::forward<A>(a)...); }
  template <class... A> static void warning(fmt::format_string<A...> f, A&&... a) { emit(LogLevel::Warning, f, std::forward<A>(a)...); }
  template <class... A> static void error(fmt::format_string<A...> f, A&&... a) { emit(LogLevel::Error, f, std::forward<A>(a)...); }

 private:
  template <class... A> static void emit(LogLevel l, fmt::format_string<A...> f, A&&... a) {
    if (l < minimumLevel()) return;
    write(l, fmt::format(f, std::forward<A>(a)...));
  }
};

const char* toString(LogLevel level);

}  // namespace eng
