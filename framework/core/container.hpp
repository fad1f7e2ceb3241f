#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/core/args.hpp"

namespace fw {

class Container;

// What a class needs from the container: `using Inject = fw::Inject<IA, IB>;` makes the container
// build it as `T(IA&, IB&)`, or `T(IA&, IB&, const fw::Args&)` when it takes the user arguments of
// the first request. A class without `Inject` is built from nothing, or from the arguments.
template <class... Deps>
struct Inject {};

class ResolveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
template <class T, class = void>
struct InjectOf {
  using type = Inject<>;
};
template <class T>
struct InjectOf<T, std::void_t<typename T::Inject>> {
  using type = typename T::Inject;
};
}  // namespace detail

// The service container: singletons bound by interface, created on first request with their
// dependencies resolved; aliases make a second interface reach the same instance.
class Container {
  struct Binding {
    std::string implName;
    std::function<std::shared_ptr<void>(Container&, const Args&)> create;
    std::shared_ptr<void> instance;
    std::unordered_map<std::type_index, std::function<void*(void*)>> casts;
    bool creating = false;
  };

 public:
  template <class I, class Impl>
  class BindingBuilder {
   public:
    BindingBuilder(Container& c, std::shared_ptr<Binding> b) : c_(c), b_(std::move(b)) {}
    // Lets `A` resolve to the same instance as the interface of this binding.
    template <class A>
    BindingBuilder& alias() {
      static_assert(std::is_base_of_v<A, Impl>, "the implementation must derive from the alias");
      c_.bindings_[std::type_index(typeid(A))] = b_;
      b_->casts[std::type_index(typeid(A))] = [](void* p) -> void* { return static_cast<A*>(static_cast<Impl*>(p)); };
      return *this;
    }

   private:
    Container& c_;
    std::shared_ptr<Binding> b_;
  };

  template <class I, class Impl>
  BindingBuilder<I, Impl> bindSingleton() {
    static_assert(std::is_base_of_v<I, Impl>, "the implementation must derive from the interface");
    auto b = std::make_shared<Binding>();
    b->implName = typeid(Impl).name();
    b->create = [](Container& c, const Args& args) -> std::shared_ptr<void> {
      return std::static_pointer_cast<void>(c.construct<Impl>(args, typename detail::InjectOf<Impl>::type{}));
    };
    b->casts[std::type_index(typeid(I))] = [](void* p) -> void* { return static_cast<I*>(static_cast<Impl*>(p)); };
    bindings_[std::type_index(typeid(I))] = b;
    return BindingBuilder<I, Impl>(*this, b);
  }

  // Binds an existing instance (not owned by the container).
  template <class I>
  void bindInstance(I& instance) {
    auto b = std::make_shared<Binding>();
    b->implName = typeid(I).name();
    b->instance = std::shared_ptr<void>(static_cast<void*>(&instance), [](void*) {});
    b->casts[std::type_index(typeid(I))] = [](void* p) { return p; };
    bindings_[std::type_index(typeid(I))] = b;
  }

  template <class I>
  bool isBound() const { return bindings_.count(std::type_index(typeid(I))) != 0; }
  template <class I>
  bool isCreated() const {
    auto it = bindings_.find(std::type_index(typeid(I)));
    return it != bindings_.end() && it->second->instance != nullptr;
  }

  // The instance bound to I, created now if needed (with `args` given to its constructor).
  template <class I>
  I& resolve(const Args& args = {}) {
    auto key = std::type_index(typeid(I));
    auto it = bindings_.find(key);
    if (it == bindings_.end()) throw ResolveError(std::string("nothing bound to ") + typeid(I).name());
    Binding& b = *it->second;
    if (!b.instance) {
      if (b.creating) throw ResolveError(std::string("dependency cycle through ") + b.implName);
      b.creating = true;
      try {
        b.instance = b.create(*this, args);
      } catch (...) {
        b.creating = false;
        throw;
      }
      b.creating = false;
      creationOrder_.push_back(it->second);
    }
    return *static_cast<I*>(b.casts.at(key)(b.instance.get()));
  }
  template <class I>
  I* tryResolve(const Args& args = {}) {
    if (!isBound<I>()) return nullptr;
    return &resolve<I>(args);
  }

  // Hands an object made elsewhere (a behaviour attached at run time) the services its `Inject`
  // names, through its `inject(Deps&...)`; an object without `Inject` gets nothing.
  template <class T>
  void injectInto(T& obj) {
    injectWith(obj, typename detail::InjectOf<T>::type{});
  }

  // Frees every instance, newest first, and forgets the bindings.
  void clear();
  ~Container() { clear(); }

 private:
  template <class T, class... Deps>
  void injectWith(T& obj, Inject<Deps...>) {
    if constexpr (sizeof...(Deps) > 0) obj.inject(resolve<Deps>()...);
  }
  template <class Impl, class... Deps>
  std::shared_ptr<Impl> construct(const Args& args, Inject<Deps...>) {
    if constexpr (std::is_constructible_v<Impl, Deps&..., const Args&>)
      return std::make_shared<Impl>(resolve<Deps>()..., args);
    else
      return std::make_shared<Impl>(resolve<Deps>()...);
  }

  std::unordered_map<std::type_index, std::shared_ptr<Binding>> bindings_;
  std::vector<std::shared_ptr<Binding>> creationOrder_;
};

}  // namespace fw
