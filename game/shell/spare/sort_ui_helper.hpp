#pragma once
#include <deque>
#include <functional>

namespace game {

// A queue of deferred UI actions, run one per Next.
class SortUIHelper {
 public:
  static void AddToLast(std::function<void()> action);
  static void AddToFrist(std::function<void()> action);
  // Runs the first action, if any. It leaves the queue before it runs, so an action that queues
  // or runs others never removes the wrong one or runs itself again.
  static void Next();
  static void Clear();
  static std::size_t Count();

 private:
  static std::deque<std::function<void()>>& queue();
};

}  // namespace game
