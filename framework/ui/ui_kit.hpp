#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "framework/core/args.hpp"
#include "framework/core/behaviour.hpp"
#include "framework/ui/panel_entity.hpp"

namespace fw {

class AssetLoader;

struct OpenParams {
  std::string assetName;  // the template's name, with the template suffix
  std::unique_ptr<Behaviour> behaviour;
  bool useMask = false;
  eng::Color maskColor = eng::Color::black();
  bool closeByMask = false;
};

// The UI kit: opens panels from object templates under its canvas root, keeps them as entities,
// and shows, hides and closes them. The open arguments reach the panel's message handler as
// "OnOpenUIMessage" right after the panel is attached, before any other message.
class UIKit {
 public:
  static constexpr const char* kOpenMessage = "OnOpenUIMessage";

  explicit UIKit(AssetLoader& assets);
  ~UIKit();
  UIKit(const UIKit&) = delete;
  UIKit& operator=(const UIKit&) = delete;

  // None when the template is missing or cannot be built.
  PanelEntity* open(OpenParams params, const Args& args);
  eng::Task<PanelEntity*> openAsync(OpenParams params, Args args);

  void show(PanelEntity& entity);
  void hide(PanelEntity& entity);
  void close(PanelEntity& entity, const Args& args);
  // Closes every open panel of that template name.
  void closeByAsset(const std::string& assetName, const Args& args);

  PanelEntity* entity(int pageInstanceId) const;
  std::vector<PanelEntity*> entities() const;

  eng::GameObject* root() const { return root_.get(); }
  eng::GameObject* uiCamera() const { return camera_.get(); }

  // Called whenever a panel leaves the kit, by close or because its page was destroyed.
  using ClosedListener = std::function<void(int pageInstanceId)>;
  std::uint64_t addClosedListener(ClosedListener l);
  void removeClosedListener(std::uint64_t id);

  // A hook to decorate every new page (the UI module adds its canvas pieces here).
  std::function<void(PanelEntity&)> onPageCreated;

 private:
  PanelEntity* build(OpenParams& params, const Args& args);
  void forget(int pageInstanceId, bool destroyPage, const Args* closeArgs);
  eng::Transform& layerRoot(int sortingLayerId);

  AssetLoader& assets_;
  eng::Handle<eng::GameObject> root_;
  eng::Handle<eng::GameObject> camera_;
  std::vector<std::unique_ptr<PanelEntity>> entities_;
  std::vector<std::pair<std::uint64_t, ClosedListener>> listeners_;
  std::uint64_t nextListener_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fw
