#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/native/java_bridge.hpp"
#include "engine/native/native_messages.hpp"

namespace eng::native {

// A Java bridge for tests: it records every call, answers with what the test set, and sends
// whatever native message the test asks for, in any order, at any time.
class FakeJavaBridge final : public JavaBridge {
 public:
  struct Call {
    std::string className;
    std::string method;
    JavaArgs args;
    // The first argument when it is a text, else empty.
    std::string text() const;
  };

  void callStatic(std::string_view className, std::string_view method, const JavaArgs& args) override;
  bool callStaticBool(std::string_view className, std::string_view method, const JavaArgs& args) override;
  std::string callStaticString(std::string_view className, std::string_view method, const JavaArgs& args) override;

  // Answers of the methods that return something; unset ones answer false or "".
  void setBool(const std::string& method, bool value) { bools_[method] = value; }
  void setString(const std::string& method, std::string value) { strings_[method] = std::move(value); }

  // Posts a message as the native side would (delivered on a later frame).
  NativeMessages::MessageId send(const std::string& method, const std::string& text);
  std::string receiverObject = "NativeInternalObject";

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> callsOf(const std::string& method) const;
  std::size_t count(const std::string& method) const;
  // Method names in call order.
  std::vector<std::string> methods() const;
  void clearCalls() { calls_.clear(); }

 private:
  void record(std::string_view className, std::string_view method, const JavaArgs& args);
  std::vector<Call> calls_;
  std::map<std::string, bool> bools_;
  std::map<std::string, std::string> strings_;
};

}  // namespace eng::native
