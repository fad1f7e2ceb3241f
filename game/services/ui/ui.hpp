/*
 * Declares the interface through which game code opens and controls UI panels, with thin templates
 * that turn a panel class into its name and a new behaviour object. Each template forwards to the
 * virtual overload taking a name, so an implementation supplies only the virtual ones. An open
 * returns a page id, which the id overloads take to reach that one panel, while the name overloads
 * look panels up by their template name. Queue and stack calls take a behaviour factory in place
 * of a ready object, because their opens happen later or more than once.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/async/task.hpp"
#include "engine/core/math.hpp"
#include "framework/core/args.hpp"
#include "framework/core/behaviour.hpp"
#include "framework/ui/panel_entity.hpp"
#include "game/services/core/service.hpp"

namespace eng {
class GameObject;
}

namespace game {

// Thrown when an open cannot give a panel, so a returned page id means the open succeeded.
class UIOpenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Message names the UI manager sends to panels.
struct UIExtraEventConst {
  // Sent to a panel just before the kit shows it; HideUI is likewise sent before the kit hides it.
  static constexpr const char* ShowUI = "OnShowUIMessage";
  static constexpr const char* HideUI = "OnHideUIMessage";
};

// A panel class names itself: `static constexpr const char* kClassName = "UIHome";`.
template <class T>
std::string panelName() {
  return T::kClassName;
}

using BehaviourFactory = std::function<std::unique_ptr<fw::Behaviour>()>;

// An open request of the queue or the stack.
struct OpenParam {
  std::string UIName;
  bool UseMask = true;
  bool CloseByMask = false;
  std::optional<eng::Color> MaskColor;
  // A factory, since a behaviour object is handed over at each open and a stack request is opened
  // again when the panel above it is popped. May be empty; the panel is then opened with a null
  // behaviour.
  BehaviourFactory Behaviour;
  fw::Args Params;
  // Stays 0 until an open returns the page id; the stack then uses it to hide or close the panel.
  int InstanceId = 0;
};

// The UI manager: opens, shows, hides, messages and closes panels by class, and keeps the panels
// it opened by the instance id of their page.
class IUI {
 public:
  virtual ~IUI() = default;

  virtual eng::GameObject* UICamera() = 0;

  // Opens without the dark mask unless a mask colour is given. Throws UIOpenError when the kit
  // returns no panel.
  virtual int OpenUI(const std::string& name, std::unique_ptr<fw::Behaviour> behaviour, const fw::Args& args,
                     std::optional<eng::Color> maskColor = std::nullopt, bool closeByMask = false) = 0;
  // Gives the page id once the kit has finished loading. The args are taken by value so that the
  // coroutine has its own copy across the wait.
  virtual eng::Task<int> OpenUIAsync(const std::string& name, std::unique_ptr<fw::Behaviour> behaviour,
                                     fw::Args args, std::optional<eng::Color> maskColor = std::nullopt,
                                     bool closeByMask = false) = 0;

  // With show set, the panel must also be active; otherwise being recorded is enough, even if it
  // is hidden.
  virtual bool IsExistUI(const std::string& name, bool show) = 0;
  virtual bool IsExistUI() = 0;
  virtual bool IsExistUI(int sortingLayerId, bool show) = 0;
  // True while an asynchronous open of this panel is under way, before it has a page id.
  virtual bool IsExistWaitUI(const std::string& name) = 0;
  virtual bool IsExistWaitUI() = 0;

  virtual void SendMessage(int pageId, const std::string& message, const fw::Args& args) = 0;
  virtual void SendMessage(const std::string& name, const std::string& message, const fw::Args& args) = 0;

  virtual void EnqueueUI(const std::string& name, BehaviourFactory behaviour, std::optional<eng::Color> maskColor,
                         bool closeByMask, const fw::Args& args) = 0;
  // Opens the oldest waiting request; does nothing on an empty queue.
  virtual void DequeueUI() = 0;
  virtual eng::Task<void> DequeueUIAsync() = 0;
  virtual bool WaitInQueue() = 0;
  virtual bool WaitInQueue(const std::string& name) = 0;

  // Hides the current top panel, then opens the new one above it.
  virtual void PushUI(const std::string& name, BehaviourFactory behaviour, std::optional<eng::Color> maskColor,
                      bool closeByMask, const fw::Args& args) = 0;
  virtual eng::Task<void> PushUIAsync(const std::string& name, BehaviourFactory behaviour,
                                      std::optional<eng::Color> maskColor, bool closeByMask, fw::Args args) = 0;
  // Closes the top panel and opens the request below it again.
  virtual void PopUI() = 0;
  virtual eng::Task<void> PopUIAsync() = 0;
  virtual bool WaitInStack() = 0;
  virtual bool WaitInStack(const std::string& name) = 0;

  virtual fw::PanelEntity* GetUI(int pageId) = 0;
  virtual fw::PanelEntity* GetUI(const std::string& name) = 0;
  virtual void ShowUI(int pageId, const fw::Args& args) = 0;
  virtual void ShowUI(const std::string& name, const fw::Args& args) = 0;
  virtual void HideUI(int pageId, const fw::Args& args) = 0;
  virtual void HideUI(const std::string& name, const fw::Args& args) = 0;
  virtual void CloseUI(int pageId, const fw::Args& args) = 0;
  virtual void CloseUI(const std::string& name, const fw::Args& args) = 0;

  // ---- by class
  template <class T>
  int OpenUI(const fw::Args& args = {}) {
    // T must be default-constructible and derive from fw::Behaviour. No mask colour is passed, so
    // this form opens without a mask.
    return OpenUI(panelName<T>(), std::make_unique<T>(), args);
  }
  template <class T>
  int OpenUI(const fw::Args& args, bool closeByMask) {
    // Passing closeByMask, even as false, selects this form and gives the panel a black mask.
    return OpenUI(panelName<T>(), std::make_unique<T>(), args, eng::Color::black(), closeByMask);
  }
  template <class T>
  eng::Task<int> OpenUIAsync(fw::Args args = {}) {
    return OpenUIAsync(panelName<T>(), std::make_unique<T>(), std::move(args));
  }
  template <class T>
  void SendMessage(const std::string& message, const fw::Args& args) {
    SendMessage(panelName<T>(), message, args);
  }
  template <class T>
  fw::PanelEntity* GetUI() {
    return GetUI(panelName<T>());
  }
  template <class T>
  void ShowUI(const fw::Args& args = {}) {
    ShowUI(panelName<T>(), args);
  }
  template <class T>
  void HideUI(const fw::Args& args = {}) {
    HideUI(panelName<T>(), args);
  }
  template <class T>
  void CloseUI(const fw::Args& args = {}) {
    CloseUI(panelName<T>(), args);
  }
};

// Adds nothing to IServiceInternal; it is a separate type for UIProvider to pair with IUI.
class IUIInternal : public IServiceInternal {};

}  // namespace game
