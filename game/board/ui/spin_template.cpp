// The lucky spin's template: the two balances, the wheel of eight segments (PayPal and Amazon in
// turn, PayPal at the top) under a fixed pointer with the spin button at its hub, and the bar of
// twelve spins with its three gifts.
#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/sprite/ball_faces.hpp"
#include "game/board/ui/activity_art.hpp"
#include "game/board/ui/screen_templates.hpp"
#include "game/economy/spin/ui_lucky_spin.hpp"
#include "game/services/widgets/x_scale_button.hpp"
#include "game/shell/ui/x_prog.hpp"

namespace game {

namespace {

using namespace ui_build;
using eng::Vec2;

// The count sets both the turn between segments, 360 / 8 = 45 degrees, and each wedge's fill, 1 /
// 8 of a disc. Colours and faces alternate by the parity of the index, so the count has to stay
// even: with 7, segments 0 and 6 would be neighbours of the same kind.
constexpr int kSegments = 8;
constexpr eng::Color kPayPalBlue = eng::Color::rgba8(0x3B, 0x8E, 0xEA);
constexpr eng::Color kAmazonOrange = eng::Color::rgba8(0xFF, 0x9F, 0x1C);

// A balance: a pill with the currency's face and its amount.
void balance(eng::Transform* parent, const char* name, const char* sprite, float x) {
  auto* pill = object(parent, name, at({0.5f, 1}, {x, -210}, {380, 100}, {0.5f, 1}));
  panel(*pill, palette::kPanelDeep, 50)->setRaycastTarget(false);
  activity_art::face(&pill->transform(), "icon", sprite, {90, 90}, {-140, 0});
  label(&pill->transform(), "title", at({0.5f, 0.5f}, {40, 0}, {270, 90}),
        {.text = "$0.00", .size = 50, .color = palette::kGold, .outline = 3, .outlineColor = palette::kPanelDeep});
  // The label component is pointed at the two children just built, found by the names "icon" and
  // "title". Both lookups are dereferenced unchecked, so a renamed child must be renamed here too.
  auto* xl = pill->addComponent<XLabel>();
  xl->Icon = pill->transform().find("icon")->gameObject().getComponent<eng::ui::Image>();
  xl->Title = pill->transform().find("title")->gameObject().getComponent<eng::ui::Label>();
}

// Only what hangs under go_GroupSpin turns with it. The rim, the pointer and the button are its
// siblings on the dialog, placed around the same centre at y -760, so they hold still while the
// segments go round.
void wheel(eng::Transform* parent) {
  constexpr float kSize = 780;
  auto* rim = object(parent, "Rim", at({0.5f, 1}, {0, -760}, {kSize + 50, kSize + 50}));
  disc(*rim, palette::kGold)->setRaycastTarget(false);
  auto* spin = object(parent, "go_GroupSpin", at({0.5f, 1}, {0, -760}, {kSize, kSize}));
  auto* items = object(&spin->transform(), "go_GroupItems", eng::ui::RectDef::stretch());
  const float seg = 360.0f / kSegments;
  for (int i = 0; i < kSegments; ++i) {
    const bool pp = i % 2 == 0;
    auto* s = object(&items->transform(), "Seg" + std::to_string(i), eng::ui::RectDef::stretch());
    // The whole segment is turned, so its children can be laid out as if it were the top one.
    // Segment 0 stays at 0 degrees, segment 1 is at 45 and segment 7 at 315.
    s->transform().setLocalRotation(i * seg);
    auto* wedge = object(&s->transform(), "Wedge", eng::ui::RectDef::stretch());
    // A radial fill grows from one edge, not from its middle. Turning the wedge by half a segment,
    // 22.5 degrees, centres the 45 degree slice on the segment's own axis, where the face is.
    wedge->transform().setLocalRotation(seg / 2);
    auto* img = wedge->addComponent<eng::ui::Image>();
    img->setSprite(discSprite());
    img->setType(eng::ui::Image::Type::Filled);
    img->setFillMethod(eng::ui::Image::FillMethod::Radial360);
    img->setFillOrigin(2);
    img->setFillClockwise(true);
    img->setFillAmount(1.0f / kSegments);
    img->setColor(pp ? kPayPalBlue : kAmazonOrange);
    img->setRaycastTarget(false);
    // The face belongs to the segment rather than the wedge, so it does not take the extra half
    // turn. It sits 780 * 0.33 = 257 from the centre, inside the wheel's radius of 390.
    activity_art::face(&s->transform(), "Face", pp ? "pp" : "am", {130, 130}, {0, kSize * 0.33f});
  }
  // The pointer over the top segment.
  auto* pointer = object(parent, "Pointer", at({0.5f, 1}, {0, -760 + kSize / 2 + 10}, {90, 90}));
  // The turn stands the square on its corner. Its centre is 10 outside the wheel's edge and its
  // half diagonal is about 64, so the lower corner reaches roughly 50 into the top segment.
  pointer->transform().setLocalRotation(45);
  auto* p = pointer->addComponent<eng::ui::Image>();
  p->setSprite(roundedSquare(90, 14, 0));
  p->setColor(palette::kRed);
  p->setRaycastTarget(false);

  auto* btn = roundButton(parent, "go_BtnSpin", at({0.5f, 1}, {0, -760}, {250, 250}), palette::kGreen);
  // The button has two faces over the same area, "Free" and "go_iconad". The second is switched
  // off below, so a new page opens on the free one, and whoever swaps them must hide one as the
  // other is shown.
  auto* free = object(&btn->transform(), "Free", eng::ui::RectDef::stretch());
  label(&free->transform(), "Text", eng::ui::RectDef::stretch(),
        {.text = "FREE\nSPIN", .size = 56, .color = eng::Color::white(), .outline = 3, .outlineColor = eng::Color{0, 0, 0, 0.3f}});
  auto* ad = object(&btn->transform(), "go_iconad", eng::ui::RectDef::stretch());
  icon(&ad->transform(), "Film", Icon::Film, {80, 80}, {0, 45});
  label(&ad->transform(), "Text", at({0.5f, 0.5f}, {0, -45}, {200, 70}),
        {.text = "SPIN", .size = 56, .color = eng::Color::white(), .outline = 3, .outlineColor = eng::Color{0, 0, 0, 0.3f}});
  ad->setActive(false);
}

// The bar is 700 wide and centred, running from -350 to 350, and the gifts stand at its thirds.
// Counts of 4, 8 and 12 are the same thirds of twelve, so changing a count means changing the
// spacing as well.
void milestones(eng::Transform* parent) {
  constexpr float kWidth = 700;
  constexpr float kY = -1420;
  // The gifts' counts under them say how far the bar goes; it carries no text of its own.
  auto* fill = activity_art::bar(parent, "go_Prog", at({0.5f, 1}, {0, kY}, {kWidth, 54}), palette::kGreen, false);
  // The helper hands back the fill image, so the progress component goes on the fill's parent and
  // is given the fill to drive.
  auto* prog = fill->gameObject().transform().parent()->gameObject().addComponent<XProg>();
  prog->ImgFill = fill;
  const char* names[] = {"go_ImgReward1", "go_ImgReward2", "go_ImgReward3"};
  const char* counts[] = {"4", "8", "12"};
  for (int i = 0; i < 3; ++i) {
    // This gives -117, 117 and 350 for the three gifts. The last one and its count are then drawn
    // 40 further left, at 310, instead of on the very end of the bar.
    const float x = -kWidth / 2 + kWidth * (i + 1) / 3.0f;
    auto* b = roundButton(parent, names[i], at({0.5f, 1}, {x - (i == 2 ? 40.0f : 0.0f), kY + 120}, {130, 130}),
                          palette::kPanelDeep);
    if (i == 0)
      icon(&b->transform(), "Gift", Icon::Gift, {96, 96}, {}, palette::kGold);
    else
      activity_art::face(&b->transform(), "Gift", i == 1 ? "am" : "pp", {100, 100}, {});
    // The count is a child of the dialog, not of the gift's button, so its position repeats the
    // gift's x and it does not follow the button when that moves or scales.
    label(parent, std::string("Count") + counts[i], at({0.5f, 1}, {x - (i == 2 ? 40.0f : 0.0f), kY + 40}, {120, 40}),
          {.text = counts[i], .size = 34, .color = palette::kCreamDeep});
  }
}

// Everything visible hangs on the dialog, while the page that carries UILuckySpin is what gets
// returned. The balances are 380 wide at -200 and 200, which leaves a gap of 20 between them.
eng::GameObject* buildUILuckySpin(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UILuckySpin>(e, parent, kFlowLayer);
  auto* p = activity_art::dialog(&page->transform(), {960, 1640}, "LUCKY SPIN", "go_BtnReturn");
  auto* pt = &p->transform();
  balance(pt, "go_PPInfo", "pp", -200);
  balance(pt, "go_DiamondInfo", "am", 200);
  wheel(pt);
  milestones(pt);
  return page;
}

}  // namespace

void registerSpinTemplate(fw::AssetLoader& loader) {
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UILuckySpin.prefab", buildUILuckySpin);
}

}  // namespace game
