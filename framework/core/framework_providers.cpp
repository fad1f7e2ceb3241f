/*
 * Binds the asset loader, the localisation and the UI kit as singletons, then resolves each in its
 * provider's start so that it exists from then on. The loader is built earlier, during
 * registration, because its root and templates are given there; the other two receive it by
 * injection.
 */
#include "framework/core/framework_providers.hpp"

#include "framework/assets/asset_loader.hpp"
#include "framework/core/core.hpp"
#include "framework/i18n/localization.hpp"
#include "framework/ui/ui_kit.hpp"

namespace fw {
namespace {
eng::Task<MaybeError> ok() { return eng::Task<MaybeError>::fromResult(std::nullopt); }
}  // namespace

void AssetLoaderProvider::registerServices(Core& core) {
  core.container().bindSingleton<AssetLoader, AssetLoader>();
  // The first resolve builds the loader, so root_ counts only here; later calls get this same
  // instance.
  auto& loader = core.container().resolve<AssetLoader>(Args::of(root_));
  if (fill_) fill_(loader);
}

eng::Task<MaybeError> AssetLoaderProvider::start(Core& core) {
  core.container().resolve<AssetLoader>();
  return ok();
}

namespace {
struct LocalizationService : Localization {
  using Inject = fw::Inject<AssetLoader>;
  // The bus is not an injected service: it is taken from the main core when this is built.
  explicit LocalizationService(AssetLoader& a) : Localization(a, Core::main()->events()) {}
};
}  // namespace

void LocalizationProvider::registerServices(Core& core) {
  core.container().bindSingleton<Localization, LocalizationService>();
}

eng::Task<MaybeError> LocalizationProvider::start(Core& core) {
  core.container().resolve<Localization>().useRegion(region_);
  return ok();
}

namespace {
struct UIKitService : UIKit {
  using Inject = fw::Inject<AssetLoader>;
  explicit UIKitService(AssetLoader& a) : UIKit(a) {}
};
}  // namespace

void UIKitProvider::registerServices(Core& core) { core.container().bindSingleton<UIKit, UIKitService>(); }

eng::Task<MaybeError> UIKitProvider::start(Core& core) {
  core.container().resolve<UIKit>();
  return ok();
}

}  // namespace fw
