/*
 * Builds a settings panel out of real widgets, renders it in software and checks single pixels of
 * the result. The device is made first, and the test is skipped when there is none; it then moves
 * into the render system, the widget tree is built under a canvas, and a few frames run before the
 * pixels are read back. The sample points are worked out by hand from the positions and sizes
 * given while building, so moving or resizing a widget there means moving its sample too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/paint.hpp"
#include "engine/render/sdl_device.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_art.hpp"
#include "engine/ui/ui_effect.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

constexpr Color kGround = Color::rgba8(24, 32, 56);
constexpr Color kPanel = Color::rgba8(250, 246, 238);
constexpr Color kOrange = Color::rgba8(255, 140, 40);

// A panel of widgets drawn through SDL's software renderer: on X when a display is there (the
// test script runs the suites under Xvfb), else on the dummy driver. With TAPMERGE_UI_SCREENSHOT
// set, the frame is also written to that PNG file.
std::unique_ptr<RenderDevice> softwareWindow() {
  // The last argument 0 keeps a value that is already in the environment. It is set before the
  // device is created, so that SDL sees it when it starts.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  SdlDeviceConfig config;
  config.softwareRenderer = true;
  config.hidden = true;
  config.videoDriver = std::getenv("DISPLAY") ? "x11" : "dummy";
  return createSdlDevice(config);
}

// Builds the whole tree under `root`, parents before children. The panel is centred on the 1080 x
// 1920 canvas, so a `centred` child at (-200, 260) has its middle at canvas point (540 - 200, 960
// + 260) = (340, 1220); the pixel checks use the same sums.
void build(Transform* root, Engine& engine) {
  auto make = [&](const char* name, Transform* parent, RectDef def) { return createObject(engine, name, parent, def); };
  auto centred = [](Vec2 pos, Vec2 size) { return RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size}; };
  GameObject* dim = make("Dim", root, RectDef::stretch());
  dim->addComponent<Image>()->setColor({0, 0, 0, 0.45f});

  GameObject* panel = make("Panel", root, centred({0, 0}, {880, 1240}));
  auto* bg = panel->addComponent<Image>();
  bg->setSprite(roundedPanel({.radius = 48, .shadow = 18}));
  bg->setColor(kPanel);

  // Stretched along the panel's top edge: the -80 takes 40 off each side, leaving 880 - 80 = 800
  // of width, and the box starts 40 below the edge.
  GameObject* title = make("Title", &panel->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-80, 90}});
  auto* t = title->addComponent<Label>();
  t->setText("SETTINGS");
  t->setFontSize(64);
  t->setFontWeight(FontWeight::Bold);
  t->setAlignment(TextAlign::Center);
  t->setColor(Color::rgba8(60, 60, 90));

  GameObject* best = make("Best", &panel->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -150}, {-80, 70}});
  auto* b = best->addComponent<Label>();
  b->setText("BEST: <color=#FF8C28>12,480</color>  LEVEL <b>7</b>");
  b->setFontSize(44);
  b->setAlignment(TextAlign::Center);
  b->setColor(Color::rgba8(80, 80, 100));

  // Two buttons: one live, one greyed out.
  SlicedSprite pill = roundedPanel({.radius = 40});
  const char* names[2] = {"Play", "Locked"};
  for (int i = 0; i < 2; ++i) {
    GameObject* btn = make(names[i], &panel->transform(), centred({i == 0 ? -200.0f : 200.0f, 260}, {340, 120}));
    auto* img = btn->addComponent<Image>();
    img->setSprite(pill);
    img->setColor(i == 0 ? kOrange : Color::rgba8(70, 170, 250));
    btn->addComponent<Button>();
    GameObject* cap = make("Caption", &btn->transform(), RectDef::stretch());
    auto* c = cap->addComponent<Label>();
    c->setText(names[i]);
    c->setFontSize(48);
    c->setFontWeight(FontWeight::Bold);
    c->setAlignment(TextAlign::Center);
    c->setVerticalAlignment(VerticalAlign::Middle);
    c->setOutline(3, Color::rgba8(0, 0, 0, 120));
    // The caption is an object with a graphic of its own, so it gets its own grayscale effect
    // beside the button's.
    if (i == 1) {
      btn->addComponent<UIEffect>()->setMode(EffectMode::Grayscale);
      cap->addComponent<UIEffect>()->setMode(EffectMode::Grayscale);
      btn->getComponent<Button>()->setInteractable(false);
    }
  }

  // A slider at 60 %.
  GameObject* bar = make("Volume", &panel->transform(), centred({0, 80}, {640, 36}));
  auto* track = bar->addComponent<Image>();
  track->setSprite(roundedPanel({.radius = 18}));
  track->setColor(Color::rgba8(210, 205, 200));
  auto* slider = bar->addComponent<Slider>();
  GameObject* fill = make("Fill", &bar->transform(), RectDef::stretch());
  auto* fillImg = fill->addComponent<Image>();
  fillImg->setSprite(roundedPanel({.radius = 18}));
  fillImg->setColor(Color::rgba8(90, 200, 120));
  slider->setFillRect(&rectOf(*fill));
  // 60 % of the 640 wide track is 384, so the fill ends at canvas x 220 + 384 = 604. The samples
  // at x 260 and 820 lie well to either side of that.
  slider->setValue(0.6f);

  // A radial timer at three quarters.
  GameObject* timer = make("Timer", &panel->transform(), centred({-280, -120}, {160, 160}));
  auto* ring = timer->addComponent<Image>();
  ::eng::Image disc(160, 160);
  Painter(disc).fillCircle({80, 80}, 78, Color::white());
  ring->setSprite(Sprite::fromImage(std::move(disc), "disc"));
  ring->setType(Image::Type::Filled);
  ring->setFillMethod(Image::FillMethod::Radial360);
  ring->setFillOrigin(2);
  ring->setFillAmount(0.75f);
  ring->setColor(Color::rgba8(240, 80, 90));

  // A masked list of rows.
  GameObject* view = make("List", &panel->transform(), centred({110, -200}, {460, 300}));
  view->addComponent<Image>()->setColor(Color::rgba8(232, 226, 216));
  view->addComponent<Mask>();
  view->addComponent<ScrollRect>()->setHorizontal(false);
  GameObject* content = make("Content", &view->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 0}});
  auto* vg = content->addComponent<VerticalLayoutGroup>();
  vg->setSpacing(10);
  vg->setPadding({10, 10, 0, 0});
  vg->setChildControlWidth(true);
  vg->setChildForceExpandWidth(true);
  view->getComponent<ScrollRect>()->setContent(&rectOf(*content));
  // Six rows of 80 with gaps of 10 need 6 * 80 + 5 * 10 = 530, more than the 300 high view, so
  // there is something for the mask to cut off.
  for (int i = 0; i < 6; ++i) {
    GameObject* row = make("Row", &content->transform(), {{}, {}, {0.5f, 0.5f}, {}, {100, 80}});
    auto* img = row->addComponent<Image>();
    img->setSprite(roundedPanel({.radius = 16}));
    img->setColor(i % 2 ? Color::rgba8(255, 255, 255) : Color::rgba8(255, 236, 210));
    GameObject* cap = make("Text", &row->transform(), RectDef::stretch());
    auto* l = cap->addComponent<Label>();
    l->setText("Row " + std::to_string(i + 1) + "   $" + std::to_string(5 * (i + 1)) + ".00");
    l->setFontSize(36);
    l->setColor(Color::rgba8(70, 70, 80));
    l->setVerticalAlignment(VerticalAlign::Middle);
    // Moves only the lower left corner, which insets the text by 20 on the left and leaves its
    // other edges on the row.
    rectOf(*cap).setOffsetMin({20, 0});
  }

  // A text field with what was typed.
  GameObject* field = make("Email", &panel->transform(), centred({0, -470}, {720, 100}));
  auto* box = field->addComponent<Image>();
  box->setSprite(roundedPanel(
      {.radius = 20, .fill = Color::white(), .borderWidth = 3, .borderColor = Color::rgba8(180, 180, 190)}));
  auto* input = field->addComponent<InputField>();
  GameObject* text = make("Text", &field->transform(), RectDef::stretch());
  rectOf(*text).setOffsetMin({24, 0});
  auto* tl = text->addComponent<Label>();
  tl->setFontSize(40);
  tl->setColor(Color::rgba8(40, 40, 50));
  tl->setVerticalAlignment(VerticalAlign::Middle);
  input->setTextComponent(tl);
  // The text goes in through the field, not through the label that was just handed to it, so the
  // panel shows the field's own way of displaying its content.
  input->setText("player@example.com");
}

TEST(SdlPanel, ATestPanelOfWidgetsDrawsThroughTheSoftwareRenderer) {
  auto device = softwareWindow();
  if (!device) GTEST_SKIP() << "no SDL window";
  auto clock = std::make_shared<VirtualClock>();
  Engine engine{EngineConfig{clock, 7}};
  engine.addSystem(std::make_unique<InputSystem>(engine));
  // The device is moved away here; from now on it is reached through the render system, as the
  // pixel read does below.
  auto& rs = engine.addSystem(std::make_unique<RenderSystem>(engine, std::move(device)));
  GameObject* cam = engine.createObject("Main Camera");
  cam->addComponent<Camera>()->setBackgroundColor(kGround);
  GameObject* uiRoot = engine.createObject("UIRoot");
  Canvas* c = uiRoot->addComponent<Canvas>();
  build(&uiRoot->transform(), engine);
  for (int i = 0; i < 3; ++i) {
    clock->advance(1.0 / 60);
    engine.frame();
  }
  ::eng::Image px = rs.device().readPixels();
  // Fatal on purpose: the fixed sample coordinates below mean nothing, and could fall outside the
  // image, at another size.
  ASSERT_EQ(px.size(), (PixelSize{1080, 1920}));
  if (const char* shot = std::getenv("TAPMERGE_UI_SCREENSHOT")) {
    EXPECT_TRUE(savePng(px, shot));
  }

  // Compares the three colour channels one by one and leaves alpha out; `tol` is the largest
  // difference allowed in each.
  auto near = [](Rgba8 a, Color b, int tol) {
    Rgba8 w = Rgba8::from(b);
    return std::abs(a.r - w.r) <= tol && std::abs(a.g - w.g) <= tol && std::abs(a.b - w.b) <= tol;
  };
  // Image rows count from the top: canvas y = 1920 - row.
  Rgba8 outside = px.at(20, 20);
  // The dim layer lets 55 % of the ground through: 24 * 0.55 is about 13 in red, while the
  // undimmed 24 would fail.
  EXPECT_LT(outside.r, 20) << "the dimmed ground";
  EXPECT_TRUE(near(px.at(540, 1920 - 960 - 450), kPanel, 3)) << "the panel between its widgets";
  // The button spans x 170 to 510, so x 200 is 30 inside its left edge, at mid height and away
  // from the centred caption.
  Rgba8 play = px.at(540 - 200 - 140, 1920 - (960 + 260));
  EXPECT_TRUE(near(play, kOrange, 3)) << int(play.r) << "," << int(play.g) << "," << int(play.b);
  // Greyed and half transparent (the disabled tint) over the cream panel: nearly grey.
  Rgba8 locked = px.at(540 + 200 + 140, 1920 - (960 + 260));
  // The gap between the strongest and the weakest channel measures how colourful the pixel is. The
  // blue the button was given has a gap of 250 - 70 = 180; a pure grey has 0.
  int spread = std::max({locked.r, locked.g, locked.b}) - std::min({locked.r, locked.g, locked.b});
  EXPECT_LT(spread, 10) << int(locked.r) << "," << int(locked.g) << "," << int(locked.b);
  Rgba8 filled = px.at(540 - 320 + 40, 1920 - (960 + 80));
  EXPECT_TRUE(near(filled, Color::rgba8(90, 200, 120), 3));
  Rgba8 empty = px.at(540 + 320 - 40, 1920 - (960 + 80));
  EXPECT_TRUE(near(empty, Color::rgba8(210, 205, 200), 3));
  // The list's rows stop at its mask: just below the view is the panel again.
  EXPECT_TRUE(near(px.at(540 + 110, 1920 - (960 - 200 - 150 - 4)), kPanel, 3));
  EXPECT_GT(c->scaleFactor(), 0);
}

}  // namespace
}  // namespace eng::ui::test
