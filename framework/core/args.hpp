#pragma once
#include <any>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace fw {

// An argument list handed to a panel or to a service at its first request; read by position.
class Args {
 public:
  Args() = default;
  template <class... T>
  static Args of(T&&... values) {
    Args a;
    (a.values_.emplace_back(std::forward<T>(values)), ...);
    return a;
  }
  std::size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  void push(std::any v) { values_.push_back(std::move(v)); }
  const std::any& at(std::size_t i) const { return values_.at(i); }

  template <class T>
  bool is(std::size_t i) const { return i < values_.size() && values_[i].type() == typeid(T); }
  // The value at `i` as T; throws a clear error when it is missing or of another type.
  template <class T>
  T get(std::size_t i) const {
    if (i >= values_.size()) throw std::out_of_range("argument " + std::to_string(i) + " missing");
    if (auto* p = std::any_cast<T>(&values_[i])) return *p;
    throw std::invalid_argument("argument " + std::to_string(i) + " has another type");
  }
  template <class T>
  T getOr(std::size_t i, T fallback) const {
    if (auto* p = i < values_.size() ? std::any_cast<T>(&values_[i]) : nullptr) return *p;
    return fallback;
  }

 private:
  std::vector<std::any> values_;
};

}  // namespace fw
