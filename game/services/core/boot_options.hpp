#pragma once
#include <string>

namespace game {

// What the first scene's bootstrap is given from outside: the folders of this run. Services that
// need a folder read the running boot's options here, so they do not depend on the bootstrap.
struct BootOptions {
  std::string assetRoot;   // empty: the build's assets folder
  std::string dataFolder;  // the persistent data folder

  // The options of the running boot; set by the first scene's bootstrap when it wakes.
  static const BootOptions& current();
  static void setCurrent(BootOptions options);
};

}  // namespace game
