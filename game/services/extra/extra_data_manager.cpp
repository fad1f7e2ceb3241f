#include "game/services/extra/extra_data_manager.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/async/scheduler.hpp"
#include "engine/core/log.hpp"
#include "game/services/ntp/ntp.hpp"
#include "game/services/persist/persist.hpp"
#include "game/services/time/date_time.hpp"
#include "game/services/vibration/vibration.hpp"

namespace game {

ExtraDataManager::~ExtraDataManager() { life_.cancel(); }

eng::Task<fw::MaybeError> ExtraDataManager::Start() {
  std::string failure;
  record_ = ExtraEntity{};
  unreadable_.clear();
  // Each service is taken on its own, so that the others still serve when one is missing.
  auto* core = fw::Core::main();
  auto take = [&]<class I>(I*& out, const char* what) {
    try {
      out = core ? core->container().tryResolve<I>() : nullptr;
    } catch (const std::exception& e) {
      out = nullptr;
      if (failure.empty()) failure = std::string(what) + ": " + e.what();
    }
    if (!out && failure.empty()) failure = std::string("no ") + what + " service";
  };
  take(persist_, "persistence");
  take(vibration_, "vibration");
  take(ntp_, "network time");

  if (persist_) {
    const LoadStatus status = persist_->Exists(kIdentifier)
                                  ? persist_->LoadInto(kIdentifier, record_, serializer_)
                                  : LoadStatus{LoadStatus::Outcome::Missing, {}, {}};
    if (status.loaded()) {
      mendRead();
      record_.FirstPlay = false;  // the file keeps its value until the next save
    } else if (status.outcome == LoadStatus::Outcome::Missing ||
               (status.outcome == LoadStatus::Outcome::Damaged && !status.movedTo.empty())) {
      // A damaged file was moved aside by the load and is kept there; a new record takes its
      // place, which is the service working as meant, not a failed start.
      if (status.outcome == LoadStatus::Outcome::Damaged)
        eng::Log::warning("ExtraDataManager: the stored record was damaged ({}); it starts again from its defaults", status.error);
      if (!save() && failure.empty()) failure = "the new record cannot be saved";
    } else {
      // There, and perhaps whole, but not readable now: the switches work from their defaults and
      // the file is left alone for a later run.
      unreadable_ = status.error.empty() ? std::string("the file cannot be read") : status.error;
      eng::Log::error("ExtraDataManager: the stored record cannot be read ({}); this run starts from the defaults and saves nothing over it",
                      unreadable_);
      if (failure.empty()) failure = "the stored record cannot be read: " + unreadable_;
    }
  }
  if (vibration_) vibration_->SetMute(!record_.Vibration);
  if (ntp_) date(life_.token()).forget("ExtraDataManager dating");

  if (!failure.empty()) {
    eng::Log::error("ExtraDataManager start: {}", failure);
    return eng::Task<fw::MaybeError>::fromResult(startError("ExtraDataManager"));
  }
  return startedOk();
}

void ExtraDataManager::Quit() {
  life_.cancel();
  life_ = eng::CancellationSource();
  tick_.dispose();
  persist_ = nullptr;
  vibration_ = nullptr;
}

void ExtraDataManager::mendRead() {
  auto mend = [](const char* name, auto& value, auto good, const auto& was) {
    eng::Log::warning("ExtraDataManager: the stored {} {} is out of range; {} is used", name, was, good);
    value = good;
  };
  for (auto [name, volume] : {std::pair{"SoundVolume", &record_.SoundVolume}, std::pair{"MusicVolume", &record_.MusicVolume}}) {
    if (std::isnan(*volume)) mend(name, *volume, 1.0f, *volume);
    else if (*volume < 0.0f || *volume > 1.0f) mend(name, *volume, std::clamp(*volume, 0.0f, 1.0f), *volume);
  }
  // A time stamp from before this game existed or far in the future was not set by a clock; 0
  // reads as "not dated yet", so the next dating sets it again.
  for (auto [name, stamp] : {std::pair{"FirstTimeStamp", &record_.FirstTimeStamp}, std::pair{"LastTimeStamp", &record_.LastTimeStamp}}) {
    if (*stamp != 0 && (*stamp < kEarliestTimeStamp || *stamp >= kLatestTimeStamp)) mend(name, *stamp, std::int64_t{0}, *stamp);
  }
  for (auto [name, count] : {std::pair{"ActiveDay", &record_.ActiveDay}, std::pair{"OnlineTime", &record_.OnlineTime}}) {
    if (*count < 0) mend(name, *count, std::int32_t{0}, *count);
  }
}

bool ExtraDataManager::save() {
  // Nothing goes over a stored record that could not be read: it may be whole.
  if (!persist_ || !unreadable_.empty()) return false;
  return persist_->Save(kIdentifier, record_, serializer_).ok();
}

eng::Task<void> ExtraDataManager::date(eng::CancellationToken token) {
  eng::Task<bool> sync = ntp_->Sync();
  // Waits on the query through this service's own token, so that a quit ends the dating even
  // while the query runs on. The condition is a named object: a capturing closure made inside a
  // co_await expression is destroyed twice by g++ 12, which would drop a reference to the query.
  std::function<bool()> answered = [sync] { return sync.isDone(); };
  co_await eng::waitUntil(std::move(answered), token);
  sync.result();  // a failed query ends the dating here

  const std::int64_t now = ntp_->Timestamp();
  // A record whose first run ended before it was dated has no first time yet: this start is its
  // first dated one.
  if (record_.FirstPlay || record_.FirstTimeStamp == 0) {
    record_.FirstTimeStamp = now;
  } else if (floorDiv(record_.LastTimeStamp, kSecondsPerDay) < floorDiv(now, kSecondsPerDay)) {
    if (record_.ActiveDay < std::numeric_limits<std::int32_t>::max()) ++record_.ActiveDay;
    record_.OnlineTime = 0;
  }
  record_.LastTimeStamp = now;
  tickNumber_ = 0;
  tick_ = eng::interval(1.0, eng::TimeBase::Real, [this] { onTick(); }, token);
  save();
}

void ExtraDataManager::onTick() {
  // Counts stop at their largest value; about 68 years of seconds.
  if (record_.OnlineTime < std::numeric_limits<std::int32_t>::max()) ++record_.OnlineTime;
  if (tickNumber_ % 5 == 0) save();
  ++tickNumber_;
}

void ExtraDataManager::SetSound(bool on) {
  record_.Sound = on;
  save();
}

void ExtraDataManager::SetMusic(bool on) {
  record_.Music = on;
  save();
}

void ExtraDataManager::SetVibration(bool on) {
  record_.Vibration = on;
  save();
  if (vibration_) vibration_->SetMute(!on);
}

}  // namespace game
