/*
 * Keeps the entries in a linked list, which fixes the iteration order, and finds them through a
 * sorted index from key to list position. New entries are added in try_emplace alone; construction
 * from a list, copying, operator[] and insert_or_assign all go through it. Both containers must
 * hold the same keys, so adding and erasing touch both. The index can store list iterators because
 * they stay valid while other entries come and go.
 */
#pragma once
#include <initializer_list>
#include <list>
#include <map>
#include <stdexcept>
#include <utility>

namespace eng::serial {

// A dictionary that iterates in insertion order, as the game's saved dictionaries do: a record
// written and read back lists its entries in the same order. Replacing the value of a key keeps
// its place; a removed key that comes back goes to the end.
template <class K, class V>
class OrderedMap {
  using List = std::list<std::pair<const K, V>>;

 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using iterator = typename List::iterator;
  using const_iterator = typename List::const_iterator;

  OrderedMap() = default;
  // A repeated key keeps its first place and takes the last value: {a,1}, {b,2}, {a,3} iterates as
  // a=3, b=2.
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& e : entries) insert_or_assign(e.first, e.second);
  }
  // A memberwise copy would leave the index pointing into the other map's list, so the entries are
  // inserted again in order.
  OrderedMap(const OrderedMap& other) { *this = other; }
  OrderedMap& operator=(const OrderedMap& other) {
    // Without this check, clear() would empty the source before it is read.
    if (this == &other) return *this;
    clear();
    for (const auto& e : other) try_emplace(e.first, e.second);
    return *this;
  }
  // Moving a list keeps its nodes, so the index stays valid.
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(OrderedMap&&) noexcept = default;

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() {
    index_.clear();
    entries_.clear();
  }

  iterator find(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : it->second;
  }
  const_iterator find(const K& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? entries_.end() : const_iterator(it->second);
  }
  bool contains(const K& key) const { return index_.count(key) != 0; }
  V& at(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("OrderedMap::at: no such key");
    return it->second->second;
  }
  const V& at(const K& key) const {
    auto it = index_.find(key);
    if (it == index_.end()) throw std::out_of_range("OrderedMap::at: no such key");
    return it->second->second;
  }
  // A missing key is added at the end with a value-initialized V, such as 0 for an int, so even a
  // plain read can grow the map.
  V& operator[](const K& key) { return try_emplace(key).first->second; }

  template <class... Args>
  std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
    auto it = index_.find(key);
    if (it != index_.end()) return {it->second, false};
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(std::forward<Args>(args)...));
    auto last = std::prev(entries_.end());
    index_.emplace(key, last);
    return {last, true};
  }
  template <class M>
  std::pair<iterator, bool> insert_or_assign(const K& key, M&& value) {
    auto [it, inserted] = try_emplace(key, std::forward<M>(value));
    // Forwarding the value a second time is sound because try_emplace leaves its arguments
    // untouched when the key exists.
    if (!inserted) it->second = std::forward<M>(value);
    return {it, inserted};
  }
  std::size_t erase(const K& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return 0;
    // The key argument is not read after this point, so it may refer to the very entry being
    // erased.
    entries_.erase(it->second);
    index_.erase(it);
    return 1;
  }
  iterator erase(const_iterator pos) {
    // The index goes first because the key lives in the list node. pos must not be end(); the
    // returned iterator is the next entry, which lets a loop erase as it goes.
    index_.erase(pos->first);
    return entries_.erase(pos);
  }

  // Order counts: the same entries inserted in a different order compare unequal.
  friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

 private:
  List entries_;
  std::map<K, iterator> index_;
};

}  // namespace eng::serial
