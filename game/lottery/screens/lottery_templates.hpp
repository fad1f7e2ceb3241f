/*
 * Declares the call that registers the lottery screens with the asset loader, and one builder per
 * screen that takes the engine and a parent transform and returns a game object; forward
 * declarations keep engine headers out of its includers.
 */
#pragma once

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng

namespace fw {
class AssetLoader;
}

namespace game {

// The lottery's screens, drawn like the game's other screens.
void registerLotteryTemplates(fw::AssetLoader& loader);

eng::GameObject* buildUIRdmLotto(eng::Engine& e, eng::Transform* parent);
eng::GameObject* buildUIPickNumbers(eng::Engine& e, eng::Transform* parent);
eng::GameObject* buildUIGetRewards(eng::Engine& e, eng::Transform* parent);
eng::GameObject* buildUIPastDraw(eng::Engine& e, eng::Transform* parent);
eng::GameObject* buildUIExplanation(eng::Engine& e, eng::Transform* parent);
eng::GameObject* buildUIRdmLottoTutorial(eng::Engine& e, eng::Transform* parent);

}  // namespace game
