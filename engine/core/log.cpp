/*
 * Drops lines below a minimum level and hands the rest to one replaceable sink, standard error by
 * default.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace eng {
namespace {
LogLevel gMinimum = LogLevel::Info;
void stderrSink(LogLevel level, std::string_view line) {
  // A string_view need not end in a null, so its length goes along as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(line.size()), line.data());
}
Log::Sink& sink() {
  // Built on first use, so logging during another file's static initialisation finds it ready.
  static Log::Sink s = stderrSink;
  return s;
}
}  // namespace

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::write(LogLevel level, std::string_view line) {
  if (level < gMinimum) return;
  // An empty sink discards the line; calling it would throw.
  if (sink()) sink()(level, line);
}
void Log::setMinimumLevel(LogLevel level) { gMinimum = level; }
LogLevel Log::minimumLevel() { return gMinimum; }
Log::Sink Log::setSink(Sink s) {
  Sink old = std::move(sink());
  sink() = std::move(s);
  return old;
}
void Log::resetSink() { sink() = stderrSink; }

}  // namespace eng
