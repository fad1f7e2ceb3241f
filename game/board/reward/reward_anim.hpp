#pragma once
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "framework/core/args.hpp"

namespace game {

class IRewardAnim {
 public:
  virtual ~IRewardAnim() = default;
};

class RewardAnimManager final : public IRewardAnim {
 public:
  explicit RewardAnimManager(const fw::Args& args)
      : parent_(args.getOr<eng::GameObject*>(0, nullptr)), templatePath_(args.getOr<std::string>(1, {})) {}
  eng::GameObject* Parent() const { return parent_.get(); }
  const std::string& TemplatePath() const { return templatePath_; }

 private:
  eng::Handle<eng::GameObject> parent_;
  std::string templatePath_;
};

}  // namespace game
