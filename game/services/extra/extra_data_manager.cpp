#include "game/services/extra/extra_data_manager.hpp"

#include <functional>
#include <stdexcept>
#include <string>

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
    if (persist_->Exists(kIdentifier)) {
      std::string why;
      if (load(why)) {
        record_.FirstPlay = false;  // the file keeps its value until the next save
      } else {
        // The unreadable file was moved aside by the load; a new record takes its place.
        if (failure.empty()) failure = "the stored record cannot be read: " + why;
        record_ = ExtraEntity{};
        save();
      }
    } else if (!save() && failure.empty()) {
      failure = "the new record cannot be saved";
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

bool ExtraDataManager::load(std::string& error) {
  ExtraEntity fresh;
  const LoadStatus status = persist_->LoadObject(kIdentifier, ObjectRef::of(fresh), PersistArgs{.serializer = &serializer_});
  if (!status.loaded()) {
    error = status.error;
    return false;
  }
  record_ = fresh;
  return true;
}

bool ExtraDataManager::save() {
  if (!persist_) return false;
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
    ++record_.ActiveDay;
    record_.OnlineTime = 0;
  }
  record_.LastTimeStamp = now;
  tickNumber_ = 0;
  tick_ = eng::interval(1.0, eng::TimeBase::Real, [this] { onTick(); }, token);
  save();
}

void ExtraDataManager::onTick() {
  ++record_.OnlineTime;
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
