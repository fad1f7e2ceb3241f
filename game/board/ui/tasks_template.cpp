// The task screen's template and its cell's: five cells in a column, each with its reward's icon,
// its text, a progress bar and a claim button that shows the advertisement badge.
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/ui/activity_art.hpp"
#include "game/board/ui/screen_templates.hpp"
#include "game/economy/task/item_task.hpp"
#include "game/economy/task/ui_rdm_tasks.hpp"
#include "game/services/widgets/x_scale_button.hpp"

namespace game {

namespace {

using namespace ui_build;
using eng::Vec2;

// Shared by the page and the cell, so the column's width and the cells' width change together. The
// scroll area is 20 wider, 10 on each side.
constexpr Vec2 kCellSize{840, 210};

// Only the frame and an empty column are built here. The cells come from buildItemTask, which is
// registered as a template of its own.
eng::GameObject* buildUIRdmTasks(eng::Engine& e, eng::Transform* parent) {
  auto* page = panelPage<UIRdmTasks>(e, parent, kFlowLayer);
  auto* p = activity_art::dialog(&page->transform(), {920, 1560}, "DAILY TASKS", "BtnReturn");
  auto* pt = &p->transform();
  label(pt, "TxtTip", at({0.5f, 1}, {0, -200}, {820, 70}, {0.5f, 1}),
        {.text = "Finish a task, watch a video, collect the cash!", .size = 38, .color = palette::kCreamDeep});

  // The area starts 290 below the dialog's top and is 1240 high, so it ends at 1530 of 1560. A
  // change to the tip above or to the dialog's height has to be carried over to these numbers.
  auto* scroll = object(pt, "Scroll", at({0.5f, 1}, {0, -290}, {kCellSize.x + 20, 1240}, {0.5f, 1}));
  auto* viewport = object(&scroll->transform(), "Viewport", eng::ui::RectDef::stretch());
  // The height starts at 0 and is set by the fitter below from the layout's preferred height. The
  // pivot is at the top, so the content grows downwards as cells are added.
  auto* content = object(&viewport->transform(), "Content", at({0.5f, 1}, {0, 0}, {kCellSize.x, 0}, {0.5f, 1}));
  auto* column = content->addComponent<eng::ui::VerticalLayoutGroup>();
  // Five cells take 5 * 210 + 4 * 32 = 1178, which fits the 1240 of the scroll area. A sixth would
  // make 1420 and the list would have to scroll.
  column->setSpacing(32);
  column->setChildAlignment(eng::ui::ChildAlignment::UpperCenter);
  content->addComponent<eng::ui::ContentSizeFitter>()->setVerticalFit(eng::ui::ContentSizeFitter::FitMode::PreferredSize);
  auto* sr = scroll->addComponent<eng::ui::ScrollRect>();
  sr->setContent(&eng::ui::rectOf(*content));
  sr->setViewport(&eng::ui::rectOf(*viewport));
  sr->setHorizontal(false);
  sr->setVertical(true);

  // The reward icons; only their pictures are used.
  auto* icons = object(pt, "Icons", at({0.5f, 0.5f}, {0, 0}, {10, 10}));
  activity_art::face(&icons->transform(), "IconPP", "pp", {100, 100}, {});
  activity_art::face(&icons->transform(), "IconAM", "am", {100, 100}, {});
  auto* tick = icon(&icons->transform(), "IconTick", Icon::Gift, {100, 100});
  (void)tick;
  // Switching off the holder hides all three icons at once, while their images remain in the tree
  // to take pictures from.
  icons->setActive(false);
  return page;
}

eng::GameObject* buildItemTask(eng::Engine& e, eng::Transform* parent) {
  auto* cell = e.createObject("ItemTask", parent);
  auto& r = eng::ui::rectOf(*cell);
  r.set(at({0.5f, 1}, {0, 0}, kCellSize, {0.5f, 1}));
  panel(*cell, palette::kPanelDeep, 40)->setRaycastTarget(false);
  auto* ct = &cell->transform();

  auto* iconBack = object(ct, "IconBack", at({0, 0.5f}, {100, 0}, {150, 150}));
  disc(*iconBack, eng::Color{1, 0.85f, 0.35f, 0.22f})->setRaycastTarget(false);
  // The image is given no picture here; it is passed to ItemTask as Icon, and the disc behind it
  // shares its centre.
  auto* iconObj = object(ct, "Icon", at({0, 0.5f}, {100, 0}, {120, 120}));
  auto* iconImg = iconObj->addComponent<eng::ui::Image>();
  iconImg->setRaycastTarget(false);

  // The text and the bar run from 195 to 595. The button is centred 130 from the right edge, so it
  // covers 600 to 820 of the 840, and only 5 units are left between them.
  auto* dec = label(ct, "TxtDec", at({0, 1}, {195, -28}, {400, 90}, {0, 1}),
                    {.text = "", .size = 38, .color = eng::Color::white(), .align = eng::TextAlign::Left, .wrap = true});
  // The last argument asks for the bar's text, which the TxtProg lookup below relies on.
  auto* fill = activity_art::bar(ct, "ProgBar", at({0, 0}, {195, 34}, {400, 50}, {0, 0}), palette::kGreen, true);

  // The button's looks are its children; its own picture only takes the presses.
  auto* gain = object(ct, "BtnGain", at({1, 0.5f}, {-130, 0}, {220, 120}));
  gain->addComponent<eng::ui::Image>()->setColor({0, 0, 0, 0});
  gain->addComponent<eng::ui::Button>();
  gain->addComponent<XScaleButton>()->ScaleDown = 0.92f;
  auto* gt = &gain->transform();
  auto* ready = object(gt, "Ready", eng::ui::RectDef::stretch());
  panel(*ready, palette::kGreen, 40, 10)->setRaycastTarget(false);
  icon(&ready->transform(), "ad", Icon::Film, {56, 56}, {-70, 0});
  label(&ready->transform(), "Text", at({0.5f, 0.5f}, {34, 0}, {136, 100}),
        {.text = "CLAIM", .size = 40, .color = eng::Color::white(), .outline = 3, .outlineColor = eng::Color{0, 0, 0, 0.25f}});
  auto* todo = object(gt, "Todo", eng::ui::RectDef::stretch());
  panel(*todo, palette::kInkSoft, 40, 10)->setRaycastTarget(false);
  label(&todo->transform(), "Text", eng::ui::RectDef::stretch(),
        {.text = "GO ON", .size = 40, .color = palette::kCreamDeep});
  todo->setActive(false);

  // The mark has the button's place and size but is a child of the cell, so it can be shown while
  // the button is hidden.
  auto* mark = object(ct, "ImgGain", at({1, 0.5f}, {-130, 0}, {220, 120}));
  panel(*mark, palette::kGold, 40)->setRaycastTarget(false);
  label(&mark->transform(), "Text", eng::ui::RectDef::stretch(),
        {.text = "DONE ✓", .size = 40, .color = palette::kPanelDeep});
  mark->setActive(false);

  auto* item = cell->addComponent<ItemTask>();
  item->Prog = fill;
  item->TxtDec = dec;
  // The text is reached through the fill's parent, as the bar helper returns only the fill. The
  // result is dereferenced unchecked, so the bar must keep a child named "TxtProg".
  item->TxtProg = fill->gameObject().transform().parent()->find("TxtProg")->gameObject().getComponent<eng::ui::Label>();
  // This is the scaling component, not the plain Button that sits on the same object.
  item->BtnGain = gain->getComponent<XScaleButton>();
  item->Icon = iconImg;
  item->ImgGain = mark;
  return cell;
}

}  // namespace

// These functions are declared here by hand, so a changed signature must be changed here too or
// the link fails.
void registerSpinTemplate(fw::AssetLoader& loader);
void registerDailyTemplate(fw::AssetLoader& loader);

// One call registers the task page, its cell, the spin and the daily template. The cell's key is
// read from UIRdmTasks itself, so the two cannot drift apart.
void registerActivityTemplates(fw::AssetLoader& loader) {
  loader.registerTemplate("Assets/Asset/Prefabs/UI/UIRdmTasks.prefab", buildUIRdmTasks);
  loader.registerTemplate(UIRdmTasks::kItemTemplate, buildItemTask);
  registerSpinTemplate(loader);
  registerDailyTemplate(loader);
}

}  // namespace game
