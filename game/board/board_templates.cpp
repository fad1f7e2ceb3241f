#include "game/board/board_templates.hpp"

#include "engine/render/render_system.hpp"
#include "game/board/ball/ball_template.hpp"
#include "game/board/board/board_template.hpp"
#include "game/board/pool/effect_templates.hpp"
#include "game/board/sprite/atlas_asset.hpp"
#include "game/shell/config/game_const.hpp"

namespace game {

void registerBoardTemplates(fw::AssetLoader& loader) {
  registerBoardTemplate(loader);
  registerBallTemplate(loader);
  registerEffectTemplates(loader);
  registerAtlasTemplates(loader);
}

void setupBoardLayers(eng::Engine& engine) {
  // Back to front: leaving balls ("Default") under the board's balls, effects above them.
  auto& layers = eng::RenderSystem::of(engine).sortingLayers();
  layers.add(GameConst::SortingLayer_BallNormal);
  layers.add("Effect");
}

}  // namespace game
