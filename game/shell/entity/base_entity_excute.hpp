#pragma once
#include <string>
#include <type_traits>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/services/persist/persist.hpp"
#include "game/shell/entity/base_entity.hpp"
#include "game/shell/entity/guid.hpp"

namespace game {

// The one owner of a saved record T (derived from BaseEntity, with `kName`, its simple class
// name): loads it once, keeps it in memory for the whole run and writes the whole record through
// the persistence service after a change. The record's identifier, and so its file name, is T's
// simple class name.
template <class T>
class BaseEntityExcute {
  static_assert(std::is_base_of_v<BaseEntity, T>, "a saved record derives from BaseEntity");

 public:
  BaseEntityExcute() : identifier_(T::kName) {}
  virtual ~BaseEntityExcute() {
    // A save still waiting for the end of the frame is written now, not lost.
    if (auto* e = eng::Engine::current()) e->runFrameEndNow(this);
  }
  BaseEntityExcute(const BaseEntityExcute&) = delete;
  BaseEntityExcute& operator=(const BaseEntityExcute&) = delete;

  // Reads the record when its file exists. Otherwise, and when the file could not be read (the
  // persistence service has moved it aside), the record starts from its defaults with a new
  // GUID and is saved at once, so after start-up every record file exists.
  virtual void Load(IPersist& persist) {
    persist_ = &persist;
    if (persist.Exists(identifier_)) {
      if (auto loaded = persist.Load<T>(identifier_, serializer_)) {
        Entity = std::move(*loaded);
        return;
      }
      eng::Log::warning("{}: the saved record is unusable; it starts again from its defaults", identifier_);
    }
    Entity = T{};
    Entity.UUID = NewGuid();
    UpdateEntity();
  }

  // Writes the whole record. A failure keeps the old file; the persistence service logs it, and
  // the record in memory stays as it is. Within a frame the write waits for the frame's end, so a
  // record changed several times in one frame (a merge's score, balls and level) is written once;
  // a clean quit, focus loss or pause writes it at once (see eng::Engine::atFrameEnd).
  PersistStatus UpdateEntity() {
    if (!persist_) return PersistStatus::failure(identifier_ + " was never loaded");
    if (auto* e = eng::Engine::current(); e && e->inFrame()) {
      e->atFrameEnd(this, [this] { persist_->Save(identifier_, Entity, serializer_); });
      return {};
    }
    return persist_->Save(identifier_, Entity, serializer_);
  }

  const std::string& identifier() const { return identifier_; }

  // The record, owned here; code that changes it directly leaves the save to a later UpdateEntity.
  T Entity;

 protected:
  IPersist* persist() const { return persist_; }

 private:
  std::string identifier_;
  JsonSerializer serializer_;
  IPersist* persist_ = nullptr;
};

}  // namespace game
