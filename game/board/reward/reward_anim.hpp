/*
 * Declares the service that flies reward icons across the screen and the component each icon
 * carries. Callers start a flight with world positions, an amount and either an icon kind or a
 * sprite, and receive a callback as icons land. Public calls pack the picture choice into a
 * Picture and pass it to scatter or circle, which share one icon layer and one pool. The stack of
 * UI names is independent of the flights: the service stores it, and callers decide what to do
 * with it.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/cancellation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "framework/core/args.hpp"
#include "game/shell/config/manger.hpp"
#include "game/shell/ui/i_reward_anim.hpp"

namespace eng::ui {
class Image;
}

namespace fw {
class AssetLoader;
}

namespace game {


// The icon of a reward flight: its picture by kind, and how long its burst lasts after it faded.
class RewardAnimComp final : public eng::Component {
 public:
  // Empty on an icon built without the template, so choosing a picture by index has no effect
  // there.
  std::vector<eng::SpritePtr> sprites;  // by ERewardAnimIndex
  float BoomSeconds = 0.3f;

  void SetSprite(ERewardAnimIndex index);
  void SetSprite(const eng::SpritePtr& sprite);
  float BoomDuration() const { return BoomSeconds; }
  eng::ui::Image* image() const;
};


class RewardAnimManager final : public IRewardAnim {
 public:
  // An upper limit for the PlayAnim flights, but the exact number of icons in each PlayCircleAnim
  // flight.
  static constexpr int maxAnimCount = 8;
  static constexpr const char* kIconTemplate = "Assets/Asset/Prefabs/UI/Effect/RewardAnim.prefab";

  // Arguments: the parent object of the icon layer (the top layer's page) and the icon template.
  explicit RewardAnimManager(const fw::Args& args);
  ~RewardAnimManager() override;

  std::string GetTopUI() const override;
  void PlayAnim(eng::Vec3 startPos, eng::Vec3 targetWorldPos, int num, ERewardAnimIndex animType, float radius,
                StepCallback onStepComplete) override;
  // Starts from startPoint_, the parent's position at construction. It does not override an
  // interface method, so it needs the concrete type.
  void PlayAnim(eng::Vec3 targetWorldPos, int num, ERewardAnimIndex animType, float radius, StepCallback onStepComplete);
  void PlayAnimBySpr(eng::Vec3 startPos, eng::Vec3 targetPos, int num, eng::SpritePtr spr, float radius,
                     StepCallback onStepComplete) override;
  void PlayCircleAnim(eng::Vec3 startPos, eng::Vec3 targetPos, int number, ERewardAnimIndex animType,
                      StepCallback stepAction, eng::CancellationToken ct = {}) override;
  void PlayCircleAnim(eng::Vec3 startPos, eng::Vec3 targetPos, int number, eng::SpritePtr spr, StepCallback stepAction,
                      eng::CancellationToken ct = {}) override;
  void SetTopUI(const std::string& uiName) override;
  void RemoveTopUI(const std::string& uiName) override;
  eng::Task<void> Preload(std::any arg) override;
  void Dispose() override;
  void UnSpawnGmAll();

  // Null once Dispose has run.
  eng::GameObject* IconLayer() const { return layer_.get(); }
  const std::vector<std::string>& Stack() const { return uiStack_; }
  // Icons made so far (reused when inactive).
  std::size_t IconCount() const { return icons_.size(); }
  std::size_t ActiveIconCount() const;
  static float Curve(float x) { return x * x + x; }

 private:
  // bySprite decides which of the other two fields counts; the other one is ignored.
  struct Picture {
    bool bySprite = false;
    ERewardAnimIndex index = ERewardAnimIndex::EPP;
    eng::SpritePtr sprite;
  };
  void scatter(eng::Vec3 startPos, eng::Vec3 target, int num, const Picture& pic, float radius, StepCallback cb);
  // Takes the picture and the callback by value, because the coroutine goes on after its caller
  // has returned and a reference would dangle.
  eng::Task<void> circle(eng::Vec3 startPos, eng::Vec3 target, int number, Picture pic, StepCallback cb,
                         eng::CancellationToken ct);
  eng::GameObject* spawn();
  void setPicture(eng::GameObject& icon, const Picture& pic);
  std::vector<eng::Vec2> burstPoints(int n, eng::Vec2 centre, float radius);
  eng::Vec2 toLayer(eng::Vec3 world) const;

  // Borrowed from the core's container and not deleted here; may be null.
  fw::AssetLoader* assets_ = nullptr;
  std::string templatePath_;
  eng::Handle<eng::GameObject> layer_;
  // Handles rather than pointers, since icons can be destroyed together with the layer. Both
  // flying and free icons are listed.
  std::vector<eng::Handle<eng::GameObject>> icons_;
  eng::Vec3 startPoint_{};
  // The last entry is the top screen.
  std::vector<std::string> uiStack_;
  // Cancelled only by the destructor, not by Dispose.
  eng::CancellationSource alive_;
};

}  // namespace game
