// The game screen's template: the HUD across the top above the board's drop line, the countdown
// in the middle of the board and the aim tip frames.
#include "engine/core/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/slider.hpp"
#include "game/board/effect/screen_effects.hpp"
#include "game/board/hud/ui_game.hpp"
#include "game/board/rdm/rdm_bar_template.hpp"
#include "game/board/ui/common_tip.hpp"
#include "game/board/ui/screen_templates.hpp"
#include "game/shell/ui/ui_build.hpp"

namespace game {

namespace {

using namespace ui_build;
using eng::Vec2;

constexpr Vec2 kTopLeft{0, 1};
constexpr Vec2 kTopRight{1, 1};

// The button hangs by its top right corner, so pos is the gap to the parent's top right. At {-36,
// -40} it covers 36 to 186 units from the right edge; the one at -230 starts 44 units further
// left.
void propButton(eng::Transform* top, const char* name, Icon which, eng::Color color, Vec2 pos) {
  auto* b = squareButton(top, name, at(kTopRight, pos, {150, 150}, kTopRight), color, 40);
  icon(&b->transform(), "icon", which, {112, 112}, {0, 4});
  // The advertisement badge: a film to watch for one more prop.
  auto* ad = object(&b->transform(), "ad", at({1, 0}, {14, -14}, {78, 60}, {1, 0}));
  // Badges stick out over the button's corners and take no raycasts, so they cannot catch a press
  // meant for the button.
  panel(*ad, palette::kPink, 22, 0)->setRaycastTarget(false);
  icon(&ad->transform(), "film", Icon::Film, {56, 56});
  // The count badge.
  auto* point = object(&b->transform(), "point", at({1, 1}, {16, 16}, {64, 64}, {1, 1}));
  disc(*point, palette::kPink)->setRaycastTarget(false);
  label(&point->transform(), "TxtNum", eng::ui::RectDef::stretch(), {.text = "0", .size = 38, .color = eng::Color::white()});
}

// The disc is centred on a fraction of the parent's size, so it keeps its relative place if the
// row changes width. The label gets its own name because both discs share this structure and their
// numbers must be told apart.
eng::GameObject* levelDisc(eng::Transform* parent, const char* name, const char* labelName, eng::Color color, Vec2 anchor) {
  auto* d = object(parent, name, at(anchor, {}, {104, 104}, {0.5f, 0.5f}));
  disc(*d, color)->setRaycastTarget(false);
  auto* ring = object(&d->transform(), "ring", eng::ui::RectDef::stretch());
  auto* img = ring->addComponent<eng::ui::Image>();
  img->setSprite(roundedShape(52, 0));
  img->setType(eng::ui::Image::Type::Sliced);
  img->setColor({1, 1, 1, 0});
  // The number keeps inside the disc: its box is narrower than the disc, and longer levels shrink.
  label(&d->transform(), labelName, at({0.5f, 0.5f}, {}, {84, 104}),
        {.text = "1", .size = 48, .color = eng::Color::white(), .outline = 3, .outlineColor = palette::kPanelDeep});
  return d;
}

}  // namespace

eng::GameObject* buildUIGame(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIGame>(e, parent, kGameLayer);
  auto* pageT = &page->transform();

  eng::ui::RectDef topDef{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 400}};
  auto* top = object(pageT, "Top", topDef);
  auto* topT = &top->transform();

  auto* pause = squareButton(topT, "BtnPause", at(kTopLeft, {36, -40}, {130, 130}, kTopLeft), palette::kPurple, 40);
  icon(&pause->transform(), "icon", Icon::Pause, {92, 92});

  auto* score = object(topT, "ScoreBox", at(kTop, {-70, -36}, {380, 170}, kTop));
  panel(*score, palette::kHudPill, 48)->setRaycastTarget(false);
  label(&score->transform(), "Title", at(kTop, {0, -14}, {360, 44}, kTop),
        {.text = "SCORE", .size = 36, .color = palette::kGold});
  label(&score->transform(), "TxtScore", at(kTop, {0, -53}, {360, 110}, kTop),
        {.text = "0", .size = 86, .color = eng::Color::white(), .outline = 4, .outlineColor = palette::kPanelDeep});

  propButton(topT, "BtnHammer", Icon::Hammer, palette::kOrange, {-230, -40});
  propButton(topT, "BtnAbsorb", Icon::Absorb, palette::kBlue, {-36, -40});

  auto* level = object(topT, "Level", at(kTop, {0, -236}, {960, 110}, kTop));
  // Corner radii stay below half the heights: the slices of a pill must not overlap.
  auto* track = object(&level->transform(), "Track", at({0.5f, 0.5f}, {}, {940, 84}));
  panel(*track, palette::kHudPill, 40)->setRaycastTarget(false);
  auto* sliderObj = object(&level->transform(), "Slider", at({0.5f, 0.5f}, {}, {700, 36}));
  panel(*sliderObj, eng::Color{0, 0, 0, 0.35f}, 16)->setRaycastTarget(false);
  auto* fill = object(&sliderObj->transform(), "Fill", eng::ui::RectDef::stretch());
  panel(*fill, palette::kGold, 16)->setRaycastTarget(false);
  auto* slider = sliderObj->addComponent<eng::ui::Slider>();
  slider->setColors({eng::Color::white(), eng::Color::white(), eng::Color::white()});
  slider->setInteractable(false);
  slider->setMinValue(0);
  slider->setMaxValue(UIGame::kLevelBalls);
  slider->setFillRect(&eng::ui::rectOf(*fill));
  levelDisc(&level->transform(), "CurLevel", "TxtCurLevel", palette::kGreen, {0.06f, 0.5f});
  levelDisc(&level->transform(), "NextLevel", "TxtNextLevel", palette::kPink, {0.94f, 0.5f});

  // The finish countdown: a big number over a red badge in the middle of the board.
  auto* tip = object(pageT, "PreFinishTip", at({0.5f, 0.5f}, {0, 160}, {320, 320}));
  auto* group = tip->addComponent<eng::ui::CanvasGroup>();
  group->setBlocksRaycasts(false);
  auto* halo = object(&tip->transform(), "Halo", eng::ui::RectDef::stretch());
  disc(*halo, eng::Color{1, 0.3f, 0.35f, 0.35f});
  auto* badge = object(&tip->transform(), "Badge", at({0.5f, 0.5f}, {}, {250, 250}));
  disc(*badge, palette::kRed);
  label(&tip->transform(), "TxtTip", eng::ui::RectDef::stretch(),
        {.text = "5", .size = 190, .color = eng::Color::white(), .outline = 6, .outlineColor = palette::kPanelDeep});
  tip->setActive(false);

  auto* effects = object(pageT, "Effects", eng::ui::RectDef::stretch());
  // The particles draw on the UI layer, where the UI camera sees them, above the screens.
  const int uiLayer = eng::ui::Canvas::kUiLayer;
  auto* up = object(&effects->transform(), "LevelUp", at(kTopLeft, {96, -291}, {10, 10}));
  screen_effects::buildLevelUpHalo(&up->transform(), uiLayer);
  auto* up2 = object(&effects->transform(), "LevelUp2", at(kTop, {0, -291}, {10, 10}));
  screen_effects::buildLevelUpStars(&up2->transform(), uiLayer);
  screen_effects::buildFireworks(&effects->transform(), uiLayer);

  // The aim tip frame slides down below the HUD from above the screen.
  auto* tips = object(pageT, "CommonTip", eng::ui::RectDef::stretch());
  auto* target = object(&tips->transform(), "TargetPos", at(kTop, {0, -500}, {10, 10}));
  auto frame = [&](const char* name, eng::Color color) {
    auto* f = object(&tips->transform(), name, at(kTop, {0, 160}, {880, 150}));
    panel(*f, color, 44, 10)->setRaycastTarget(false);
    auto* txt = label(&f->transform(), "TxtInfo", at({0.5f, 0.5f}, {}, {840, 130}),
                      {.text = "", .size = 40, .color = eng::Color::white(), .wrap = true});
    return std::make_pair(f, txt);
  };
  // Only the aim frame: the ordinary tips are the top layer's toast's, so that each shows once.
  auto [prop, propTxt] = frame("FrameProp", palette::kPurple);
  auto* ct = tips->addComponent<CommonTip>();
  ct->m_TargetPos = &eng::ui::rectOf(*target);
  ct->m_FrameProp = prop;
  ct->m_TxtInfoProp = propTxt;
  buildRdmBar(pageT);
  return page;
}

}  // namespace game
