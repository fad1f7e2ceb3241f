/*
 * Builds the drum's object tree in code: wall, template ball, rod, tray, and the LottoPhysic
 * component that runs them. buildDrum sets up the physics layers first, then adds the parts under
 * one root, and attaches LottoPhysic once the tree stands. Positions are relative to each part's
 * parent, so everything under the wall is measured from the drum's centre, 120 units above the
 * root's. Colliders repeat the sizes of the drawn shapes, so a change to one needs the same change
 * to the other.
 */
#include "game/lottery/drum/drum_template.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/physics/rigidbody2d.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/shell/ui/ui_build.hpp"
#include "game/lottery/drum/drum_layers.hpp"
#include "game/lottery/drum/lotto_phy_ball.hpp"
#include "game/lottery/drum/lotto_phy_circle.hpp"
#include "game/lottery/drum/lotto_physic.hpp"

namespace game {
namespace {

using namespace ui_build;
using eng::Vec2;


// Angles run anticlockwise from the positive x axis, so 270 is straight down: polar(400, 270) is
// about (0, -400).
Vec2 polar(float radius, float degrees) {
  const float a = degrees * std::numbers::pi_v<float> / 180.0f;
  return {radius * std::cos(a), radius * std::sin(a)};
}

// Reaches only the children that exist at the time of the call, so call it after the subtree is
// complete.
void setLayerDeep(eng::GameObject& o, int layer) {
  o.setLayer(layer);
  for (std::size_t i = 0; i < o.transform().childCount(); ++i) setLayerDeep(o.transform().child(i)->gameObject(), layer);
}

void buildWall(eng::Transform* root) {
  const float r = DrumShape::kInnerRadius;
  // The outer disc is 880 across and the glass over it 800, which leaves the 40-unit rim showing
  // as the wall.
  auto* wall = object(root, "Circle", at(kCentre, {0, DrumShape::kCentreY}, {2 * (r + DrumShape::kWallThickness), 2 * (r + DrumShape::kWallThickness)}));
  disc(*wall, eng::Color{1, 1, 1, 0.10f})->setRaycastTarget(false);
  auto* inner = object(&wall->transform(), "Glass", at(kCentre, {}, {2 * r, 2 * r}));
  disc(*inner, eng::Color{0.10f, 0.08f, 0.30f, 0.85f})->setRaycastTarget(false);
  wall->addComponent<eng::Rigidbody2D>();
  auto* poly = wall->addComponent<eng::PolygonCollider2D>();
  // The ring as short arcs, leaving the gap at the bottom (270 degrees) for the exit.
  constexpr float kStep = 10;
  std::vector<std::vector<Vec2>> paths;
  // With a 22-degree gap the arcs run from 281 to 619 degrees: 33 full steps of 10 and a last one
  // from 611 to 619. The 0.01 keeps rounding from adding a sliver at the end.
  for (float a = 270 + DrumShape::kGapDegrees / 2; a < 270 + 360 - DrumShape::kGapDegrees / 2 - 0.01f; a += kStep) {
    const float b = std::min(a + kStep, 270 + 360 - DrumShape::kGapDegrees / 2);
    const float outer = r + DrumShape::kWallThickness;
    // The corners go out along the outer edge and back along the inner one, so the outline does
    // not cross itself. The edges are straight, so midway along a 10-degree arc the inside lies at
    // about 398.5 units instead of 400.
    paths.push_back({polar(outer, a), polar(outer, b), polar(r, b), polar(r, a)});
  }
  poly->setPathCount(static_cast<int>(paths.size()));
  for (std::size_t i = 0; i < paths.size(); ++i) poly->setPath(static_cast<int>(i), paths[i]);
  auto* circle = wall->addComponent<LottoPhyCircle>();
  circle->Radius = r;
  circle->IntervalAngle = kStep;

  // The bottom plugs the gap: balls leave the drum only when pulled.
  const float gapWidth = 2 * r * std::sin(DrumShape::kGapDegrees / 2 * std::numbers::pi_v<float> / 180.0f) + 20;
  // The gap's chord at the inside radius is about 152.7 units; the extra 20 makes the plug 172.7,
  // wider also than the 167.9 chord at the outer radius. Its top is level with the inside radius
  // at -400 and its underside with the outer one at -440.
  auto* bottom = object(&wall->transform(), "Bottom", at(kCentre, {0, -r - DrumShape::kWallThickness / 2}, {gapWidth, DrumShape::kWallThickness}));
  panel(*bottom, palette::kGold, 12)->setRaycastTarget(false);
  bottom->addComponent<eng::BoxCollider2D>()->setSize({gapWidth, DrumShape::kWallThickness});
  bottom->addComponent<LottoBot>();

  // Spans -480 to -460 below the drum's centre, 20 units clear of the plug, and marks where a
  // pulled ball comes out.
  auto* exit = object(&wall->transform(), "Exit", at(kCentre, {0, -r - DrumShape::kWallThickness - 30}, {gapWidth, 20}));
  auto* box = exit->addComponent<eng::BoxCollider2D>();
  box->setSize({gapWidth, 20});
  circle->exitCollider = box;
  // Must come last, so that the glass, the bottom and the exit get the wall's layer too.
  setLayerDeep(*wall, DrumLayers::kBlockIndex);
}

void buildRod(eng::Transform* root) {
  auto* rod = object(root, "Rod", at(kCentre, {0, DrumShape::kCentreY}, {10, 10}));
  // Two bars crossed at right angles, each through the centre. A blade reaches 280 of the 400
  // units inside, which leaves about 120 at its tip, room for two balls of 60.
  for (int i = 0; i < 2; ++i) {
    auto* blade = object(&rod->transform(), i ? "Blade2" : "Blade1", at(kCentre, {}, {560, 26}));
    blade->transform().setLocalRotation(i * 90.0f);
    panel(*blade, palette::kOrange, 13)->setRaycastTarget(false);
    blade->addComponent<eng::Rigidbody2D>();
    blade->addComponent<eng::BoxCollider2D>()->setSize({560, 26});
    // The layer is set on the blades alone, as the hub has no collider.
    blade->setLayer(DrumLayers::kRodIndex);
  }
  auto* hub = object(&rod->transform(), "Hub", at(kCentre, {}, {70, 70}));
  disc(*hub, palette::kGold)->setRaycastTarget(false);
  rod->addComponent<LottoPhyRod>();
}

}  // namespace

eng::GameObject* buildDrumBall(eng::Engine& e, eng::Transform* parent) {
  (void)e;
  const float d = 2 * LottoPhyBall::kRadius;
  auto* ball = object(parent, "Ball", at(kCentre, {}, {d, d}));
  disc(*ball, eng::Color::rgba8(0xFF, 0xC8, 0x2E))->setRaycastTarget(false);
  label(&ball->transform(), "Text", eng::ui::RectDef::stretch(), {.text = "", .size = 30, .color = palette::kInk});
  ball->addComponent<eng::Rigidbody2D>();
  ball->addComponent<eng::CircleCollider2D>()->setRadius(LottoPhyBall::kRadius);
  ball->setLayer(DrumLayers::kBallIndex);
  // Added last, when the body, collider and label it works with are already on the ball.
  ball->addComponent<LottoPhyBall>();
  return ball;
}

eng::GameObject* buildDrum(eng::Engine& e, eng::Transform* parent) {
  DrumLayers::Setup(e);
  auto* root = object(parent, "LottoPhysic", at(kCentre, {}, {900, 1100}));
  auto* rt = &root->transform();
  buildWall(rt);
  // Both ball parents sit unshifted at the root's origin, so a local position means the same under
  // either and a ball can move from one to the other without conversion.
  auto* balls = object(rt, "Balls", at(kCentre, {}, {0, 0}));
  buildDrumBall(e, &balls->transform());
  buildRod(rt);
  auto* front = object(rt, "Front", at(kCentre, {}, {0, 0}));
  // The tray under the exit, on the pulled balls' layer, where they land.
  const float trayY = DrumShape::kCentreY - DrumShape::kInnerRadius - 320;
  // trayY is 120 - 400 - 320 = -600, so the tray's top is at -588, 238 units below the exit's
  // centre at -350.
  auto* tray = object(rt, "Tray", at(kCentre, {0, trayY}, {260, 24}));
  panel(*tray, palette::kPanelDeep, 12)->setRaycastTarget(false);
  tray->addComponent<eng::BoxCollider2D>()->setSize({260, 24});
  tray->setLayer(DrumLayers::kRewardBallIndex);
  auto* drum = root->addComponent<LottoPhysic>();
  drum->BallParent = balls;
  drum->FrontBallParent = front;
  return root;
}

}  // namespace game
