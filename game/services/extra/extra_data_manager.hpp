#pragma once
#include "game/services/extra/extra_data.hpp"

namespace game {

class ExtraDataManager final : public IExtraData, public IExtraDataInternal {
 public:
  eng::Task<fw::MaybeError> Start() override;
  void Quit() override {}
  bool CanSound() const override { return sound_; }
  bool CanMusic() const override { return music_; }
  bool CanVibration() const override { return vibration_; }
  bool FirstPlay() const override { return true; }
  std::int64_t FirstTimeStamp() const override { return 0; }
  std::int64_t LastTimeStamp() const override { return 0; }
  int ActiveDay() const override { return 0; }
  int OnlineTime() const override { return 0; }
  void SetSound(bool on) override { sound_ = on; }
  void SetMusic(bool on) override { music_ = on; }
  void SetVibration(bool on) override { vibration_ = on; }

 private:
  bool sound_ = true, music_ = true, vibration_ = true;
};

class ExtraDataProvider final : public ServiceProvider<IExtraData, IExtraDataInternal, ExtraDataManager> {
 public:
  std::string serviceName() const override { return "Korvex.ExtraDataManager"; }
};

}  // namespace game
