/*
 * Checks what a canvas sends to the renderer by reading back the draw calls a null device records,
 * with no real window. A test places named images under the fixture's root canvas, runs one frame,
 * then looks up calls by texture name and compares positions, colours or order. State changed
 * after a frame shows up in the calls of the next one, so frame() has to run between a change and
 * its check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/soft_quad.hpp"
#include "engine/render/upright_quad.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/ui_effect.hpp"
#include "ui_fixture.hpp"

namespace eng::ui::test {
namespace {

class CanvasDraw : public UiFixture {
 protected:
  // The texture name is the key drawn() and textureOrder() look for. The greyscale test works out
  // its luminance from this exact fill, 200, 100, 50. The type is written ::eng::Image because
  // plain Image here is the UI component.
  static SpritePtr named(const std::string& name) {
    return Sprite::fromImage(::eng::Image(8, 8, {200, 100, 50, 255}), name);
  }
  // Takes a lower-left corner and size, while at() wants a centre: {100, 200, 200, 100} becomes
  // centre (200, 250), size 200 x 100. The corner counts from the parent's lower-left, so it is a
  // canvas position only under the root or a parent that starts at the canvas origin.
  Image* probe(const std::string& name, Transform* parent, Rect canvasRect) {
    Image* img =
        image(name, parent,
              at({canvasRect.x + canvasRect.w / 2, canvasRect.y + canvasRect.h / 2}, {canvasRect.w, canvasRect.h}));
    img->setSprite(named(name));
    return img;
  }
  // The vertices drawn this frame with a texture of that name.
  std::vector<Vertex> drawn(const std::string& texture) {
    // Expands the indices, so a corner shared by two triangles appears twice: one quad gives 6
    // entries from 4 vertices. Empty means no call used that texture.
    std::vector<Vertex> out;
    for (auto& call : nullDevice->frameDrawCalls())
      if (call.textureName == texture)
        for (int i : call.indices) out.push_back(call.vertices[i]);
    return out;
  }
  std::vector<std::string> textureOrder() {
    std::vector<std::string> out;
    for (auto& call : nullDevice->frameDrawCalls()) out.push_back(call.textureName);
    return out;
  }
};

TEST_F(CanvasDraw, AnOverlayIsDrawnOnceOverEveryCameraInCanvasPixels) {
  GameObject* second = engine.createObject("Second Camera");
  Camera* cam2 = second->addComponent<Camera>();
  cam2->setDepth(5);
  cam2->setClearFlags(CameraClear::Nothing);
  probe("probe", nullptr, {100, 200, 200, 100});
  frame();
  auto v = drawn("probe");
  // A second pass over the same overlay would make this 12.
  ASSERT_EQ(v.size(), 6u) << "two triangles, once";
  auto [minX, maxX] =
      std::minmax_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.position.x < b.position.x; });
  auto [minY, maxY] =
      std::minmax_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.position.y < b.position.y; });
  EXPECT_EQ(minX->position.x, 100);
  EXPECT_EQ(maxX->position.x, 300);
  // Canvas y grows upwards and image rows downwards: the top edge, y = 200 + 100 = 300, lands on
  // row 1620 and the bottom edge on 1720.
  EXPECT_EQ(minY->position.y, 1920 - 300) << "image rows count from the top";
  EXPECT_EQ(maxY->position.y, 1920 - 200);
  ASSERT_FALSE(render->lastDrawOrder().empty());
  EXPECT_EQ(render->lastDrawOrder().back().camera.get(), cam2);
}

TEST_F(CanvasDraw, ColourTintAndGroupAlphaMultiply) {
  GameObject* panel = make("panel", nullptr, RectDef::stretch());
  auto* group = panel->addComponent<CanvasGroup>();
  group->setAlpha(0.5f);
  Image* img = probe("probe", &panel->transform(), {100, 100, 50, 50});
  img->setColor({1, 0.5f, 0.5f, 0.8f});
  img->setTint({0.5f, 1, 1, 1});
  frame();
  auto v = drawn("probe");
  ASSERT_FALSE(v.empty());
  // Red is 1 x 0.5 x 255 = 127.5, rounded to 128. Alpha is 0.8 x 1 x 0.5 = 0.4, and 0.4 x 255 =
  // 102; the group scales alpha and leaves the colours alone.
  EXPECT_EQ(v[0].color, (Rgba8{128, 128, 128, 102}));
  group->setAlpha(0);
  frame();
  EXPECT_TRUE(drawn("probe").empty()) << "nothing to draw at alpha 0";
}

TEST_F(CanvasDraw, GreyscaleDrawsTheGraphicsOwnColoursAndTextureAsLuminance) {
  Image* img = probe("probe", nullptr, {100, 100, 50, 50});
  img->setColor(Color::rgba8(255, 0, 0));
  probe("child", &img->transform(), {100, 100, 10, 10});
  auto* effect = img->gameObject().addComponent<UIEffect>();
  effect->setMode(EffectMode::Grayscale);
  frame();
  auto v = drawn("probe#grey");
  ASSERT_FALSE(v.empty());
  // Vertex colour and texture are turned grey separately: 0.299 x 255 = 76.2 here, and the texture
  // is swapped for a grey one under its own name.
  EXPECT_EQ(v[0].color, (Rgba8{76, 76, 76, 255})) << "0.299 of red";
  EXPECT_TRUE(drawn("probe").empty());
  EXPECT_FALSE(drawn("child").empty()) << "the effect is on its own object's graphic only";
  auto& grey = canvas->greyscale();
  auto tex = grey.grey(img->sprite()->texture());
  Rgba8 p = tex->image().at(0, 0);
  EXPECT_EQ(p, (Rgba8{124, 124, 124, 255})) << "0.299 x 200 + 0.587 x 100 + 0.114 x 50";
  // The sprite kept its original texture throughout, so switching the effect off brings the plain
  // name back.
  effect->setMode(EffectMode::None);
  frame();
  EXPECT_FALSE(drawn("probe").empty());
}

TEST_F(CanvasDraw, AMaskClipsWhatIsBelowItToItsRectangle) {
  Image* view = probe("view", nullptr, {100, 100, 200, 200});
  auto* mask = view->gameObject().addComponent<Mask>();
  probe("inside", &view->transform(), {50, 150, 400, 100});  // wider than the view on both sides
  frame();
  auto v = drawn("inside");
  ASSERT_FALSE(v.empty());
  for (auto& p : v) {
    EXPECT_GE(p.position.x, 100 - 1e-3f);
    EXPECT_LE(p.position.x, 300 + 1e-3f);
  }
  EXPECT_FALSE(drawn("view").empty());
  // Hides the mask's own picture; its children must still be drawn.
  mask->setShowMaskGraphic(false);
  frame();
  EXPECT_TRUE(drawn("view").empty());
  EXPECT_FALSE(drawn("inside").empty());
}

TEST_F(CanvasDraw, AQuadWhollyInsideAMaskStaysOneQuadOfFourCorners) {
  // Devices draw an upright quad as one picture on whole pixels; two loose triangles they fill
  // texel by texel, so a clipped list would look unlike the same list unclipped.
  Image* view = probe("view", nullptr, {100, 100, 200, 200});
  view->gameObject().addComponent<Mask>();
  // Placed from the view's lower-left corner.
  probe("inside", &view->transform(), {20, 20, 100, 60});
  // Covers canvas x 50 to 350, so it sticks out 50 on both sides of the view's 100 to 300.
  probe("across", &view->transform(), {-50, 100, 300, 40});
  frame();
  for (auto& call : nullDevice->frameDrawCalls()) {
    if (call.textureName == "inside") {
      EXPECT_EQ(call.vertices.size(), 4u);
      EXPECT_EQ(call.indices.size(), 6u);
      // The six indices must describe a single quad before its corners can be tested for being
      // upright; the ASSERT guards the dereference below.
      const auto corners = soft::quadCorners(call.indices.data());
      ASSERT_TRUE(corners.has_value());
      EXPECT_TRUE(soft::findUprightQuad(call.vertices, *corners, true).has_value());
    }
    if (call.textureName == "across") {
      for (auto& v : call.vertices) {
        EXPECT_GE(v.position.x, 100 - 1e-3f) << "cut at the mask's edges";
        EXPECT_LE(v.position.x, 300 + 1e-3f) << "cut at the mask's edges";
      }
    }
  }
  // The loop above passes without checking anything if a texture has no call, so these two make
  // sure it had something to look at.
  EXPECT_FALSE(drawn("inside").empty());
  EXPECT_FALSE(drawn("across").empty());
}

TEST_F(CanvasDraw, GraphicsDrawInHierarchyOrderAndNestedCanvasesByTheirOrder) {
  Image* a = probe("a", nullptr, {0, 0, 10, 10});
  probe("a.child", &a->transform(), {0, 0, 10, 10});
  probe("b", nullptr, {0, 0, 10, 10});
  GameObject* popup = make("popup", nullptr, RectDef::stretch());
  popup->addComponent<Canvas>();
  probe("popup.item", &popup->transform(), {0, 0, 10, 10});
  frame();
  // The probes have separate textures, so the list shows one name per graphic: parent before
  // child, then siblings as created.
  EXPECT_EQ(textureOrder(), (std::vector<std::string>{"a", "a.child", "b", "popup.item"}));
  popup->getComponent<Canvas>()->setSortingOrder(-1);
  frame();
  // The order moves the nested canvas as a whole: -1 puts it beneath everything on the root
  // canvas.
  EXPECT_EQ(textureOrder(), (std::vector<std::string>{"popup.item", "a", "a.child", "b"}));
}

TEST_F(CanvasDraw, ACanvasOnACameraDrawsInThatCamerasPassOnly) {
  GameObject* uiCam = engine.createObject("UICamera");
  uiCam->transform().setPosition({0, 0, -10});
  Camera* cam = uiCam->addComponent<Camera>();
  // Half the view height: 19.2 units over 1920 pixels is 100 pixels a unit, which gives the same
  // pixel positions as the overlay.
  cam->setOrthographicSize(9.6f);
  cam->setDepth(-5);  // drawn first: the main camera draws after it
  cam->setClearFlags(CameraClear::Nothing);
  canvas->setCamera(cam);
  probe("probe", nullptr, {100, 200, 200, 100});
  frame();
  auto v = drawn("probe");
  // Six vertices mean one pass drew it, although the main camera renders afterwards; the loop at
  // the end shows which camera that was.
  ASSERT_EQ(v.size(), 6u);
  auto [minX, maxX] =
      std::minmax_element(v.begin(), v.end(), [](auto& p, auto& q) { return p.position.x < q.position.x; });
  EXPECT_NEAR(minX->position.x, 100, 1e-3f);
  EXPECT_NEAR(maxX->position.x, 300, 1e-3f);
  bool drawnByUiCamera = false;
  for (auto& d : render->lastDrawOrder())
    if (d.renderer.get() == canvas) drawnByUiCamera = drawnByUiCamera || d.camera.get() == cam;
  EXPECT_TRUE(drawnByUiCamera);
}

}  // namespace
}  // namespace eng::ui::test
