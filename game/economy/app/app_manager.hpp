#pragma once
#include <set>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/system.hpp"

namespace eng {
class Engine;
}

namespace game {

// The application coordinator. This holds its pause set: the names of the screens that cover the
// board. The board pauses while the set is not empty and resumes when it empties. There is one
// instance per engine, made the first time any code reaches it, so that every test's engine
// starts with an empty set.
class AppManager final : public eng::EngineSystem {
 public:
  AppManager() = default;

  // The instance of the current engine, made on first use.
  static AppManager& Ins();
  // True once the instance exists (it is never taken away while its engine runs).
  static bool GameRunning();

  // Adds the name, then raises "EventGameStausChange" Pause whenever the set is not empty (also
  // when the name was already there).
  static void Pause(const std::string& uiName);
  // Removes the name, then raises "EventGameStausChange" ToResume whenever the set is empty (also
  // when the name was not there).
  static void Resume(const std::string& uiName);
  template <class T>
  static void Pause() {
    Pause(simpleName<T>());
  }
  template <class T>
  static void Resume() {
    Resume(simpleName<T>());
  }
  // By an object's class; names (texts) take the forms above.
  template <class T>
  requires(!std::is_convertible_v<const T&, std::string>) static void Pause(const T&) {
    Pause<T>();
  }
  template <class T>
  requires(!std::is_convertible_v<const T&, std::string>) static void Resume(const T&) {
    Resume<T>();
  }

  const std::set<std::string>& PauseSet() const { return pauseSet_; }
  void Init() {}

 private:
  // A panel class names itself; other types fall back on their type name.
  template <class T>
  static std::string simpleName() {
    if constexpr (requires { T::kClassName; })
      return T::kClassName;
    else
      return typeid(T).name();
  }
  void pause(const std::string& uiName);
  void resume(const std::string& uiName);

  std::set<std::string> pauseSet_;
};

}  // namespace game
