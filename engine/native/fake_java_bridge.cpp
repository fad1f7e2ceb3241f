/*
 * Records each static call before answering it, and looks answers up by method name alone,
 * whatever the class. Tests query the recorded list, which grows until it is cleared, and push
 * messages back through the engine's message queue.
 */
#include "engine/native/fake_java_bridge.hpp"

#include "engine/core/engine.hpp"

namespace eng::native {

std::string FakeJavaBridge::Call::text() const {
  if (!args.empty())
    if (auto* s = std::get_if<std::string>(&args.front())) return *s;
  return {};
}

// Stores copies of the names, since the views may point at text that ends with the call.
void FakeJavaBridge::record(std::string_view className, std::string_view method, const JavaArgs& args) {
  calls_.push_back({std::string(className), std::string(method), args});
}

void FakeJavaBridge::callStatic(std::string_view className, std::string_view method, const JavaArgs& args) {
  record(className, method, args);
}

bool FakeJavaBridge::callStaticBool(std::string_view className, std::string_view method, const JavaArgs& args) {
  record(className, method, args);
  auto it = bools_.find(std::string(method));
  return it != bools_.end() && it->second;
}

std::string FakeJavaBridge::callStaticString(std::string_view className, std::string_view method, const JavaArgs& args) {
  record(className, method, args);
  auto it = strings_.find(std::string(method));
  return it == strings_.end() ? std::string() : it->second;
}

// The message waits in the queue of the current engine, and the returned id can cancel it until it
// is delivered.
NativeMessages::MessageId FakeJavaBridge::send(const std::string& method, const std::string& text) {
  return NativeMessages::get().post(receiverObject, method, text);
}

std::vector<FakeJavaBridge::Call> FakeJavaBridge::callsOf(const std::string& method) const {
  std::vector<Call> out;
  for (auto& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

std::size_t FakeJavaBridge::count(const std::string& method) const {
  std::size_t n = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (auto& c : calls_) n += c.method == method;
  return n;
}

std::vector<std::string> FakeJavaBridge::methods() const {
  std::vector<std::string> out;
  for (auto& c : calls_) out.push_back(c.method);
  return out;
}

}  // namespace eng::native
