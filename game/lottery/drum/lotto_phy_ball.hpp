#pragma once
#include <string>
#include <vector>

#include "engine/async/task.hpp"
#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/contact.hpp"

namespace eng {
class Rigidbody2D;
class CircleCollider2D;
class Transform;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace eng

namespace game {

// One numbered ball of the drum. Hidden balls are parked static, without mass or gravity, far
// away, until a draw takes them again.
class LottoPhyBall final : public eng::Component {
 public:
  static constexpr float kRadius = 30;
  static constexpr float kRewardRadius = 60;
  static constexpr float kFallSpeed = 3;     // world units per second, down
  static constexpr float kCastDistance = 0.4f;
  static constexpr float kMaxSpin = 250;     // degrees per second
  // A pulled ball that has not landed by then is landed by force, so a replay always ends.
  static constexpr double kLandTimeout = 3.0;

  eng::Color yellow = eng::Color::rgba8(0xFF, 0xC8, 0x2E);  // a normal ball
  eng::Color red = eng::Color::rgba8(0xF0, 0x3E, 0x4E);     // a ball of the lucky phase

  void StartPhy(const std::string& text, eng::Vec3 localPosition, float bounciness, float friction);
  void StartSpecial(eng::Vec3 localPosition);
  // Leaves the drum at its exit and falls onto the tray; ends once it has landed and faded.
  eng::Task<void> BecomeRewardBall(eng::Vec2 exitPosition, eng::Transform* parent, eng::CancellationToken token);
  void Recycle();
  void Sleep();
  void WakeUp();

  bool IsSleep = true;
  bool becomingReward() const { return becomeReward_; }
  // How the last pull ended: landed on the tray, or forced by the time-out.
  bool landedByForce() const { return forced_; }
  eng::Rigidbody2D* body() const { return body_.get(); }
  std::string text() const;

 protected:
  void awake() override;
  void fixedUpdate() override;

 private:
  eng::Handle<eng::Rigidbody2D> body_;
  eng::Handle<eng::CircleCollider2D> collider_;
  eng::Handle<eng::ui::Image> image_;
  eng::Handle<eng::ui::Label> text_;
  bool becomeReward_ = false;
  bool forced_ = false;
  std::vector<eng::RaycastHit2D> hits_;
  eng::ContactFilter2D rewardFilter_;
  eng::ContactFilter2D blockFilter_;  // the wall and rod layers; kept for a landing test inside the drum
};

}  // namespace game
