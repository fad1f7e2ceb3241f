#pragma once
#include <memory>
#include <vector>

#include "game/board/ball/ball.hpp"
#include "game/board/pool/template_pool.hpp"

namespace game {

class BallPool final : public TemplatePool<Ball> {
 public:
  static constexpr const char* kTemplate = "Assets/Asset/Prefabs/Game/Ball.prefab";
  static constexpr const char* kParentName = "[BallPool]";

  static eng::Task<std::unique_ptr<BallPool>> CreatePool();
  // The balls this pool has made that are on the board now, in creation order.
  std::vector<Ball*> GetBoardBalls() const;
  // Every ball this pool has ever made, in creation order.
  std::vector<Ball*> AllBalls() const;

 protected:
  Ball* CreateInstance() override;
  void OnBeforeRent(Ball* ball) override;

 private:
  using TemplatePool<Ball>::TemplatePool;
  std::vector<eng::Handle<Ball>> _balls;
};

}  // namespace game
