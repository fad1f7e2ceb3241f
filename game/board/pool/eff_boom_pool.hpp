/*
 * Declares two pools of self-returning burst effects, one per effect component. Each is made by
 * its asynchronous CreatePool, which loads the template before the pool exists, so a caller never
 * holds one without its template. Each also owns a shared flag that its pending play callbacks
 * watch, because those can outlive the pool.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/core/math.hpp"
#include "game/board/effect/par_effect.hpp"
#include "game/board/pool/template_pool.hpp"

namespace game {

// The ball bursts of the hammer and gift-ball commands.
class EffBoomPool final : public TemplatePool<EffBallBoom> {
 public:
  static constexpr const char* kTemplate = "Assets/Asset/Prefabs/Effect/EffBoom.prefab";
  static constexpr const char* kParentName = "[EffBoom]";

  static eng::Task<std::unique_ptr<EffBoomPool>> CreatePool();
  // Local scale = base scale + additionScale; when played, returns itself once it has played out.
  EffBallBoom* RentAndPlay(eng::Vec3 worldPos, float additionScale, bool isPlay);
  EffBallBoom* RentAndPlay(eng::Vec3 worldPos, bool isPlay, std::function<void()> oncomlete);

  float baseScale() const { return _baseScale; }

 private:
  using TemplatePool<EffBallBoom>::TemplatePool;
  void returnWhenDone(EffBallBoom* effect, std::function<void()> before);
  float _baseScale = 2;
  // Callbacks hold this weakly: once the pool is gone the lock fails, and they leave the pool
  // alone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  // Cleared before the members and the base pool are torn down, so a callback fired during that
  // teardown does not return an effect into a half-destroyed pool.
  ~EffBoomPool() override { *alive_ = false; }
};

// A pool of "2048" bursts; nothing creates it.
class EffBoom2048Pool final : public TemplatePool<EffBall2048Boom> {
 public:
  static constexpr const char* kTemplate = "Assets/Asset/Prefabs/Effect/Eff2048Boom.prefab";
  static constexpr const char* kParentName = "[Eff2048Boom]";

  static eng::Task<std::unique_ptr<EffBoom2048Pool>> CreatePool();
  EffBall2048Boom* RentAndPlay(eng::Vec3 worldPos, bool isPlay);
  EffBall2048Boom* RentAndPlay(eng::Vec3 worldPos, bool isPlay, std::function<void()> oncomlete);
  ~EffBoom2048Pool() override { *alive_ = false; }

 private:
  using TemplatePool<EffBall2048Boom>::TemplatePool;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
