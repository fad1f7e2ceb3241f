#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

namespace test_support {

// Collects the engine's log lines ("warning: text") while alive, then restores the old sink.
class LogCapture {
 public:
  LogCapture() {
    previous_ = eng::Log::setSink([this](eng::LogLevel level, std::string_view line) {
      lines.push_back(std::string(eng::toString(level)) + ": " + std::string(line));
    });
  }
  ~LogCapture() { eng::Log::setSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool contains(std::string_view part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> lines;

 private:
  eng::Log::Sink previous_;
};

}  // namespace test_support
