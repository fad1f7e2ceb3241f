#pragma once
#include <functional>
#include <string>

#include "framework/core/provider.hpp"

namespace fw {

class AssetLoader;

// The framework's own providers: the asset loader (the virtual file system), localisation and
// the UI kit. The asset loader starts first (order 60) so every service may load assets.
class AssetLoaderProvider final : public IProvider {
 public:
  // `fill` registers the application's object templates once the loader exists.
  explicit AssetLoaderProvider(std::string root = {}, std::function<void(AssetLoader&)> fill = {})
      : root_(std::move(root)), fill_(std::move(fill)) {}
  std::string serviceName() const override { return "Korvex.VFS"; }
  int startOrder() const override { return 60; }
  void registerServices(Core& core) override;
  eng::Task<MaybeError> start(Core& core) override;
  void quit() override {}

 private:
  std::string root_;
  std::function<void(AssetLoader&)> fill_;
};

class LocalizationProvider final : public IProvider {
 public:
  explicit LocalizationProvider(std::string region = "en") : region_(std::move(region)) {}
  std::string serviceName() const override { return "Korvex.I18N"; }
  void registerServices(Core& core) override;
  eng::Task<MaybeError> start(Core& core) override;
  void quit() override {}

 private:
  std::string region_;
};

class UIKitProvider final : public IProvider {
 public:
  std::string serviceName() const override { return "Korvex.UIKit"; }
  void registerServices(Core& core) override;
  eng::Task<MaybeError> start(Core& core) override;
  void quit() override {}
};

}  // namespace fw
