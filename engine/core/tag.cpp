#include "engine/core/tag.hpp"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace eng {
namespace {

struct Registry {
  std::mutex mutex;
  // A deque keeps the names where they are while it grows, so that name() may hand out references.
  std::deque<std::string> names{"Untagged"};
  std::unordered_map<std::string_view, int> ids{{names.front(), 0}};
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

TagId TagId::of(std::string_view name) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.ids.find(name); it != r.ids.end()) return TagId(it->second);
  const int id = static_cast<int>(r.names.size());
  r.names.emplace_back(name);
  r.ids.emplace(r.names.back(), id);
  return TagId(id);
}

const std::string& TagId::name() const {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  return r.names[static_cast<std::size_t>(value_)];
}

}  // namespace eng
