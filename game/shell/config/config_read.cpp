/*
 * Loads configuration assets, task rows and generated tables. Preload awaits the assets one after
 * another and then builds the tables through a loader that reads each file synchronously. Named
 * configurations are cached in configs_, and the handles of awaited assets gather in handles_
 * until Dispose releases them.
 */
#include "game/shell/config/config_read.hpp"

#include "engine/core/log.hpp"
#include "game/shell/config/config_error.hpp"

namespace game {

std::string ConfigRead::AssetPath(const char* pattern, const std::string& name) {
  std::string out = pattern;
  // The pattern must contain the placeholder, as replace throws when find returns npos; only its
  // first occurrence is filled in.
  out.replace(out.find("{0}"), 3, name);
  return out;
}

const Tasks* ConfigRead::FindTaskData(int id) const {
  for (const auto& row : tasks_)
    if (row.id == id) return &row;
  return nullptr;
}

std::string ConfigRead::readAssetText(const std::string& assetPath) const {
  auto text = assets_.readText(assetPath);
  if (!text) throw ConfigError("cannot read the configuration asset " + assetPath);
  return std::move(*text);
}

// The name is taken by value because the coroutine may resume after the caller's string is gone.
eng::Task<void> ConfigRead::loadConfig(std::string name, AssetParser parse) {
  const std::string assetPath = AssetPath(path, name);
  // The coroutine's own copy of the flag can still be read after the await, before a member is
  // touched.
  auto alive = alive_;
  fw::AssetHandle handle = co_await assets_.loadAsync(assetPath);
  if (!*alive) co_return;
  handles_.push_back(handle);
  configs_[name] = parse(readAssetText(assetPath));
}

eng::Task<void> ConfigRead::Preload(std::any) {
  // A service destroyed while a load is pending is not touched again.
  auto alive = alive_;
  co_await loadConfig(ConfigNodeWeight::kName, &parseAsset<ConfigNodeWeight>);
  if (!*alive) co_return;

  const std::string tasksPath = AssetPath(pathJson, Tasks::kName);
  fw::AssetHandle tasksHandle = co_await assets_.loadAsync(tasksPath);
  if (!*alive) co_return;
  handles_.push_back(tasksHandle);
  tasks_ = ParseTaskRows(readAssetText(tasksPath));

  eng::Log::info("ConfigRead:Preload end");

  tables_ = Tables([this](const std::string& file) {
    const std::string bytesPath = AssetPath(BASE_PATH, file);
    fw::AssetHandle handle = assets_.load(bytesPath);
    auto bytes = assets_.readBytes(bytesPath);
    // ByteBuf owns its bytes, so the handle is not kept; releasing it before the check covers a
    // failed read too.
    handle.release();
    if (!bytes) throw ConfigError("cannot read the table " + bytesPath);
    return ByteBuf(std::move(*bytes));
  });
}

void* ConfigRead::findConfig(const std::string& name, AssetParser parse) {
  if (auto it = configs_.find(name); it != configs_.end()) return it->second.get();
  // A miss gives null for now and starts a load; later calls find the entry once that load has
  // parsed it.
  loadConfig(name, parse).forget("ConfigRead.FindConfig");
  return nullptr;
}

void ConfigRead::Dispose() {
  // Parsed configurations and task rows stay in place; only the asset handles go.
  for (auto& h : handles_) h.release();
  handles_.clear();
}

}  // namespace game
