#pragma once
#include <string>

#include "engine/async/subscription.hpp"
#include "engine/core/cancellation.hpp"
#include "game/services/extra/extra_data.hpp"
#include "game/services/extra/extra_entity_form.hpp"

namespace game {

class IPersist;
class IVibration;
class INTP;

// Keeps the record in the file "ExtraEntity" of the persistent data folder. The start loads it
// (or makes and saves a new one), applies the vibration switch and dates the record by network
// time in the background; from then on it counts an online second per second and saves every
// fifth tick. A damaged record is moved aside (by the persistence service) and replaced by a new
// one, with a warning. A record that is there but cannot be read, or a start that fails, leaves
// the service on a new record with the default switches, and the start reports the error; an
// unreadable record is never saved over. Values out of range in a stored record are mended.
class ExtraDataManager final : public IExtraData, public IExtraDataInternal {
 public:
  static constexpr const char* kIdentifier = "ExtraEntity";
  static constexpr std::int64_t kSecondsPerDay = 86400;
  // The time stamps a stored record may hold besides 0: 2000-01-01 up to 2100-01-01 (UTC).
  static constexpr std::int64_t kEarliestTimeStamp = 946684800;
  static constexpr std::int64_t kLatestTimeStamp = 4102444800;

  ExtraDataManager() = default;
  ~ExtraDataManager() override;

  eng::Task<fw::MaybeError> Start() override;
  void Quit() override;

  bool CanSound() const override { return record_.Sound; }
  bool CanMusic() const override { return record_.Music; }
  bool CanVibration() const override { return record_.Vibration; }
  bool FirstPlay() const override { return record_.FirstPlay; }
  std::int64_t FirstTimeStamp() const override { return record_.FirstTimeStamp; }
  std::int64_t LastTimeStamp() const override { return record_.LastTimeStamp; }
  int ActiveDay() const override { return record_.ActiveDay; }
  int OnlineTime() const override { return record_.OnlineTime; }
  void SetSound(bool on) override;
  void SetMusic(bool on) override;
  void SetVibration(bool on) override;

  float SoundVolume() const { return record_.SoundVolume; }
  float MusicVolume() const { return record_.MusicVolume; }
  const ExtraEntity& record() const { return record_; }
  // The dating has finished and the online tick runs.
  bool dated() const { return tick_.active(); }

 private:
  // Brings the values of a loaded record back into range, each change logged.
  void mendRead();
  bool save();
  eng::Task<void> date(eng::CancellationToken token);
  void onTick();

  ExtraEntity record_;
  BinarySerializer serializer_;
  IPersist* persist_ = nullptr;
  IVibration* vibration_ = nullptr;
  INTP* ntp_ = nullptr;
  eng::Subscription tick_;
  std::int64_t tickNumber_ = 0;
  eng::CancellationSource life_;
  std::string unreadable_;  // why the stored record could not be read; nothing is saved while set
};

class ExtraDataProvider final : public ServiceProvider<IExtraData, IExtraDataInternal, ExtraDataManager> {
 public:
  std::string serviceName() const override { return "Korvex.ExtraDataManager"; }
};

}  // namespace game
