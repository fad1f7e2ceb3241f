#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "game/services/core/service.hpp"

namespace game {

// Marks a class as a payload of the type-keyed event service. Any class may travel on it; the
// mark only tells the reader which classes are meant to.
struct IEventData {};

// A payload seen without its type: the type it was raised as, and the object.
class EventPayload {
 public:
  EventPayload(std::type_index type, const void* data) : type_(type), data_(data) {}
  std::type_index type() const { return type_; }
  template <class T>
  const T* as() const {
    return type_ == std::type_index(typeid(T)) ? static_cast<const T*>(data_) : nullptr;
  }

 private:
  std::type_index type_;
  const void* data_;
};

class IEventListener {
 public:
  virtual ~IEventListener() = default;
  virtual void OnEventHandler(const EventPayload& payload) = 0;
};

// A handler of payloads of type T. Copies are the same handler: registering a copy of a handler
// that is registered already adds nothing, and removing a copy removes it.
template <class T>
class EventHandler {
 public:
  using Erased = std::shared_ptr<const std::function<void(const void*)>>;

  EventHandler() = default;
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, const T&>>>
  EventHandler(F fn)  // NOLINT: made from any callable
      : fn_(std::make_shared<const std::function<void(const void*)>>(
            [f = std::move(fn)](const void* p) mutable { f(*static_cast<const T*>(p)); })) {}

  explicit operator bool() const { return fn_ != nullptr; }
  bool operator==(const EventHandler& o) const { return fn_ == o.fn_; }
  const Erased& erased() const { return fn_; }

 private:
  Erased fn_;
};

// The type-keyed event service: handlers and listeners kept per payload type and called with a
// payload of that type. Handlers run in registration order, then the listeners stored under the
// same type.
class IEvent {
 public:
  using ErasedHandler = std::shared_ptr<const std::function<void(const void*)>>;
  virtual ~IEvent() = default;

  template <class T>
  void Register(const EventHandler<T>& handler) {
    AddHandler(typeid(T), handler.erased());
  }
  template <class T>
  void Remove(const EventHandler<T>& handler) {
    RemoveHandler(typeid(T), handler.erased());
  }
  template <class T>
  void Register(IEventListener& listener) {
    AddListener(typeid(T), &listener);
  }
  template <class T>
  void Remove(IEventListener& listener) {
    RemoveListener(typeid(T), &listener);
  }
  template <class T>
  void Call(const T& payload) {
    CallType(typeid(T), &payload);
  }

  // The untyped core of the operations above.
  virtual void AddHandler(std::type_index type, const ErasedHandler& handler) = 0;
  virtual void RemoveHandler(std::type_index type, const ErasedHandler& handler) = 0;
  virtual void AddListener(std::type_index type, IEventListener* listener) = 0;
  virtual void RemoveListener(std::type_index type, IEventListener* listener) = 0;
  virtual void CallType(std::type_index type, const void* payload) = 0;
};

class IEventInternal : public IServiceInternal {};

}  // namespace game
