// Templates of the flow screens: a dimmed board behind a deep panel with a title, the screen's
// texts and big rounded buttons with an icon and a word each.
#include "engine/core/engine.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "game/board/screens/ui_finish.hpp"
#include "game/board/screens/ui_gift_ball_panel.hpp"
#include "game/board/screens/ui_home.hpp"
#include "game/board/screens/ui_pause.hpp"
#include "game/board/sprite/ball_faces.hpp"
#include "game/board/ui/screen_templates.hpp"
#include "game/shell/ui/quiet_button.hpp"
#include "game/shell/ui/ui_build.hpp"

namespace game {

namespace {

using namespace ui_build;
using eng::Vec2;


// Fixes the title size and vertical offset shared by the flow screens and returns the panel, not
// the page, so callers hang their parts on the result. The call inside needs its ui_build::
// prefix, because the plain name would find this function itself.
eng::GameObject* dialog(eng::Transform* page, Vec2 size, const char* title, eng::Color titleColor = eng::Color::white()) {
  return ui_build::dialog(page, {.size = size, .title = title, .titleColor = titleColor, .titleSize = 76, .offsetY = 40});
}


// Both icons are built into the one button and only iconOff starts hidden, so a fresh switch reads
// as on until the pair is toggled. x is the button's centre: at -240, 0 and 240 the 180 wide
// buttons stand 60 apart.
void switchButton(eng::Transform* parent, const char* name, float x, Icon on, Icon off) {
  auto* b = roundButton(parent, name, at(kTop, {x, -220}, {180, 180}, kTop), palette::kBlue);
  icon(&b->transform(), "iconOn", on, {120, 120});
  auto* offIcon = icon(&b->transform(), "iconOff", off, {120, 120});
  offIcon->gameObject().setActive(false);
}

// y is the crown's top edge, measured from the panel's top, and the labels follow from it. With y
// = -200 the crown takes -200 to -330, the score -340 to -570 and the best score -590 to -670, so
// a button below must start lower than that.
void scoreTexts(eng::Transform* p, float y) {
  auto* crown = icon(p, "Crown", Icon::Crown, {130, 130});
  // Replaces the rect that icon() set, so that the crown hangs from the panel's top edge like the
  // labels under it.
  eng::ui::rectOf(crown->gameObject()).set(at(kTop, {0, y}, {130, 130}, kTop));
  label(p, "TxtScore", at(kTop, {0, y - 140}, {760, 230}, kTop),
        {.text = "SCORE\n0", .size = 72, .color = eng::Color::white()});
  label(p, "TxtBestScore", at(kTop, {0, y - 390}, {760, 80}, kTop),
        {.text = "BEST:0", .size = 50, .color = palette::kCreamDeep});
}

}  // namespace

// Like the other builders here, returns the page that carries the behaviour, while the controls
// are children of the panel inside it.
eng::GameObject* buildUIPause(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIPause>(e, parent, kFlowLayer);
  auto* p = dialog(&page->transform(), {860, 1140}, "PAUSED");
  auto* pt = &p->transform();
  switchButton(pt, "BtnSound", -240, Icon::Sound, Icon::SoundOff);
  switchButton(pt, "BtnMusic", 0, Icon::Music, Icon::MusicOff);
  switchButton(pt, "BtnVibrate", 240, Icon::Vibrate, Icon::VibrateOff);
  wideButton(pt, "BtnContinue", -480, palette::kGreen, Icon::Play, "CONTINUE");
  wideButton(pt, "BtnRestart", -680, palette::kOrange, Icon::Restart, "RESTART");
  wideButton(pt, "BtnHome", -880, palette::kPurple, Icon::Home, "HOME");
  return page;
}

// The score block ends at -670, which keeps it clear of the single button at -860.
eng::GameObject* buildUIFinish(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIFinish>(e, parent, kFlowLayer);
  auto* p = dialog(&page->transform(), {860, 1080}, "GAME OVER", palette::kGold);
  scoreTexts(&p->transform(), -200);
  wideButton(&p->transform(), "BtnRestart", -860, palette::kGreen, Icon::Restart, "PLAY AGAIN", {660, 160});
  return page;
}

// Uses the finish screen's score block at the same height; the panel is 120 taller to hold a
// second button.
eng::GameObject* buildUIReceive(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIReceive>(e, parent, kFlowLayer);
  auto* p = dialog(&page->transform(), {860, 1200}, "NO MOVES LEFT", palette::kGold);
  auto* pt = &p->transform();
  scoreTexts(pt, -200);
  wideButton(pt, "BtnReceive", -840, palette::kGreen, Icon::Film, "REVIVE", {660, 160});
  // Named BtnContinue as on the pause screen, though here it declines the offer.
  quietButton(pt, "BtnContinue", -1040, "NO, THANKS", {500, 110}, {.fades = true});
  return page;
}

// Has no dialog panel: the parts sit on the page itself, placed from its centre. The title spans
// 520 to 320, the card 240 to -200 and the start button -270 to -450, so moving one means checking
// its neighbours.
eng::GameObject* buildUIHome(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIHome>(e, parent, kFlowLayer);
  auto* pt = &page->transform();
  auto* bg = object(pt, "Background", eng::ui::RectDef::stretch());
  bg->addComponent<eng::ui::Image>()->setColor(eng::Color::rgba8(0x33, 0x4A, 0x7A));
  // A few balls resting around the title: the board's own faces.
  struct Ball {
    // Offset of the ball's centre from the page's centre.
    Vec2 at;
    float size;
    const char* face;
  };
  // Sizes do not follow the numbers: "8" is 230 across and "16" only 180. The "8" spans -585 to
  // -815 in height, well below the start button's lower edge at -450.
  const Ball balls[] = {{{-360, 640}, 170, "2"}, {{330, 700}, 200, "4"}, {{-300, -700}, 230, "8"}, {{340, -620}, 180, "16"}};
  for (const auto& ball : balls) {
    auto* d = object(pt, "Ball", at(kCentre, ball.at, {ball.size, ball.size}));
    auto* img = d->addComponent<eng::ui::Image>();
    // The name must be one that the ball atlas holds. The atlas is painted once per process, so
    // building this screen again reuses the pictures.
    img->setSprite(BallFaces::Atlas()->getSprite(ball.face));
    img->setRaycastTarget(false);
  }
  label(pt, "Title", at(kCentre, {0, 420}, {1000, 200}),
        {.text = "TAP MERGE", .size = 124, .color = eng::Color::white(), .outline = 8, .outlineColor = palette::kPanelDeep});
  auto* card = object(pt, "Card", at(kCentre, {0, 20}, {760, 440}));
  panel(*card, palette::kPanel, 64, 18);
  label(&card->transform(), "TxtLevel", at(kTop, {0, -40}, {700, 90}, kTop),
        {.text = "LEVEL 1", .size = 72, .color = palette::kGold, .outline = 3, .outlineColor = palette::kPanelDeep});
  auto* best = object(&card->transform(), "Best", at(kTop, {0, -170}, {600, 220}, kTop));
  panel(*best, palette::kPanelDeep, 48)->setRaycastTarget(false);
  auto* crown = icon(&best->transform(), "Crown", Icon::Crown, {90, 90});
  // Crown and caption form one row: the crown covers x from -195 to -105 and the caption starts at
  // -100.
  eng::ui::rectOf(crown->gameObject()).set(at(kTop, {-150, -20}, {90, 90}, kTop));
  label(&best->transform(), "Caption", at(kTop, {50, -30}, {300, 70}, kTop),
        {.text = "BEST", .size = 54, .color = palette::kCreamDeep});
  label(&best->transform(), "TxtBestScore", at(kTop, {0, -110}, {560, 100}, kTop),
        {.text = "0", .size = 84, .color = eng::Color::white()});
  auto* start = button(pt, "BtnStart", at(kCentre, {0, -360}, {660, 180}), palette::kGreen, 64);
  icon(&start->transform(), "icon", Icon::Play, {110, 110}, {-200, 2});
  label(&start->transform(), "Text", at(kCentre, {50, 0}, {420, 180}),
        {.text = "PLAY", .size = 90, .color = eng::Color::white(), .outline = 4, .outlineColor = eng::Color{0, 0, 0, 0.25f}});
  return page;
}

// The builder does not look at which prop was picked, so it sets a general gift icon and an empty
// tip.
eng::GameObject* buildUIGiftBallPanel(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIGiftBallPanel>(e, parent, kFlowLayer);
  auto* p = dialog(&page->transform(), {860, 1040}, "GIFT", palette::kGold);
  auto* pt = &p->transform();
  auto* glow = object(pt, "Glow", at(kTop, {0, -200}, {300, 300}, kTop));
  disc(*glow, eng::Color{1, 0.8f, 0.3f, 0.25f})->setRaycastTarget(false);
  auto* ic = icon(pt, "Icon", Icon::Gift, {220, 220});
  // Shares the glow's centre: 240 + 110 and 200 + 150 both come to 350 below the panel's top.
  // Change both rects together.
  eng::ui::rectOf(ic->gameObject()).set(at(kTop, {0, -240}, {220, 220}, kTop));
  label(pt, "TxtTip", at(kTop, {0, -520}, {760, 90}, kTop), {.text = "", .size = 54, .color = eng::Color::white()});
  // The object's name says double, but the offer is for three.
  wideButton(pt, "BtnDouble", -650, palette::kOrange, Icon::Film, "GET x3", {640, 150});
  auto* get = wideButton(pt, "BtnGet", -840, palette::kGreen, Icon::Play, "GET", {640, 150});
  // The group covers the button with its icon and word, so they can be faded as one.
  get->addComponent<eng::ui::CanvasGroup>();
  return page;
}

}  // namespace game
