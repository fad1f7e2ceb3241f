/*
 * Implements the panel interface on top of the UI kit, and declares the provider that registers it
 * as a service. Its state is a record of open panels, a set of waiting names, and a queue and a
 * stack of open requests. The kit pointer is set by Start and cleared by Quit, which bounds the
 * time in which opens work. Panels themselves belong to the kit; the record only points at them.
 */
#pragma once
#include <deque>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "framework/ui/ui_kit.hpp"
#include "game/services/ui/ui.hpp"

namespace fw {
class UIKit;
}

namespace game {

// Use it through IUI: the overrides here hide the base class's templates of the same names, and
// they repeat none of its default arguments.
class UIManager final : public IUI, public IUIInternal {
 public:
  UIManager() = default;
  ~UIManager() override;

  eng::Task<fw::MaybeError> Start() override;
  void Quit() override;

  eng::GameObject* UICamera() override;
  int OpenUI(const std::string& name, std::unique_ptr<fw::Behaviour> behaviour, const fw::Args& args,
             std::optional<eng::Color> maskColor, bool closeByMask) override;
  eng::Task<int> OpenUIAsync(const std::string& name, std::unique_ptr<fw::Behaviour> behaviour, fw::Args args,
                             std::optional<eng::Color> maskColor, bool closeByMask) override;

  bool IsExistUI(const std::string& name, bool show) override;
  // Counts hidden panels too, since hiding does not remove a record.
  bool IsExistUI() override { return !record_.empty(); }
  bool IsExistUI(int sortingLayerId, bool show) override;
  bool IsExistWaitUI(const std::string& name) override;
  bool IsExistWaitUI() override { return !waiting_.empty(); }

  void SendMessage(int pageId, const std::string& message, const fw::Args& args) override;
  void SendMessage(const std::string& name, const std::string& message, const fw::Args& args) override;

  void EnqueueUI(const std::string& name, BehaviourFactory behaviour, std::optional<eng::Color> maskColor,
                 bool closeByMask, const fw::Args& args) override;
  void DequeueUI() override;
  eng::Task<void> DequeueUIAsync() override;
  bool WaitInQueue() override { return !queue_.empty(); }
  bool WaitInQueue(const std::string& name) override;

  void PushUI(const std::string& name, BehaviourFactory behaviour, std::optional<eng::Color> maskColor,
              bool closeByMask, const fw::Args& args) override;
  eng::Task<void> PushUIAsync(const std::string& name, BehaviourFactory behaviour, std::optional<eng::Color> maskColor,
                              bool closeByMask, fw::Args args) override;
  void PopUI() override;
  eng::Task<void> PopUIAsync() override;
  bool WaitInStack() override { return !stack_.empty(); }
  bool WaitInStack(const std::string& name) override;

  fw::PanelEntity* GetUI(int pageId) override;
  fw::PanelEntity* GetUI(const std::string& name) override;
  void ShowUI(int pageId, const fw::Args& args) override;
  void ShowUI(const std::string& name, const fw::Args& args) override;
  void HideUI(int pageId, const fw::Args& args) override;
  void HideUI(const std::string& name, const fw::Args& args) override;
  void CloseUI(int pageId, const fw::Args& args) override;
  void CloseUI(const std::string& name, const fw::Args& args) override;

  // Counts recorded panels, shown or hidden, but not opens still under way.
  std::size_t recordSize() const { return record_.size(); }

 private:
  static std::string assetName(const std::string& name);
  std::vector<int> idsOf(const std::string& name) const;
  // Called after a successful open; the entity must not be null.
  void remember(fw::PanelEntity* entity);
  fw::OpenParams kitParams(const std::string& name, std::unique_ptr<fw::Behaviour> behaviour,
                           std::optional<eng::Color> maskColor, bool closeByMask) const;
  fw::UIKit& kit();
  // Builds a request and also adds its name to waiting_, so it is not a plain conversion.
  OpenParam request(const std::string& name, BehaviourFactory behaviour, std::optional<eng::Color> maskColor,
                    bool closeByMask, const fw::Args& args);
  // Returns the page id without storing it; the caller writes it to InstanceId.
  int openRequest(OpenParam& p);
  // Stores the page id in the stack entry itself, unlike openRequest.
  eng::Task<int> openRequestAsync(std::size_t stackIndex);

  // Not owned. Null before Start and after Quit.
  fw::UIKit* kit_ = nullptr;
  // The kit's id for the closed listener; 0 means that none is registered.
  std::uint64_t closedListener_ = 0;
  eng::Handle<eng::GameObject> eventSystem_;
  // Entity pointers are not owned, so an entry must be removed no later than its panel's
  // destruction. Each id occurs once, and name look-ups that want a single panel take the
  // earliest.
  std::vector<std::pair<int, fw::PanelEntity*>> record_;  // in the order panels were recorded
  // A multiset, as the same panel may be waiting more than once and each open removes just its own
  // entry.
  std::multiset<std::string> waiting_;
  // New requests join at the back and are opened from the front.
  std::deque<OpenParam> queue_;
  // The back is the top panel. Requests below it are kept so that they can be opened again.
  std::vector<OpenParam> stack_;
  // Shared, so that callbacks and suspended opens can still read it after the destructor has set
  // it to false.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Ties the public interface, the internal one and the implementing class together for the service
// framework.
class UIProvider final : public ServiceProvider<IUI, IUIInternal, UIManager> {
 public:
  std::string serviceName() const override { return "Korvex.UIManager"; }
};

}  // namespace game
