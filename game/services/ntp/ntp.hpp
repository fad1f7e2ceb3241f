#pragma once
#include <cstdint>

#include "game/services/core/service.hpp"

namespace game {

class INTP {
 public:
  virtual ~INTP() = default;
  // Unix seconds by network time once synchronised, else the device clock.
  virtual std::int64_t GetNowTimeStamp() const = 0;
  virtual bool IsSynced() const = 0;
};

class INTPInternal : public IServiceInternal {};

class NTPManager final : public INTP, public INTPInternal {
 public:
  eng::Task<fw::MaybeError> Start() override { return startedOk(); }
  void Quit() override;
  std::int64_t GetNowTimeStamp() const override;
  bool IsSynced() const override { return false; }
};

class NTPProvider final : public ServiceProvider<INTP, INTPInternal, NTPManager> {
 public:
  std::string serviceName() const override { return "Korvex.NTPManager"; }
};

}  // namespace game
