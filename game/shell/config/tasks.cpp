#include "game/shell/config/tasks.hpp"

#include "engine/serial/json_value.hpp"
#include "engine/serial/record_file.hpp"
#include "game/shell/config/config_error.hpp"

namespace game {
namespace {

// The record reader reads objects; the array becomes the one member of a wrapper.
struct TaskRows {
  std::vector<Tasks> rows;
  static constexpr auto serialFields() { return eng::serial::fields(eng::serial::field("rows", &TaskRows::rows)); }
};

constexpr std::string_view kWrapperPath = "$.rows";

}  // namespace

std::vector<Tasks> ParseTaskRows(std::string_view text) {
  if (text.substr(0, eng::serial::kByteOrderMark.size()) == eng::serial::kByteOrderMark)
    text.remove_prefix(eng::serial::kByteOrderMark.size());
  // Checked on its own first, so that the wrapper cannot turn some other text into a valid one.
  eng::serial::JsonValue root;
  std::string error;
  if (!eng::serial::parseJson(text, root, error)) throw ConfigError(std::string(Tasks::kName) + ": not a JSON text: " + error);
  if (root.kind != eng::serial::JsonValue::Kind::Array)
    throw ConfigError(std::string(Tasks::kName) + ": expected an array of rows, found " + eng::serial::kindName(root.kind));

  TaskRows wrapped;
  const std::string whole = "{\"rows\":" + std::string(text) + "}";
  if (auto read = eng::serial::readJson(whole, wrapped); !read) {
    std::string message = read.error;
    if (auto at = message.find(kWrapperPath); at != std::string::npos) message.replace(at, kWrapperPath.size(), "$");
    throw ConfigError(std::string(Tasks::kName) + ": " + message);
  }
  return std::move(wrapped.rows);
}

}  // namespace game
