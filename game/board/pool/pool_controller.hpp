/*
 * Declares the controller that owns the board's ball pool and its effect pools, each through a
 * unique_ptr. The getters lend out raw pointers that stay the controller's property: they are null
 * while the matching member is empty and must not be kept past the controller's life. Preparation
 * is an asynchronous task, PreLoad, while the play methods are plain calls that take a position.
 */
#pragma once
#include <memory>

#include "engine/async/task.hpp"
#include "engine/core/math.hpp"
#include "framework/core/container.hpp"
#include "game/board/pool/ball_pool.hpp"
#include "game/board/pool/common_pool.hpp"
#include "game/board/pool/eff_boom_pool.hpp"
#include "game/shell/pool/pool_controller_interface.hpp"

namespace eng {
// Forward declarations are enough here, because this header names these types only through
// pointers and references.
class GameObject;
class ParticleSystem;
}  // namespace eng

namespace fw {
class AssetLoader;
}

namespace game {

class PoolController final : public IPoolController {
 public:
  using Inject = fw::Inject<fw::AssetLoader>;
  static constexpr const char* kMergeTemplate = "Assets/Asset/Prefabs/Effect/EffectMerge.prefab";
  static constexpr const char* kMinBallTemplate = "Assets/Asset/Prefabs/Effect/EffMinBallDes.prefab";
  static constexpr const char* k2048Boom1Template = "Assets/Asset/Prefabs/Effect/2048Boom1.prefab";
  static constexpr const char* k2048Boom2Template = "Assets/Asset/Prefabs/Effect/2048Boom2.prefab";
  static constexpr const char* kFillingTemplate = "Assets/Asset/Prefabs/Effect/FX_Magic_Lights_01.prefab";
  static constexpr const char* kDollarFlowTemplate = "Assets/Asset/Prefabs/Effect/DollarFlow.prefab";
  static constexpr const char* kSparkleBlueTemplate = "Assets/Asset/Prefabs/Effect/SparkleBlue.prefab";

  explicit PoolController(fw::AssetLoader& loader);
  ~PoolController() override;

  // The return type is written with its namespace because, inside this class, the method's own
  // name hides the type of the same name.
  game::EffBoomPool* EffBoomPool() const override { return effBoom_.get(); }
  BallPool* PoolBall() const override { return ball_.get(); }
  ParticlePool* MergeEffPool() const override { return merge_.get(); }
  ParticlePool* EffMinBallPool() const override { return minBall_.get(); }
  ParticlePool* Eff2048Boom1() const override { return boom1_.get(); }
  ParticlePool* Eff2048Boom2() const { return boom2_.get(); }
  ParticlePool* EffFillingPool() const { return filling_.get(); }
  ParticlePool* EffDollarFlowPool() const { return dollarFlow_.get(); }
  ParticlePool* EffSparkleBluePool() const { return sparkleBlue_.get(); }

  eng::Task<void> PreLoad() override;
  void PlayEffMerge(eng::Vec3 pos) override;
  void PlayEffMinDes(eng::Vec3 pos, eng::Vec3 scale) override;
  void Play2048Boom(eng::Vec3 pos, int durms) override;
  void PlayEffFilling(eng::Vec3 pos) override;
  void PlayDollarFlow(eng::Vec3 pos) override;
  void PlayDollarFlow(eng::Vec3 pos, eng::GameObject* own) override;
  void PlaySparkleBlue(eng::Vec3 pos) override;

  // How long a played effect stays out of its pool: the longest start lifetime, in whole ms.
  static int LifetimeMs(const eng::ParticleSystem& particles);

 private:
  // The caller receives sole ownership of the pool through the returned unique_ptr.
  std::unique_ptr<ParticlePool> makeCommon();

  // Held by reference and not owned, so the loader has to outlive the controller.
  fw::AssetLoader& loader_;
  std::unique_ptr<BallPool> ball_;
  std::unique_ptr<game::EffBoomPool> effBoom_;
  std::unique_ptr<ParticlePool> merge_, minBall_, boom1_, boom2_, filling_, dollarFlow_, sparkleBlue_;
  // The flag lives on the heap under shared ownership, so a copy of this pointer can still be read
  // after the controller is gone, which a plain bool member would not allow.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
