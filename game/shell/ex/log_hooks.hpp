#pragma once
#include <string_view>

namespace game {

// Log lines meant for the editor only: the player's build writes none of them, so they cost a
// call and nothing more.
struct Log {
  static void LogEditor(std::string_view) {}
  static void LogErrorEditor(std::string_view) {}
};

struct LogUtil {
  static void EditorLog(std::string_view) {}
  static void EditorError(std::string_view) {}
};

}  // namespace game
