#pragma once
#include <map>
#include <memory>
#include <vector>

namespace game {

enum class ETreeNodeDir { LeftTop = 0, RightTop = 1, LeftBottom = 2, RightBottom = 3 };

// One node of a Quadtree: its value, its parent (`Root`) and its children by direction.
template <class T>
class QuadTreeInfo {
 public:
  T Value{};
  QuadTreeInfo* Root = nullptr;
  QuadTreeInfo* GetQuadTreeInfoByDir(ETreeNodeDir dir) const {
    auto it = children_.find(dir);
    return it == children_.end() ? nullptr : it->second;
  }
  void SetChild(ETreeNodeDir dir, QuadTreeInfo* child) { children_[dir] = child; }

 private:
  std::map<ETreeNodeDir, QuadTreeInfo*> children_;
};

// Nodes kept in one list per depth; the lists in the order their depths were first used.
template <class T>
class Quadtree {
 public:
  using Node = QuadTreeInfo<T>;
  struct Depth {
    int depth = 0;
    std::vector<std::unique_ptr<Node>> nodes;
  };

  Node* Root() const { return root_; }
  int Count() const { return count_; }
  int MaxDeep() const { return static_cast<int>(depths_.size()) - 1; }

  Node* AddNode(int depth, Node* parent, ETreeNodeDir dir, T value) {
    auto node = std::make_unique<Node>();
    node->Value = std::move(value);
    node->Root = parent;
    Node* raw = node.get();
    if (!root_) root_ = raw;
    listOf(depth).push_back(std::move(node));
    if (parent) parent->SetChild(dir, raw);
    ++count_;
    return raw;
  }

  int GetDeepCount(int depth) const {
    const Depth* d = find(depth);
    return d ? static_cast<int>(d->nodes.size()) : 0;
  }
  // The nodes of one depth, in the order they were added (none for an unused depth).
  std::vector<Node*> GetDeepEnumerator(int depth) const {
    std::vector<Node*> out;
    if (const Depth* d = find(depth))
      for (auto& n : d->nodes) out.push_back(n.get());
    return out;
  }
  std::vector<T> ToList() const {
    std::vector<T> out;
    for (auto& d : depths_)
      for (auto& n : d.nodes) out.push_back(n->Value);
    return out;
  }
  std::vector<T> ToArray() const { return ToList(); }
  // The nodes go with their lists, so the root and the count go too: nothing points at a freed node.
  void Clear() {
    depths_.clear();
    root_ = nullptr;
    count_ = 0;
  }
  const std::vector<Depth>& GetEnumertor() const { return depths_; }

 private:
  const Depth* find(int depth) const {
    for (auto& d : depths_)
      if (d.depth == depth) return &d;
    return nullptr;
  }
  std::vector<std::unique_ptr<Node>>& listOf(int depth) {
    for (auto& d : depths_)
      if (d.depth == depth) return d.nodes;
    depths_.push_back(Depth{depth, {}});
    return depths_.back().nodes;
  }

  std::vector<Depth> depths_;
  Node* root_ = nullptr;
  int count_ = 0;
};

}  // namespace game
