#include "game/board/ball/ball_template.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/material.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/render/alpha_group.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/ball/ball.hpp"
#include "game/board/pool/ball_pool.hpp"
#include "game/board/sprite/ball_faces.hpp"
#include "game/shell/config/game_const.hpp"

namespace game {

namespace {

// Some grip and a little bounce: piles settle within a few seconds and still roll into gaps.
const std::shared_ptr<eng::PhysicsMaterial2D>& ballMaterial() {
  static const auto m = eng::PhysicsMaterial2D::create("Ball", 0.25f, 0.05f);
  return m;
}

eng::SpriteRenderer* addSprite(eng::Engine& e, eng::GameObject& parent, const char* name, const char* sprite,
                               float size, int order) {
  auto* obj = e.createObject(name, &parent.transform());
  auto* r = obj->addComponent<eng::SpriteRenderer>();
  if (sprite) r->setSprite(BallFaces::Atlas()->getSprite(sprite));
  r->setDrawSize({size, size});
  r->setSortingOrder(order);
  return r;
}

}  // namespace

void registerBallTemplate(fw::AssetLoader& loader) {
  loader.registerTemplate(BallPool::kTemplate, [](eng::Engine& e, eng::Transform* parent) {
    auto* root = e.createObject("Ball", parent);
    // Built inactive: the ball wakes once every part is in place.
    root->setActive(false);
    root->setTag(GameConst::Tag_Ball);
    auto* body = root->addComponent<eng::Rigidbody2D>();
    body->setUseAutoMass(true);
    body->setGravityScale(1.6f);
    // Discrete: a ball never moves its own size in one step, and continuous collision between
    // the balls of a full pile costs more than the whole rest of the step.
    body->setCollisionDetectionMode(eng::CollisionDetectionMode2D::Discrete);
    auto* collider = root->addComponent<eng::CircleCollider2D>();
    collider->setRadius(0.5f);
    collider->setSharedMaterial(ballMaterial());
    auto* group = root->addComponent<eng::SortingGroup>();
    group->setSortingLayerName(GameConst::SortingLayer_BallNormal);
    auto* alpha = root->addComponent<eng::AlphaGroup>();

    auto* outline = addSprite(e, *root, "OutLine", BallFaces::kOutline, 1.14f, 0);
    auto* icon = addSprite(e, *root, "Icon", nullptr, 1.0f, 1);
    auto* ppIcon = addSprite(e, *root, "PPIcon", nullptr, 0.5f, 2);
    ppIcon->gameObject().setActive(false);
    auto* absorb = addSprite(e, *root, "StateAbsorb", BallFaces::kAbsorbMarker, 1.2f, 3);
    absorb->gameObject().setActive(false);

    auto* ball = root->addComponent<Ball>();
    ball->m_BallIcon = icon;
    ball->m_ppIcon = ppIcon;
    ball->m_StateAbsorb = &absorb->gameObject();
    ball->m_OutLine = outline;
    ball->m_SortingGroup = group;
    ball->_ballIconCollider = collider;
    ball->_rigidbody = body;
    ball->_group2D = alpha;
    root->setActive(true);
    return root;
  });
}

}  // namespace game
