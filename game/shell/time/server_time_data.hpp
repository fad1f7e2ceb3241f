#pragma once
#include <cstdint>

namespace game {

// The run's server clock: the time the time endpoint gave, moved on by the real time since the
// answer arrived. Until an answer has arrived it runs on the device's UTC time, and reading the
// success flag asks the endpoint again (when no request is running), so whoever polls the flag
// drives the retries.
struct ServerTimeData {
  // Unix seconds: the server's time when its answer was stored; before that, the device's UTC
  // time when the record was made or when the last request failed.
  std::int64_t UnitxStartTimeStamp = 0;

  ServerTimeData();

  // Now on the server clock, in Unix seconds.
  std::int64_t TimeStamp() const;
  // True once an answer has been stored; while false, each read fires a new request.
  bool Suc();
  bool succeeded() const { return suc_; }
  void SetInfo(bool suc, std::int64_t stamp);

 private:
  bool suc_ = false;
  double storedAtRealSeconds_ = 0;  // the engine's real time when the stamp was stored
};

}  // namespace game
