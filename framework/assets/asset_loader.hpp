#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/task.hpp"

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng

namespace fw {

class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Builds one instance of an object template under `parent` (null: a scene root).
using TemplateBuilder = std::function<eng::GameObject*(eng::Engine&, eng::Transform* parent)>;

class AssetLoader;

// A loaded asset; keeps it loaded until released (or destroyed).
class AssetHandle {
 public:
  AssetHandle() = default;
  const std::string& path() const { return path_; }
  bool valid() const { return state_ && !state_->released; }
  void release();

 private:
  friend class AssetLoader;
  struct State {
    std::string path;
    bool released = false;
    AssetLoader* loader = nullptr;
    std::shared_ptr<bool> loaderAlive;
  };
  std::string path_;
  std::shared_ptr<State> state_;
};

// The asset loader: object templates registered by asset path (builder functions) and data
// files under the assets folder. Asset paths start with "Assets/": "Assets/Asset/Configs/x.json"
// is the file <root>/Asset/Configs/x.json.
class AssetLoader {
 public:
  static constexpr const char* kTemplateSuffix = ".prefab";

  AssetLoader() : AssetLoader(std::string{}) {}
  explicit AssetLoader(std::string root);
  // Built by the container with the root as its first argument, when one is given.
  explicit AssetLoader(const class Args& args);
  ~AssetLoader();

  void setRoot(std::string root) { root_ = std::move(root); }
  const std::string& root() const { return root_; }

  void registerTemplate(const std::string& path, TemplateBuilder build);
  bool hasTemplate(const std::string& path) const;
  // Every template whose path ends with `/name` (asset names are unique file names).
  std::optional<std::string> findTemplateByName(const std::string& name) const;

  AssetHandle load(const std::string& path);
  // Completes on a later frame, as a real asynchronous load would.
  eng::Task<AssetHandle> loadAsync(const std::string& path);
  eng::GameObject* instantiate(const AssetHandle& handle, eng::Transform* parent = nullptr);
  eng::GameObject* instantiate(const std::string& path, eng::Transform* parent = nullptr);
  int loadedCount(const std::string& path) const;

  // Data files; none when the file is missing or the path leaves the assets folder. Something
  // other than a regular file in a file's place (a FIFO, a folder) counts as missing and is
  // logged once; nothing is ever waited on.
  std::optional<std::string> readText(const std::string& path) const;
  std::optional<std::vector<std::uint8_t>> readBytes(const std::string& path) const;
  std::optional<std::string> filePath(const std::string& path) const;

 private:
  friend class AssetHandle;
  void onRelease(const std::string& path);
  // Logs once per file why it cannot be read.
  void reportUnreadable(const std::string& path, const std::filesystem::path& file, const std::string& why) const;
  std::string root_;
  std::map<std::string, TemplateBuilder> templates_;
  std::map<std::string, int> loaded_;
  mutable std::set<std::string> reportedUnreadable_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The assets folder of this build: $TAPMERGE_ASSETS, else the source tree's assets/ folder.
std::string defaultAssetRoot();

}  // namespace fw
