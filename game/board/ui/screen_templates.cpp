/*
 * Connects template paths with the functions that build the game's screens. Functions are handed
 * to the loader, not finished objects, so each builder gets its engine and parent when it is
 * called. The remaining groups are added through their own register functions, and
 * registerEconomyTemplates brings in the shop and activity templates too.
 */
#include "game/board/ui/screen_templates.hpp"

#include "engine/core/game_object.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/reward/reward_anim.hpp"
#include "game/economy/diamond/diamond_template.hpp"
#include "game/economy/gift/gift_templates.hpp"

namespace game {

void registerScreenTemplates(fw::AssetLoader& loader) {
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIGame.prefab", buildUIGame);
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIPause.prefab", buildUIPause);
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIFinish.prefab", buildUIFinish);
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIReceive.prefab", buildUIReceive);
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIHome.prefab", buildUIHome);
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIGiftBallPanel.prefab", buildUIGiftBallPanel);
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIHighLayer.prefab", buildUIHighLayer);
  // The key is RewardAnimManager's own constant, so a changed path needs no edit here.
  loader.registerTemplate(RewardAnimManager::kIconTemplate, buildRewardAnimIcon);
  registerEconomyTemplates(loader);
  registerGiftTemplates(loader);
  registerMultiplierTemplates(loader);
  registerDiamondShopTemplates(loader);
}

}  // namespace game
