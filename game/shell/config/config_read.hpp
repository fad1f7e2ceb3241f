#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/asset_loader.hpp"
#include "framework/core/container.hpp"
#include "game/shell/config/config_node_weight.hpp"
#include "game/shell/config/manger.hpp"
#include "game/shell/config/tasks.hpp"
#include "game/shell/config/tb_lotto.hpp"

namespace game {

// The configuration that ships with the game: data assets by type (the grade weights), the task
// rows and the generated tables (the prize table).
class IConfigRead : public IManger {
 public:
  // The first row with that id; null when there is none.
  virtual const Tasks* FindTaskData(int id) const = 0;
  virtual int TasksCount() const = 0;
  virtual const TbLotto& LottoTable() const = 0;

  // The data asset of T (a type with `kName` and `static T Parse(text)`, and `Init()` when it has
  // values to prepare) when it was loaded before; otherwise null, and its load starts for a later call.
  template <class T>
  T* FindConfig() {
    return static_cast<T*>(findConfig(T::kName, &parseAsset<T>));
  }

 protected:
  using AssetParser = std::shared_ptr<void> (*)(std::string_view text);
  virtual void* findConfig(const std::string& name, AssetParser parse) = 0;

  template <class T>
  static std::shared_ptr<void> parseAsset(std::string_view text) {
    auto asset = std::make_shared<T>(T::Parse(text));
    if constexpr (requires { asset->Init(); }) asset->Init();
    return asset;
  }
};

class ConfigRead final : public IConfigRead {
 public:
  using Inject = fw::Inject<fw::AssetLoader>;

  static constexpr const char* pathJson = "Assets/Asset/Configs/{0}.json";
  static constexpr const char* path = "Assets/Asset/Configs/{0}.asset";
  static constexpr const char* BASE_PATH = "Assets/Asset/GameData/{0}.bytes";

  explicit ConfigRead(fw::AssetLoader& assets) : assets_(assets) {}
  ~ConfigRead() override { Dispose(); }

  const Tasks* FindTaskData(int id) const override;
  int TasksCount() const override { return static_cast<int>(tasks_.size()); }
  const TbLotto& LottoTable() const override { return tables_.GetTbLotto(); }

  // Loads, in this order, the grade weights, the task rows and the prize table. Fails with
  // ConfigError (or fw::AssetError for a missing asset) at the first that cannot be read.
  eng::Task<void> Preload(std::any arg) override;
  // Releases the handles of the assets loaded asynchronously.
  void Dispose() override;

  // The asset path of a configuration by its name: "{0}" replaced.
  static std::string AssetPath(const char* pattern, const std::string& name);

 protected:
  void* findConfig(const std::string& name, AssetParser parse) override;

 private:
  eng::Task<void> loadConfig(std::string name, AssetParser parse);
  std::string readAssetText(const std::string& assetPath) const;

  fw::AssetLoader& assets_;
  std::vector<fw::AssetHandle> handles_;
  std::map<std::string, std::shared_ptr<void>> configs_;
  std::vector<Tasks> tasks_;
  Tables tables_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
