#pragma once
#include <vector>

namespace eng {
class Collider2D;
}

namespace game {

class Ball;

// Contact queries of the board. They share one result list, so they are not reentrant; the
// board is queried from the main thread only.
struct ColliderHelper {
  // What touches the collider: for a trigger, the colliders overlapping it, else the colliders in
  // contact with it; trigger colliders are never reported.
  static const std::vector<eng::Collider2D*>& GetColliders(const eng::Collider2D& collider);
  // Of those, the colliders tagged "Ball" on another object.
  static std::vector<eng::Collider2D*> GetCollidersOfBalls(const eng::Collider2D& collider);
  static std::vector<Ball*> GetInterBalls(const eng::Collider2D& collider);
  // Appends the touching balls to `out` (the allocation-free form of GetInterBalls).
  static void CollectInterBalls(const eng::Collider2D& collider, std::vector<Ball*>& out);
  // The Ball on the collider's attached body; throws std::invalid_argument when there is none.
  static Ball* ToBall(const eng::Collider2D& collider);
  static bool TryToBall(const eng::Collider2D& collider, Ball*& out);

  // Balls make themselves known by their collider, so that contact queries find the Ball without
  // searching the body's components for every contact.
  static void RegisterBall(eng::Collider2D& collider, Ball& ball);
  static void UnregisterBall(eng::Collider2D& collider, const Ball& ball);
};

}  // namespace game
