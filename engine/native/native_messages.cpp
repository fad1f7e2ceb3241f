/*
 * Queues messages addressed to object names and delivers them from the update phase. Receivers
 * register themselves when they awake and are held through handles, so a destroyed one stops
 * resolving. Each update repeatedly takes the earliest eligible message out of the queue and hands
 * it to the matching receivers.
 */
#include "engine/native/native_messages.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace eng::native {

void NativeMessageReceiver::awake() { NativeMessages::of(engine()).addReceiver(this); }

NativeMessages::NativeMessages(Engine& engine) : engine_(engine) {}

NativeMessages& NativeMessages::of(Engine& engine) {
  // The system is created on first use, so a receiver or a post may come first.
  if (auto* s = engine.system<NativeMessages>()) return *s;
  return engine.addSystem(std::make_unique<NativeMessages>(engine));
}

NativeMessages& NativeMessages::get() { return of(Engine::get()); }

NativeMessages::MessageId NativeMessages::post(std::string objectName, std::string method, std::string text) {
  // Minus infinity is due at any clock time and sorts before finite due times, so plain posts go
  // out ahead of delayed ones, and among themselves by id.
  return postAt(-std::numeric_limits<double>::infinity(), std::move(objectName), std::move(method), std::move(text));
}

NativeMessages::MessageId NativeMessages::postAt(double realSeconds, std::string objectName, std::string method,
                                                 std::string text) {
  const MessageId id = nextId_++;
  pending_.push_back({id, realSeconds, engine_.time().frameCount, std::move(objectName), std::move(method),
                      std::move(text)});
  return id;
}

bool NativeMessages::cancel(MessageId id) {
  auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Message& m) { return m.id == id; });
  if (it == pending_.end()) return false;
  pending_.erase(it);
  return true;
}

void NativeMessages::addReceiver(NativeMessageReceiver* receiver) {
  std::erase_if(receivers_, [](const Handle<NativeMessageReceiver>& h) { return !h; });
  receivers_.emplace_back(receiver);
}

void NativeMessages::update() {
  const std::int64_t frame = engine_.time().frameCount;
  const double now = engine_.time().realtime;
  // One at a time, so that a receiver may post (for a later frame) or cancel what is still waiting.
  for (;;) {
    auto next = pending_.end();
    for (auto it = pending_.begin(); it != pending_.end(); ++it) {
      // A message posted in frame 10 waits for frame 11 even when it is due. This also lets the
      // loop end, because whatever a receiver posts during this update is skipped.
      if (it->postedInFrame >= frame || it->due > now) continue;
      if (next == pending_.end() || it->due < next->due || (it->due == next->due && it->id < next->id)) next = it;
    }
    if (next == pending_.end()) return;
    // Taken out before delivery, because a receiver may post and so move the vector's elements;
    // cancelling this id from now on returns false.
    Message m = std::move(*next);
    pending_.erase(next);
    deliver(m);
  }
}

void NativeMessages::deliver(const Message& m) {
  // Targets are collected first because a handler may add receivers to the list, and each handle
  // is resolved again below because a handler may destroy a later target.
  std::vector<Handle<NativeMessageReceiver>> targets;
  for (auto& h : receivers_)
    if (auto* r = h.get(); r && !r->isBeingDestroyed() && r->gameObject().name() == m.objectName &&
                           r->gameObject().activeInHierarchy())
      targets.push_back(h);
  if (targets.empty()) {
    Log::warning("native message {} to {}: no such object, dropped", m.method, m.objectName);
    return;
  }
  for (auto& h : targets)
    if (auto* r = h.get()) r->onNativeMessage(m.method, m.text);
}

void NativeMessages::shutdown() {
  pending_.clear();
  receivers_.clear();
}

}  // namespace eng::native
