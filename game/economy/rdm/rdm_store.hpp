#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng::io {
class Preferences;
}

namespace game::RdmNS {

// The redeem client's values in the player preferences: each under "RDM_" + its name, with an
// index of every key written so far ("RDM_all_keys": "<key>#<type digit>," per key in the order
// of first write; 1 integer, 2 text, 3 float). While no store is open, reads give their defaults
// and writes do nothing.
class RdmStore {
 public:
  static constexpr const char* keyPrefix = "RDM_";
  static constexpr const char* ALL_KEYS = "RDM_all_keys";

  static void Open(std::shared_ptr<eng::io::Preferences> preferences);
  static void Close();
  static bool IsOpen();

  static std::int32_t GetInt(const std::string& name, std::int32_t fallback);
  static std::string GetString(const std::string& name, const std::string& fallback);
  static float GetFloat(const std::string& name, float fallback);
  static void SetInt(const std::string& name, std::int32_t value);
  static void SetString(const std::string& name, const std::string& value);
  static void SetFloat(const std::string& name, float value);
  static void AddInt(const std::string& name, std::int32_t amount);
  static void AddFloat(const std::string& name, float amount);
  // Writes the preference file.
  static void Save();

  // Every indexed key (with the prefix) and its value as text, in index order; keys of an unknown
  // type digit are left out.
  static std::vector<std::pair<std::string, std::string>> GetAll();

 private:
  static void RecordKey(const std::string& fullKey, char typeDigit);
};

}  // namespace game::RdmNS
