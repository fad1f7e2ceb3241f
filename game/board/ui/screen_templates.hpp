#pragma once
#include "game/shell/ui/panel_layers.hpp"

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng

namespace fw {
class AssetLoader;
}

namespace game {

// The templates of the game screens, the top layer and the reward flight's icon.
void registerScreenTemplates(fw::AssetLoader& loader);
// The reward economy's popups: collect popups, completion notices and the rating prompt.
void registerEconomyTemplates(fw::AssetLoader& loader);
// The cash shops with their rows, the cash-out, account and waiting screens and the ticket tip.
void registerShopTemplates(fw::AssetLoader& loader);
// The activity screens: tasks, lucky spin and daily.
void registerActivityTemplates(fw::AssetLoader& loader);
// The multiplier collect popup, opened by name.
void registerMultiplierTemplates(fw::AssetLoader& loader);

// Builders, each next to its panel.
eng::GameObject* buildUIGame(eng::Engine& e, eng::Transform* parent);
eng::GameObject* buildUIPause(eng::Engine& e, eng::Transform* parent);
eng::GameObject* buildUIFinish(eng::Engine& e, eng::Transform* parent);
eng::GameObject* buildUIReceive(eng::Engine& e, eng::Transform* parent);
eng::GameObject* buildUIHome(eng::Engine& e, eng::Transform* parent);
eng::GameObject* buildUIGiftBallPanel(eng::Engine& e, eng::Transform* parent);
eng::GameObject* buildUIHighLayer(eng::Engine& e, eng::Transform* parent);
eng::GameObject* buildRewardAnimIcon(eng::Engine& e, eng::Transform* parent);

}  // namespace game
