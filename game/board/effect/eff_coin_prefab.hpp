#pragma once
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "game/board/effect/par_effect.hpp"

namespace eng::ui {
class Image;
}

namespace game {

// A coin picture with a burst (`Boom`) and a trail (`Tran`); templates and controls drive it.
class EffCoinPrefab final : public ABaseParEffect {
 public:
  eng::Handle<eng::ParticleSystem> Boom, Tran;
  std::vector<eng::SpritePtr> sprites;
  float EmissionNumInit = 10;

  using ABaseParEffect::Play;
  void Play() override {}
  // Stops its own system with its children, whatever isChildren says, then the burst.
  void Stop(bool isChildren) override;
  // The burst's constant start lifetime, seconds.
  float BoomDuration() const;
  // The trail's emission: off (rate 0) or back to its template rate.
  void SetTranEmission(bool on);
  // Shows sprites[index] (nothing for an index outside the list).
  void SetSprite(int index, bool nativeSize = false);
  eng::ui::Image* image() const { return _image.get(); }

 protected:
  void onCreated() override;

 private:
  eng::Handle<eng::ui::Image> _image;
};

// The level button's two sparkles, bound to controls and animations in templates.
class EffBtnLevelStar final : public eng::Component {
 public:
  eng::Handle<eng::ParticleSystem> ParHuan, ParStar;
  void PlayHuan();
  void PlayStar();
};

}  // namespace game
