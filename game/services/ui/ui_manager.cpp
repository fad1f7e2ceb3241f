/*
 * Opens panels through the UI kit and records each one by page id, so that later show, hide,
 * message and close calls can find it. Start must run before an open, which otherwise throws;
 * look-ups before that simply find nothing. Panels leave the record either in CloseUI or through
 * the kit's closed listener, which covers panels closed by other paths. The queue and stack store
 * requests and feed them to the same open calls. A shared alive flag lets callbacks and suspended
 * opens notice that the manager has gone before they touch it.
 */
#include "game/services/ui/ui_manager.hpp"

#include <algorithm>
#include <functional>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/standalone_input_module.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/ui/ui_kit.hpp"

namespace game {

namespace {
// A page covers the screen unless its template gave it a rectangle. A page with a mask gets the
// mask drawn over the whole screen in its colour, under the page's own parts: it takes every
// press behind the panel, and a click on it closes a panel that closes by its mask.
void decoratePage(fw::PanelEntity& entity, std::function<void(int)> close) {
  eng::GameObject* page = entity.gameObject();
  if (!page) return;
  if (!page->getComponent<eng::ui::RectTransform>()) eng::ui::rectOf(*page).set(eng::ui::RectDef::stretch());
  eng::Transform* maskAt = page->transform().find("Mask");
  auto* mask = maskAt ? maskAt->gameObject().getComponent<fw::PanelMask>() : nullptr;
  // Without a "Mask" child that carries a PanelMask, the page needs nothing more than its
  // rectangle.
  if (!mask) return;
  eng::GameObject& m = maskAt->gameObject();
  eng::ui::rectOf(m).set(eng::ui::RectDef::stretch());
  m.addComponent<eng::ui::Image>()->setColor(mask->color);
  // The image stays without a button here, so a click on the mask closes nothing.
  if (!mask->closeByMask) return;
  auto* button = m.addComponent<eng::ui::Button>();
  // All three colours are the same, so the mask does not change its look when pressed.
  button->setColors({eng::Color::white(), eng::Color::white(), eng::Color::white()});
  // Keeps the id and not the entity, which may be gone by the time of the click; the id can be
  // looked up again.
  button->onClick().add([close = std::move(close), id = entity.pageInstanceId] { close(id); });
}
}  // namespace

// The flag must fall before anything else, so that callbacks and suspended opens holding it stop
// using this object.
UIManager::~UIManager() {
  *alive_ = false;
  Quit();
}

eng::Task<fw::MaybeError> UIManager::Start() {
  kit_ = &fw::Core::main()->container().resolve<fw::UIKit>();
  // The callbacks capture a weak pointer beside the raw this. A failed lock or a false flag means
  // the manager is gone, and they return before reading a member.
  std::weak_ptr<bool> alive = alive_;
  // The kit also destroys panels by other paths (a panel closing itself): forget those too.
  closedListener_ = kit_->addClosedListener([this, alive](int pageId) {
    if (auto a = alive.lock(); !a || !*a) return;
    // Finds nothing when CloseUI has already removed the record, so a close from either side is
    // handled once.
    record_.erase(std::remove_if(record_.begin(), record_.end(), [pageId](auto& p) { return p.first == pageId; }),
                  record_.end());
  });
  auto& engine = eng::Engine::get();
  // The kit's pages are drawn by a canvas on its root through the UI camera, which sees only the
  // UI layer and draws after the board's camera.
  if (eng::GameObject* root = kit_->root()) {
    root->setLayer(eng::ui::Canvas::kUiLayer);
    auto* canvas = root->addComponent<eng::ui::Canvas>();
    if (eng::GameObject* camObj = kit_->uiCamera()) {
      camObj->transform().setLocalPosition({0, 0, -10});
      auto* cam = camObj->addComponent<eng::Camera>();
      cam->setOrthographicSize(9.6f);
      // Clearing would wipe what the board's camera has already drawn.
      cam->setClearFlags(eng::CameraClear::Nothing);
      // A mask with one bit set, the UI layer's; this is why the root was moved to that layer
      // above.
      cam->setCullingMask(1u << eng::ui::Canvas::kUiLayer);
      cam->setDepth(100);
      canvas->setCamera(cam);
    }
  }
  kit_->onPageCreated = [this, alive](fw::PanelEntity& entity) {
    decoratePage(entity, [this, alive](int pageId) {
      // kit_ is tested as well, because Quit clears it while the manager itself is still alive.
      if (auto a = alive.lock(); !a || !*a || !kit_) return;
      // Closes through the kit directly; the closed listener above then drops the record. A page
      // that is already gone gives no entity and is skipped.
      if (auto* e = kit_->entity(pageId)) kit_->close(*e, {});
    });
  };
  auto* es = engine.createObject("EventSystem");
  // Kept across scene loads, since the event system is created once here and serves the pages of
  // later scenes too.
  engine.dontDestroyOnLoad(es);
  es->addComponent<eng::ui::EventSystem>();
  es->addComponent<eng::ui::StandaloneInputModule>();
  eventSystem_ = es;
  return startedOk();
}

// Unhooks both callbacks while kit_ is still set, then clears it. A second call, such as the
// destructor's after an explicit Quit, finds no kit and does nothing.
void UIManager::Quit() {
  if (kit_) kit_->onPageCreated = nullptr;
  if (kit_ && closedListener_) kit_->removeClosedListener(closedListener_);
  closedListener_ = 0;
  kit_ = nullptr;
}

// For opens, which cannot go on without a kit. The other calls test kit_ themselves and do nothing
// when it is null.
fw::UIKit& UIManager::kit() {
  if (!kit_) throw UIOpenError("the UI manager has not started");
  return *kit_;
}

// Expects the bare panel name; a name that already has the suffix would get it twice and match no
// record.
std::string UIManager::assetName(const std::string& name) { return name + fw::AssetLoader::kTemplateSuffix; }

eng::GameObject* UIManager::UICamera() { return kit_ ? kit_->uiCamera() : nullptr; }

fw::OpenParams UIManager::kitParams(const std::string& name, std::unique_ptr<fw::Behaviour> behaviour,
                                    std::optional<eng::Color> maskColor, bool closeByMask) const {
  fw::OpenParams p;
  p.assetName = assetName(name);
  p.behaviour = std::move(behaviour);
  // The presence of a colour is what turns the mask on; the black fallback below only fills the
  // field when there is none.
  p.useMask = maskColor.has_value();
  p.maskColor = maskColor.value_or(eng::Color::black());
  p.closeByMask = closeByMask;
  return p;
}

// Keeps each id in the record once. A known id keeps its place and gets the new pointer, so the
// order that name look-ups rely on does not change.
void UIManager::remember(fw::PanelEntity* entity) {
  for (auto& [id, e] : record_)
    if (id == entity->pageInstanceId) {
      e = entity;
      return;
    }
  record_.emplace_back(entity->pageInstanceId, entity);
}

int UIManager::OpenUI(const std::string& name, std::unique_ptr<fw::Behaviour> behaviour, const fw::Args& args,
                      std::optional<eng::Color> maskColor, bool closeByMask) {
  fw::PanelEntity* entity = kit().open(kitParams(name, std::move(behaviour), maskColor, closeByMask), args);
  if (!entity) throw UIOpenError("the UI kit opened no panel for " + assetName(name));
  remember(entity);
  return entity->pageInstanceId;
}

eng::Task<int> UIManager::OpenUIAsync(const std::string& name, std::unique_ptr<fw::Behaviour> behaviour,
                                      fw::Args args, std::optional<eng::Color> maskColor, bool closeByMask) {
  const std::string asset = assetName(name);
  // A multiset iterator stays valid while other names come and go. Erasing by it removes just this
  // open's entry, so with two opens of one panel under way the name still waits until the second
  // ends.
  auto waitIt = waiting_.insert(asset);
  // A copy of the shared pointer in the coroutine's own frame, readable even after the manager has
  // been destroyed.
  auto alive = alive_;
  fw::PanelEntity* entity = nullptr;
  try {
    entity = co_await kit().openAsync(kitParams(name, std::move(behaviour), maskColor, closeByMask), std::move(args));
  } catch (...) {
    // A failed open must not leave its name waiting for ever.
    if (*alive) waiting_.erase(waitIt);
    throw;
  }
  // Must come before any use of waiting_ or record_, as both are gone with the manager.
  if (!*alive) throw UIOpenError("the UI manager went away during the open of " + asset);
  // Erased before the null check, so an open that gives no panel does not stay waiting either.
  waiting_.erase(waitIt);
  if (!entity) throw UIOpenError("the UI kit opened no panel for " + asset);
  remember(entity);
  co_return entity->pageInstanceId;
}

// Returns a copy of the ids, oldest record first. Callers loop over it while closing or messaging
// panels, which may change record_ and would break a loop over the record itself.
std::vector<int> UIManager::idsOf(const std::string& name) const {
  const std::string asset = assetName(name);
  std::vector<int> ids;
  for (auto& [id, e] : record_)
    if (e->assetName == asset) ids.push_back(id);
  return ids;
}

bool UIManager::IsExistUI(const std::string& name, bool show) {
  auto ids = idsOf(name);
  if (ids.empty()) return false;
  if (!show) return true;
  // Looks at the oldest panel of that name, the same one GetUI by name returns.
  auto* e = GetUI(ids.front());
  auto* go = e ? e->gameObject() : nullptr;
  return go && go->activeSelf();
}

bool UIManager::IsExistUI(int sortingLayerId, bool show) {
  for (auto& [id, e] : record_) {
    if (e->sortingLayerId != sortingLayerId) continue;
    if (!show) return true;
    auto* go = e->gameObject();
    // The first recorded panel on the layer decides the answer.
    return go && go->activeSelf();
  }
  return false;
}

bool UIManager::IsExistWaitUI(const std::string& name) { return waiting_.count(assetName(name)) != 0; }

void UIManager::SendMessage(int pageId, const std::string& message, const fw::Args& args) {
  auto* e = GetUI(pageId);
  if (!e) return;
  // A message to an unknown page, or to a panel without a host, is dropped silently.
  if (auto* host = e->host.get()) host->enqueueMessage(message, args);
}

void UIManager::SendMessage(const std::string& name, const std::string& message, const fw::Args& args) {
  for (int id : idsOf(name)) SendMessage(id, message, args);
}

// ---------------------------------------------------------------- queue and stack

void UIManager::EnqueueUI(const std::string& name, BehaviourFactory behaviour, std::optional<eng::Color> maskColor,
                          bool closeByMask, const fw::Args& args) {
  queue_.push_back(request(name, std::move(behaviour), maskColor, closeByMask, args));
}

void UIManager::DequeueUI() {
  if (queue_.empty()) return;
  OpenParam p = std::move(queue_.front());
  // Removed before the open, so WaitInQueue no longer counts it and code run by the open may
  // dequeue the next request.
  queue_.pop_front();
  p.InstanceId = openRequest(p);
}

eng::Task<void> UIManager::DequeueUIAsync() {
  if (queue_.empty()) co_return;
  // Moved into the coroutine's frame, so the request outlives its place in the queue during the
  // wait.
  OpenParam p = std::move(queue_.front());
  queue_.pop_front();
  p.InstanceId = co_await OpenUIAsync(p.UIName, p.Behaviour ? p.Behaviour() : nullptr, p.Params, p.MaskColor,
                                      p.CloseByMask);
}

bool UIManager::WaitInQueue(const std::string& name) {
  return std::any_of(queue_.begin(), queue_.end(), [&](const OpenParam& p) { return p.UIName == name; });
}

OpenParam UIManager::request(const std::string& name, BehaviourFactory behaviour, std::optional<eng::Color> maskColor,
                             bool closeByMask, const fw::Args& args) {
  OpenParam p;
  p.UIName = name;
  p.UseMask = true;
  // A missing colour becomes black, so queued and stacked panels have a mask by default, unlike
  // those opened by OpenUI.
  p.MaskColor = maskColor.value_or(eng::Color::black());
  p.CloseByMask = closeByMask;
  p.Behaviour = std::move(behaviour);
  p.Params = args;
  waiting_.insert(name);  // the raw name: only the name-less test sees it
  return p;
}

int UIManager::openRequest(OpenParam& p) {
  // Calls the factory anew each time, so opening the same request twice never reuses a behaviour
  // object.
  return OpenUI(p.UIName, p.Behaviour ? p.Behaviour() : nullptr, p.Params, p.MaskColor, p.CloseByMask);
}

// Takes an index and not a reference: a push during the wait may move the vector's elements. The
// index is checked again afterwards, because a pop may have shortened the stack.
eng::Task<int> UIManager::openRequestAsync(std::size_t stackIndex) {
  auto& p = stack_[stackIndex];
  int id = co_await OpenUIAsync(p.UIName, p.Behaviour ? p.Behaviour() : nullptr, p.Params, p.MaskColor, p.CloseByMask);
  if (stackIndex < stack_.size()) stack_[stackIndex].InstanceId = id;
  co_return id;
}

void UIManager::PushUI(const std::string& name, BehaviourFactory behaviour, std::optional<eng::Color> maskColor,
                       bool closeByMask, const fw::Args& args) {
  // Must run before the push, while back() is still the panel to be covered.
  if (!stack_.empty()) HideUI(stack_.back().InstanceId, {});
  stack_.push_back(request(name, std::move(behaviour), maskColor, closeByMask, args));
  stack_.back().InstanceId = openRequest(stack_.back());
}

eng::Task<void> UIManager::PushUIAsync(const std::string& name, BehaviourFactory behaviour,
                                       std::optional<eng::Color> maskColor, bool closeByMask, fw::Args args) {
  if (!stack_.empty()) HideUI(stack_.back().InstanceId, {});
  stack_.push_back(request(name, std::move(behaviour), maskColor, closeByMask, args));
  co_await openRequestAsync(stack_.size() - 1);
}

// With A below B, B is closed and A is opened again from its stored factory and args, not just
// shown. The new page id replaces A's old one, so the next hide or close reaches the right page.
void UIManager::PopUI() {
  if (stack_.empty()) return;
  CloseUI(stack_.back().InstanceId, {});
  stack_.pop_back();
  if (!stack_.empty()) stack_.back().InstanceId = openRequest(stack_.back());
}

eng::Task<void> UIManager::PopUIAsync() {
  if (stack_.empty()) co_return;
  CloseUI(stack_.back().InstanceId, {});
  // The stack is shortened before the wait, so other code sees the new top while it is still
  // loading.
  stack_.pop_back();
  if (!stack_.empty()) co_await openRequestAsync(stack_.size() - 1);
}

bool UIManager::WaitInStack(const std::string& name) {
  return std::any_of(stack_.begin(), stack_.end(), [&](const OpenParam& p) { return p.UIName == name; });
}

// ---------------------------------------------------------------- look-ups, show, hide, close

fw::PanelEntity* UIManager::GetUI(int pageId) {
  for (auto& [id, e] : record_)
    if (id == pageId) return e;
  return nullptr;
}

fw::PanelEntity* UIManager::GetUI(const std::string& name) {
  auto ids = idsOf(name);
  return ids.empty() ? nullptr : GetUI(ids.front());
}

void UIManager::ShowUI(int pageId, const fw::Args& args) {
  auto* e = GetUI(pageId);
  if (!e) return;
  // The message goes out before the kit shows the panel, so it is queued at the host first.
  SendMessage(pageId, UIExtraEventConst::ShowUI, args);
  if (kit_) kit_->show(*e);
}

void UIManager::ShowUI(const std::string& name, const fw::Args& args) {
  for (int id : idsOf(name)) ShowUI(id, args);
}

void UIManager::HideUI(int pageId, const fw::Args& args) {
  auto* e = GetUI(pageId);
  if (!e) return;
  // Sent before the hide, as in ShowUI.
  SendMessage(pageId, UIExtraEventConst::HideUI, args);
  if (kit_) kit_->hide(*e);
}

void UIManager::HideUI(const std::string& name, const fw::Args& args) {
  for (int id : idsOf(name)) HideUI(id, args);
}

void UIManager::CloseUI(int pageId, const fw::Args& args) {
  auto* e = GetUI(pageId);
  if (!e) return;
  // Dropped from the record first, so look-ups made during the close no longer find the panel and
  // the closed listener has nothing left to remove. The pointer e stays usable, since the record
  // does not own the entity.
  record_.erase(std::remove_if(record_.begin(), record_.end(), [pageId](auto& p) { return p.first == pageId; }),
                record_.end());
  if (kit_) kit_->close(*e, args);
}

void UIManager::CloseUI(const std::string& name, const fw::Args& args) {
  for (int id : idsOf(name))
    record_.erase(std::remove_if(record_.begin(), record_.end(), [id](auto& p) { return p.first == id; }),
                  record_.end());
  // One kit call closes the panels of this template, after their records have been removed above.
  if (kit_) kit_->closeByAsset(assetName(name), args);
}

}  // namespace game
