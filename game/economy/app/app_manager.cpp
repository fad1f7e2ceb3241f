#include "game/economy/app/app_manager.hpp"

#include <memory>

#include "engine/core/engine.hpp"
#include "game/shell/events/event_records.hpp"
#include "game/shell/events/korvex_ex.hpp"

namespace game {

AppManager& AppManager::Ins() {
  auto& engine = eng::Engine::get();
  if (auto* s = engine.system<AppManager>()) return *s;
  return engine.addSystem(std::make_unique<AppManager>());
}

bool AppManager::GameRunning() {
  auto* engine = eng::Engine::current();
  return engine && engine->system<AppManager>() != nullptr;
}

void AppManager::Pause(const std::string& uiName) { Ins().pause(uiName); }
void AppManager::Resume(const std::string& uiName) { Ins().resume(uiName); }

void AppManager::pause(const std::string& uiName) {
  pauseSet_.insert(uiName);
  if (!pauseSet_.empty()) KorvexEx::Call(EventGameStausChange(EGameStatus::Pause));
}

void AppManager::resume(const std::string& uiName) {
  pauseSet_.erase(uiName);
  if (pauseSet_.empty()) KorvexEx::Call(EventGameStausChange(EGameStatus::ToResume));
}

}  // namespace game
