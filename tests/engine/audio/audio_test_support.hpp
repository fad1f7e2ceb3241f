#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace audio_test {

namespace fs = std::filesystem;

// A folder of its own for one test's files, removed with it.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = std::string("tapmerge-audio-") + (info ? info->test_suite_name() : "x") + "-" +
                       (info ? info->name() : "y") + "-" + std::to_string(::getpid());
    for (char& c : leaf)
      if (c == '/') c = '_';
    path_ = fs::temp_directory_path() / leaf;
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

inline void put16(std::string& s, std::uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
inline void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// A 16-bit PCM WAV of a soft sine tone, `frames` samples per channel.
inline std::string wavBytes(int rate, int channels, std::uint32_t frames, double freq = 440) {
  std::string data;
  for (std::uint32_t i = 0; i < frames; ++i) {
    auto v = static_cast<std::int16_t>(std::lround(8000 * std::sin(2 * 3.14159265358979 * freq * i / rate)));
    for (int c = 0; c < channels; ++c) put16(data, static_cast<std::uint16_t>(v));
  }
  std::string s = "RIFF";
  put32(s, static_cast<std::uint32_t>(36 + data.size()));
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);
  put16(s, static_cast<std::uint32_t>(channels));
  put32(s, static_cast<std::uint32_t>(rate));
  put32(s, static_cast<std::uint32_t>(rate * channels * 2));
  put16(s, static_cast<std::uint32_t>(channels * 2));
  put16(s, 16);
  s += "data";
  put32(s, static_cast<std::uint32_t>(data.size()));
  return s + data;
}

inline std::string writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The source tree: ctest names it; run by hand, the nearest parent folder that holds assets/.
inline fs::path sourceDir() {
  if (const char* env = std::getenv("TAPMERGE_SOURCE_DIR")) return env;
  for (fs::path p = fs::current_path(); !p.empty(); p = p.parent_path()) {
    if (fs::exists(p / "assets" / "Asset" / "Audios")) return p;
    if (p == p.root_path()) break;
  }
  return {};
}
inline std::string gameAudio(const std::string& file) {
  return (sourceDir() / "assets" / "Asset" / "Audios" / file).string();
}

// Collects log lines for one test and restores the standard sink after it.
class LogCapture {
 public:
  LogCapture() {
    previous_ = eng::Log::setSink([this](eng::LogLevel l, std::string_view line) {
      lines.push_back({l, std::string(line)});
    });
  }
  ~LogCapture() { eng::Log::setSink(std::move(previous_)); }
  int count(eng::LogLevel level, const std::string& part) const {
    int n = 0;
    for (auto& [l, s] : lines)
      if (l == level && s.find(part) != std::string::npos) ++n;
    return n;
  }
  std::vector<std::pair<eng::LogLevel, std::string>> lines;

 private:
  eng::Log::Sink previous_;
};

// An engine on a virtual clock; frames are advanced by hand.
struct EngineOnVirtualClock {
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock}};

  void step(double seconds) {
    clock->advance(seconds);
    engine.frame();
  }
  void steps(int n, double seconds) {
    for (int i = 0; i < n; ++i) step(seconds);
  }
  eng::AudioSource* addSource(const std::string& name) {
    return engine.createObject(name)->addComponent<eng::AudioSource>();
  }
  // For the SDL back end, whose mixing runs in real time on its own thread: frames until the
  // condition holds, giving the mixer a moment between frames, up to a generous limit of real
  // time. What is asserted is the condition, never how long it took.
  bool pumpUntil(const std::function<bool()>& condition, double limitSeconds = 20) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      step(1.0 / 60);
    }
    return true;
  }
};

}  // namespace audio_test
