#pragma once
// A small world for the saved records: an engine (its seeded random source makes the GUIDs), a
// core (its bus carries the records' events) and the persistence service over a temporary folder.
// `log` lists saves ("save GameEntity") and events ("event ELevelUp") in the order they happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/files.hpp"
#include "framework/core/core.hpp"
#include "game/services/persist/persist_manager.hpp"
#include "tests/support/temp_folder.hpp"

namespace record_test {

struct RecordWorld {
  explicit RecordWorld(std::uint64_t seed = 7) : engine(eng::EngineConfig{std::make_shared<eng::VirtualClock>(), seed}) {
    persist.SetFolder(game::SavePath::PersistentDataPath, folder.path());
    persist.AddOnSaved([this](const game::PersistEvent& e) { log.push_back("save " + std::string(e.identifier)); });
    core.events().observe([this](const std::string& name, const std::string& group, const std::any& payload) {
      log.push_back("event " + name);
      groups.push_back(group);
      payloads.push_back(payload);
    });
  }

  std::string fileOf(const std::string& identifier) const {
    auto read = eng::io::readWholeFile(folder / identifier);
    return read.bytes;
  }
  void writeFile(const std::string& identifier, const std::string& bytes) const {
    ASSERT_TRUE(eng::io::writeFileAtomic(folder / identifier, bytes).ok());
  }
  std::vector<std::string> filesInFolder() const {
    std::vector<std::string> names;
    for (auto& p : std::filesystem::directory_iterator(folder.path())) names.push_back(p.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test_support::TempFolder folder;
  eng::Engine engine;
  fw::Core core;
  game::PersistManager persist;
  std::vector<std::string> log;
  std::vector<std::string> groups;
  std::vector<std::any> payloads;
};

}  // namespace record_test
