#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/async/task.hpp"
#include "framework/core/behaviour.hpp"

namespace fw {
class AssetLoader;
}

namespace game {

class IUI;

using ScreenFactory = std::function<std::unique_ptr<fw::Behaviour>()>;

// Opens a screen by name (with its behaviour, when the screen has a class) and waits for it. The
// board's screens are built separately from the board; until a screen's template exists in this
// build, the request is logged and play goes on.
eng::Task<void> OpenScreenIfPresent(IUI& ui, fw::AssetLoader& assets, std::string name, ScreenFactory make = {});

}  // namespace game
