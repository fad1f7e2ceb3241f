#pragma once
#include <concepts>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "game/services/persist/persist.hpp"
#include "game/shell/entity/base_entity.hpp"
#include "game/shell/entity/guid.hpp"

namespace game {

// A saved record's executor as the entity manager holds it, whatever its record.
class IEntityExcute {
 public:
  virtual ~IEntityExcute() = default;
  virtual void Load(IPersist& persist) = 0;
  virtual const std::string& identifier() const = 0;
};

// The one owner of a saved record T (derived from BaseEntity, with `kName`, its simple class
// name): loads it once, keeps it in memory for the whole run and writes the whole record through
// the persistence service after a change. The record's identifier, and so its file name, is T's
// simple class name.
template <class T>
class BaseEntityExcute : public IEntityExcute {
  static_assert(std::is_base_of_v<BaseEntity, T>, "a saved record derives from BaseEntity");

 public:
  using Record = T;

  BaseEntityExcute() : identifier_(T::kName) {}
  ~BaseEntityExcute() override {
    // A save still waiting for the end of the frame is written now, not lost.
    if (auto* e = eng::Engine::current()) e->runFrameEndNow(this);
  }
  BaseEntityExcute(const BaseEntityExcute&) = delete;
  BaseEntityExcute& operator=(const BaseEntityExcute&) = delete;

  // Reads the record when its file exists; values out of their range are mended (and logged). A
  // missing record, and a damaged one (moved aside by the persistence service), starts from its
  // defaults with a new GUID and is saved at once, so after start-up every record file exists. A
  // record that is there but cannot be read (no permission, too large, an I/O error), or a damaged
  // one that could not be moved aside, may still be whole: the run works from the defaults in
  // memory and never saves over it.
  void Load(IPersist& persist) override {
    persist_ = &persist;
    unreadable_.clear();
    if (persist.Exists(identifier_)) {
      const LoadStatus status = persist.LoadInto(identifier_, Entity, serializer_);
      if (status.loaded()) {
        mendRead();
        return;
      }
      const bool damagedAndMoved = status.outcome == LoadStatus::Outcome::Damaged && !status.movedTo.empty();
      if (!damagedAndMoved && status.outcome != LoadStatus::Outcome::Missing) {
        unreadable_ = status.error.empty() ? std::string("the file cannot be read") : status.error;
        eng::Log::error("{}: the saved record cannot be read ({}); this run starts from its defaults and saves nothing over it",
                        identifier_, unreadable_);
        Entity = T{};
        Entity.UUID = NewGuid();
        return;
      }
      if (damagedAndMoved) eng::Log::warning("{}: the saved record is unusable; it starts again from its defaults", identifier_);
    }
    Entity = T{};
    Entity.UUID = NewGuid();
    UpdateEntity();
  }

  // Writes the whole record. A failure keeps the old file; the persistence service logs it, and
  // the record in memory stays as it is. Nothing is written over a record that could not be read.
  // Within a frame the save waits for the frame's end, so a record changed several times in one
  // frame (a merge's score, balls and level) is serialised once; a clean quit, focus loss or pause
  // saves it at once (see eng::Engine::atFrameEnd) and waits until it is on the disk.
  PersistStatus UpdateEntity() {
    if (!persist_) return PersistStatus::failure(identifier_ + " was never loaded");
    if (!unreadable_.empty()) return PersistStatus::failure(identifier_ + " is kept as it is: " + unreadable_);
    if (auto* e = eng::Engine::current(); e && e->inFrame()) {
      e->atFrameEnd(this, [this] { persist_->Save(identifier_, Entity, serializer_); });
      return {};
    }
    return persist_->Save(identifier_, Entity, serializer_);
  }

  // Why the stored record could not be read; empty when it was read, created or replaced.
  const std::string& unreadable() const { return unreadable_; }

  const std::string& identifier() const override { return identifier_; }

  // The record, owned here; code that changes it directly leaves the save to a later UpdateEntity.
  T Entity;

 protected:
  IPersist* persist() const { return persist_; }

 private:
  void mendRead() {
    if constexpr (requires(T& t) { { t.mendRead() } -> std::same_as<std::vector<std::string>>; }) {
      const std::vector<std::string> mended = Entity.mendRead();
      for (const auto& what : mended) eng::Log::warning("{}: a stored value was out of range: {}", identifier_, what);
    }
  }

  std::string identifier_;
  JsonSerializer serializer_;
  IPersist* persist_ = nullptr;
  std::string unreadable_;
};

}  // namespace game
