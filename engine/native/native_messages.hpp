#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/system.hpp"

namespace eng {
class Engine;
}

namespace eng::native {

// Receives the native side's messages addressed to the name of the scene object it sits on.
// A subclass that overrides awake calls this class's awake first.
class NativeMessageReceiver : public Component {
 public:
  virtual void onNativeMessage(const std::string& method, const std::string& text) = 0;

 protected:
  void awake() override;
};

// Messages from the native side (SDK callbacks) to scene objects by name, each naming a method and
// carrying one text. A message is never delivered inside the call that caused it: it waits for
// the update phase of a later frame, and goes to every receiver on an active object of that name.
// A message whose object does not exist is dropped with a log line, as the phone drops it.
// Main thread only: a platform whose SDK answers on its own threads hands the messages over first.
class NativeMessages final : public EngineSystem {
 public:
  using MessageId = std::uint64_t;  // 0 is never a message

  explicit NativeMessages(Engine& engine);
  static NativeMessages& of(Engine& engine);
  static NativeMessages& get();

  MessageId post(std::string objectName, std::string method, std::string text);
  // Not before the real time (seconds since the engine started) reaches `realSeconds`. Messages
  // that are due together go out in the order of their due times, then of posting.
  MessageId postAt(double realSeconds, std::string objectName, std::string method, std::string text);
  // False when the message was delivered or cancelled already.
  bool cancel(MessageId id);
  std::size_t pendingCount() const { return pending_.size(); }

  void addReceiver(NativeMessageReceiver* receiver);

  void update() override;
  void shutdown() override;

 private:
  struct Message {
    MessageId id;
    double due;
    std::int64_t postedInFrame;
    std::string objectName;
    std::string method;
    std::string text;
  };
  void deliver(const Message& m);

  Engine& engine_;
  std::vector<Message> pending_;
  std::vector<Handle<NativeMessageReceiver>> receivers_;
  MessageId nextId_ = 1;
};

}  // namespace eng::native
