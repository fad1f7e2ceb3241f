/*
 * Serves assets by path from two sources: registered builders, which instantiate runs, and files
 * below the root, read from disk at each request. load reads no contents; it checks that a
 * template or file exists and raises a count for the path, which releasing the handle lowers.
 * Loader and handles share an alive flag, so a handle that outlives its loader does not call into
 * it. File lookups all go through placeOf, which turns an asset path into a place under the root.
 */
#include "framework/assets/asset_loader.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/io/files.hpp"
#include "framework/core/args.hpp"

#ifndef TAPMERGE_SOURCE_ASSETS
// A relative fallback, resolved against the working directory.
#define TAPMERGE_SOURCE_ASSETS "assets"
#endif

namespace fw {

std::string defaultAssetRoot() {
  // A variable set to nothing counts as unset.
  if (const char* env = std::getenv("TAPMERGE_ASSETS"); env && *env) return env;
  return TAPMERGE_SOURCE_ASSETS;
}

// Copies of a handle share one state, so releasing one makes all of them invalid and lowers the
// count once.
void AssetHandle::release() {
  if (!state_ || state_->released) return;
  state_->released = true;
  if (*state_->loaderAlive) state_->loader->onRelease(state_->path);
}

AssetLoader::AssetLoader(std::string root) : root_(root.empty() ? defaultAssetRoot() : std::move(root)) {}

// The argument must be held as exactly std::string; one stored as const char* does not match, and
// the default root is used.
AssetLoader::AssetLoader(const Args& args) : AssetLoader(args.getOr<std::string>(0, {})) {}

AssetLoader::~AssetLoader() { *alive_ = false; }

void AssetLoader::registerTemplate(const std::string& path, TemplateBuilder build) {
  templates_[path] = std::move(build);
}

bool AssetLoader::hasTemplate(const std::string& path) const { return templates_.count(path) != 0; }

// The match must start at a slash or cover the whole path: "Box.prefab" finds "UI/Box.prefab" but
// not "UI/BigBox.prefab". Among several, the first in the map's sorted order wins.
std::optional<std::string> AssetLoader::findTemplateByName(const std::string& name) const {
  for (auto& [path, b] : templates_) {
    if (path == name) return path;
    if (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
        path[path.size() - name.size() - 1] == '/')
      return path;
  }
  return std::nullopt;
}

AssetHandle AssetLoader::load(const std::string& path) {
  // Throws before the count is touched, so a failed load needs no release.
  if (!hasTemplate(path) && !filePath(path)) throw AssetError("asset not found: " + path);
  AssetHandle h;
  h.path_ = path;
  h.state_ = std::make_shared<AssetHandle::State>();
  h.state_->path = path;
  h.state_->loader = this;
  h.state_->loaderAlive = alive_;
  ++loaded_[path];
  return h;
}

eng::Task<AssetHandle> AssetLoader::loadAsync(const std::string& path) {
  // Held by the coroutine itself, because the loader may be destroyed during the wait and its
  // members could not be read then.
  auto alive = alive_;
  co_await eng::nextFrame();
  if (!*alive) throw AssetError("asset loader gone");
  co_return load(path);
}

eng::GameObject* AssetLoader::instantiate(const AssetHandle& handle, eng::Transform* parent) {
  if (!handle.valid()) throw AssetError("instantiate from a released handle: " + handle.path());
  return instantiate(handle.path(), parent);
}

// Needs no earlier load and leaves the load count alone.
eng::GameObject* AssetLoader::instantiate(const std::string& path, eng::Transform* parent) {
  auto it = templates_.find(path);
  if (it == templates_.end()) throw AssetError("no object template: " + path);
  return it->second(eng::Engine::get(), parent);
}

int AssetLoader::loadedCount(const std::string& path) const {
  auto it = loaded_.find(path);
  return it == loaded_.end() ? 0 : it->second;
}

void AssetLoader::onRelease(const std::string& path) {
  auto it = loaded_.find(path);
  // Entries go at zero, so the map lists only paths still loaded.
  if (it != loaded_.end() && --it->second <= 0) loaded_.erase(it);
}

namespace {
// Where an asset's file would be; none for a name that climbs out of the assets folder.
std::optional<std::filesystem::path> placeOf(const std::string& root, const std::string& path) {
  std::string rel = path;
  if (rel.rfind("Assets/", 0) == 0) rel = rel.substr(7);
  std::filesystem::path p(rel);
  // Joining an absolute path would discard the root. The test follows the prefix's removal because
  // "Assets//x" becomes "/x".
  if (p.is_absolute()) return std::nullopt;
  for (auto& part : p)
    if (part == "..") return std::nullopt;  // asset names never climb out of the assets folder
  return std::filesystem::path(root) / p;
}
}  // namespace

std::optional<std::string> AssetLoader::filePath(const std::string& path) const {
  auto full = placeOf(root_, path);
  if (!full) return std::nullopt;
  // With an error code, a failed check returns false instead of throwing.
  std::error_code ec;
  if (std::filesystem::is_regular_file(*full, ec)) return full->string();
  // Something else in the file's place is refused as missing, and said once.
  if (auto why = eng::io::whyNotAFile(*full)) reportUnreadable(path, *full, *why);
  return std::nullopt;
}

void AssetLoader::reportUnreadable(const std::string& path, const std::filesystem::path& file, const std::string& why) const {
  // insert reports true only for a new entry, which limits the log to one line per full file path,
  // whichever reader met it.
  if (reportedUnreadable_.insert(file.string()).second) eng::Log::error("asset {} cannot be read: {}", path, why);
}

std::optional<std::string> AssetLoader::readText(const std::string& path) const {
  auto bytes = readBytes(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> AssetLoader::readBytes(const std::string& path) const {
  auto full = placeOf(root_, path);
  if (!full) return std::nullopt;
  eng::io::FileRead read = eng::io::readWholeFile(*full);
  // A missing file is an ordinary empty result and is not logged; other failures are.
  if (read.status == eng::io::FileRead::Status::NotFound) return std::nullopt;
  if (!read.ok()) {
    reportUnreadable(path, *full, read.error);
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end());
}

}  // namespace fw
