#pragma once
#include <string>
#include <vector>

namespace game {

// The owner of the saved records' executors.
class IEntityManager {
 public:
  virtual ~IEntityManager() = default;
  // Record names in the order they were loaded.
  virtual const std::vector<std::string>& LoadedRecords() const = 0;
};

class EntityManager final : public IEntityManager {
 public:
  EntityManager();
  const std::vector<std::string>& LoadedRecords() const override { return loaded_; }

 private:
  std::vector<std::string> loaded_;
};

}  // namespace game
