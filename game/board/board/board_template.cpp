/*
 * Builds the board's object tree in code and registers it as the template the game controller
 * names. Walls and floor are solid-filled boxes, the top edge is a trigger line, and an empty
 * container takes the balls. The edge and the container are handed to the GameBoard behaviour
 * before it is attached, and the root is switched on last.
 */
#include "game/board/board/board_template.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/core/behaviour_host.hpp"
#include "game/board/board/game_board.hpp"
#include "game/board/flow/game_controller.hpp"

namespace game {

namespace {

void addBlock(eng::Engine& e, eng::GameObject& parent, const char* name, eng::Vec2 centre, eng::Vec2 size,
              eng::Color color) {
  auto* obj = e.createObject(name, &parent.transform());
  obj->transform().setLocalPosition({centre.x, centre.y, 0});
  auto* box = obj->addComponent<eng::BoxCollider2D>();
  box->setSize(size);
  auto* r = obj->addComponent<eng::SpriteRenderer>();
  r->setSolidFill(true);
  r->setDrawSize(size);
  r->setColor(color);
  r->setSortingOrder(-10);
}

}  // namespace

void registerBoardTemplate(fw::AssetLoader& loader) {
  loader.registerTemplate(GameController::kBoardTemplate, [](eng::Engine& e, eng::Transform* parent) {
    using L = BoardLayout;
    auto* root = e.createObject("GameBoard", parent);
    // Stays inactive until the behaviour is attached, since GameBoard::onEnable reads its drop
    // bounds from the edge.
    root->setActive(false);

    auto* walls = e.createObject("Walls", &root->transform());
    const eng::Color wall{0.18f, 0.22f, 0.34f, 1};
    // Wall centres lie at 5.2 + 0.3 = 5.5, which keeps the inner faces at 5.2. The height is 9.6 +
    // 7.8 + 0.6 = 18 around a middle of 0.6, so the walls run from -8.4, the underside of the
    // floor, up to 9.6.
    const float half = L::kInnerHalfWidth + L::kWallThickness / 2;
    const float wallHeight = L::kWallTopY - L::kFloorY + L::kWallThickness;
    const float wallMid = (L::kWallTopY + L::kFloorY - L::kWallThickness) / 2;
    addBlock(e, *walls, "Left", {-half, wallMid}, {L::kWallThickness, wallHeight}, wall);
    addBlock(e, *walls, "Right", {half, wallMid}, {L::kWallThickness, wallHeight}, wall);
    addBlock(e, *walls, "Floor", {0, L::kFloorY - L::kWallThickness / 2},
             {2 * L::kInnerHalfWidth + 2 * L::kWallThickness, L::kWallThickness}, wall);

    auto* top = e.createObject("BoardEdgeTop", &root->transform());
    top->setTag("BoardEdgeTop");
    top->transform().setLocalPosition({0, L::kTopEdgeY, 0});
    auto* edge = top->addComponent<eng::EdgeCollider2D>();
    // The left end must come first: GameBoard takes point 0 as its smallest x and point 1 as its
    // largest.
    edge->setPoints({{-L::kInnerHalfWidth, 0}, {L::kInnerHalfWidth, 0}});
    // A line the pile may grow through: touching it stops the drops and arms the end check.
    edge->setIsTrigger(true);
    auto* line = top->addComponent<eng::SpriteRenderer>();
    line->setSolidFill(true);
    line->setDrawSize({2 * L::kInnerHalfWidth, 0.05f});
    line->setColor({1, 0.35f, 0.35f, 0.6f});

    auto* container = e.createObject("ContainerBall", &root->transform());

    auto* host = root->addComponent<fw::BehaviourHost>();
    auto board = std::make_unique<GameBoard>();
    board->m_BoardEdgeTop = edge;
    board->m_ContainerBall = container;
    host->attach(std::move(board));
    root->setActive(true);
    return root;
  });
}

}  // namespace game
