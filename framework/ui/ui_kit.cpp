/*
 * Builds panels from templates, keeps their entities and takes them out again. Both open calls run
 * through build, while closing and the destruction of a page from elsewhere both end in forget.
 * The page's instance id ties these together: panel code may remove an entity at almost any point,
 * so the id is looked up again instead of trusting an earlier pointer. The shared alive flag tells
 * callbacks and coroutines that outlast the kit that it is gone.
 */
#include "framework/ui/ui_kit.hpp"

#include <algorithm>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "framework/assets/asset_loader.hpp"

namespace fw {

UIKit::UIKit(AssetLoader& assets) : assets_(assets) {
  auto& engine = eng::Engine::get();
  auto* root = engine.createObject("UIRoot");
  engine.dontDestroyOnLoad(root);
  root_ = root;
  camera_ = engine.createObject("UICamera", &root->transform());
}

UIKit::~UIKit() {
  *alive_ = false;
  for (auto& e : entities_)
    if (auto* h = e->host.get()) h->onDestroyed = nullptr;
}

eng::Transform& UIKit::layerRoot(int sortingLayerId) {
  auto& rootT = root_->transform();
  std::string name = "Layer" + std::to_string(sortingLayerId);
  if (auto* t = rootT.find(name)) return *t;
  auto* layer = eng::Engine::get().createObject(name, &rootT);
  // Layers stay in ascending order among the root's children, so drawing order follows them.
  int index = 0;
  // The new layer goes right after the last lower one, compared as numbers so that 2 sorts before
  // 10. With UICamera, Layer0 and Layer20 as children, Layer10 gets index 2, just behind Layer0; a
  // layer lower than all others gets 0.
  for (std::size_t i = 0; i < rootT.childCount(); ++i) {
    auto& n = rootT.child(i)->gameObject().name();
    if (n.rfind("Layer", 0) == 0 && n != name && std::stoi(n.substr(5)) < sortingLayerId) index = static_cast<int>(i) + 1;
  }
  layer->transform().setSiblingIndex(index);
  return layer->transform();
}

PanelEntity* UIKit::build(OpenParams& params, const Args& args) {
  if (!root_) return nullptr;
  auto path = assets_.findTemplateByName(params.assetName);
  if (!path) {
    eng::Log::error("[UIKit] no template for {}", params.assetName);
    return nullptr;
  }
  eng::GameObject* page = nullptr;
  try {
    page = assets_.instantiate(*path, &root_->transform());
  } catch (const std::exception& e) {
    eng::Log::error("[UIKit] building {} failed: {}", params.assetName, e.what());
    return nullptr;
  }
  if (!page) return nullptr;

  auto made = std::make_unique<PanelEntity>();
  made->assetName = params.assetName;
  made->page = page;
  made->pageInstanceId = page->instanceId();
  made->useMask = params.useMask;
  made->maskColor = params.maskColor;
  made->closeByMask = params.closeByMask;
  if (auto* settings = page->getComponent<PanelSettings>()) made->sortingLayerId = settings->sortingLayerId;
  // The layer is read from the built page itself, so the page starts under the root and moves
  // here. As last sibling it comes after the panels already on that layer.
  page->transform().setParent(&layerRoot(made->sortingLayerId), false);
  page->transform().setAsLastSibling();

  if (params.useMask) {
    auto* mask = eng::Engine::get().createObject("Mask", &page->transform());
    mask->transform().setAsFirstSibling();
    mask->addComponent<PanelMask>(params.maskColor, params.closeByMask);
  }

  auto* host = page->getComponent<BehaviourHost>();
  if (!host) host = page->addComponent<BehaviourHost>();
  made->host = host;
  int id = made->pageInstanceId;
  std::weak_ptr<bool> alive = alive_;
  // Handles a page destroyed by something other than close: the entity is dropped and listeners
  // are told, but the page is not destroyed a second time. The id is captured rather than the
  // entity, which may be gone by then.
  host->onDestroyed = [this, alive, id] {
    if (auto a = alive.lock(); a && *a) forget(id, false, nullptr);
  };
  PanelEntity* raw = made.get();
  // The entity is listed before the hook and the behaviour run, so a panel that closes itself
  // while waking is found by forget. That frees the entity, so raw must not be used after attach.
  entities_.push_back(std::move(made));
  if (onPageCreated) onPageCreated(*raw);
  host->attach(std::move(params.behaviour));
  // A panel may close itself while it wakes; only a panel still open gets its arguments.
  if (!entity(id)) return nullptr;
  host->enqueueMessage(kOpenMessage, args);
  return entity(id);
}

PanelEntity* UIKit::open(OpenParams params, const Args& args) { return build(params, args); }

eng::Task<PanelEntity*> UIKit::openAsync(OpenParams params, Args args) {
  // This copy keeps the flag readable after the wait even if the kit was destroyed meanwhile; no
  // member may be touched before it is checked.
  auto alive = alive_;
  co_await eng::nextFrame();
  if (!*alive) co_return nullptr;
  co_return build(params, args);
}

void UIKit::show(PanelEntity& entity) {
  if (auto* p = entity.page.get()) p->setActive(true);
}

void UIKit::hide(PanelEntity& entity) {
  if (auto* p = entity.page.get()) p->setActive(false);
}

void UIKit::close(PanelEntity& entity, const Args& args) { forget(entity.pageInstanceId, true, &args); }

void UIKit::closeByAsset(const std::string& assetName, const Args& args) {
  // The ids are collected first because forget erases from entities_, which would break a loop
  // running over it.
  std::vector<int> ids;
  for (auto& e : entities_)
    if (e->assetName == assetName) ids.push_back(e->pageInstanceId);
  for (int id : ids) forget(id, true, &args);
}

void UIKit::forget(int pageInstanceId, bool destroyPage, const Args* closeArgs) {
  auto it = std::find_if(entities_.begin(), entities_.end(),
                         [pageInstanceId](auto& e) { return e->pageInstanceId == pageInstanceId; });
  if (it == entities_.end()) return;
  // Taken off the list before any outside code runs, so a nested close of the same id finds
  // nothing and returns, while the entity itself lives until this function ends.
  std::unique_ptr<PanelEntity> entity = std::move(*it);
  entities_.erase(it);
  if (destroyPage) {
    if (auto* host = entity->host.get()) {
      // Cleared so that destroying the page below does not call back into forget.
      host->onDestroyed = nullptr;
      if (closeArgs) host->enqueueMessage("OnCloseUIMessage", *closeArgs);
    }
    if (auto* page = entity->page.get()) {
      page->setActive(false);
      eng::Engine::get().destroy(page);
    }
  }
  // A copy is walked because a listener may add or remove listeners. One removed during the round
  // is still called in it.
  auto listeners = listeners_;
  for (auto& [lid, l] : listeners) l(pageInstanceId);
}

PanelEntity* UIKit::entity(int pageInstanceId) const {
  for (auto& e : entities_)
    if (e->pageInstanceId == pageInstanceId) return e.get();
  return nullptr;
}

std::vector<PanelEntity*> UIKit::entities() const {
  std::vector<PanelEntity*> out;
  for (auto& e : entities_) out.push_back(e.get());
  return out;
}

std::uint64_t UIKit::addClosedListener(ClosedListener l) {
  auto id = nextListener_++;
  listeners_.emplace_back(id, std::move(l));
  return id;
}

void UIKit::removeClosedListener(std::uint64_t id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& p) { return p.first == id; }),
                   listeners_.end());
}

}  // namespace fw
