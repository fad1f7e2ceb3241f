/*
 * Checks AssetInfo, which ties a loader and a path to one loaded asset and one live instance.
 * GetAsset or GetAssetAsyn loads, GetInstance builds from the template and then keeps returning
 * the same object, and Dispose destroys that instance but keeps the asset, so the next GetInstance
 * builds again. Asynchronous loads and destruction are checked after frame() has moved the virtual
 * clock and run the engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/clock.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/shell/ex/asset_info.hpp"

namespace {

using game::AssetInfo;

// A loader with one template ("Assets/Bg.prefab": an object with an image) on a virtual clock.
struct AssetInfoTest : ::testing::Test {
  static constexpr const char* kPath = "Assets/Bg.prefab";
  std::shared_ptr<eng::VirtualClock> clock = std::make_shared<eng::VirtualClock>();
  eng::Engine engine{eng::EngineConfig{clock, 1}};
  fw::AssetLoader loader;
  // Counts the template's runs, which shows whether GetInstance built a new object or reused one.
  int built = 0;

  void SetUp() override {
    loader.registerTemplate(kPath, [this](eng::Engine& e, eng::Transform* parent) {
      ++built;
      auto* obj = e.createObject("Bg", parent);
      obj->addComponent<eng::ui::Image>();
      return obj;
    });
  }
  // The clock moves before the engine runs, so the frame already sees the new time.
  void frame() {
    clock->advance(1.0 / 60);
    engine.frame();
  }
};

TEST_F(AssetInfoTest, LoadsOnceAndMakesOneInstanceUntilDisposed) {
  AssetInfo<> info(loader, kPath);
  EXPECT_FALSE(info.Asset);
  info.GetAsset();
  info.GetAsset();
  EXPECT_EQ(loader.loadedCount(kPath), 1);

  eng::GameObject* a = info.GetInstance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(info.GetInstance(), a);
  EXPECT_EQ(built, 1);

  info.Dispose();
  frame();
  EXPECT_FALSE(info.ObjInstance) << "the instance is destroyed";
  EXPECT_EQ(loader.loadedCount(kPath), 1) << "the asset is not released";
  EXPECT_NE(info.GetInstance(), nullptr);
  EXPECT_EQ(built, 2);
}

TEST_F(AssetInfoTest, DisposeWithoutAnInstanceDoesNothing) {
  AssetInfo<> info(loader, kPath);
  EXPECT_NO_THROW(info.Dispose());
  EXPECT_FALSE(info.Asset);
  EXPECT_EQ(built, 0);
}

TEST_F(AssetInfoTest, TheInstanceCanBeAComponentOfTheTemplatesRoot) {
  AssetInfo<eng::ui::Image> image(loader, kPath);
  eng::ui::Image* img = image.GetInstance();
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->gameObject().name(), "Bg");

  AssetInfo<eng::ui::Button> missing(loader, kPath);
  EXPECT_EQ(missing.GetInstance(), nullptr) << "the template has no button";
  frame();
  // Both instances are named "Bg", so finding the image's object after a frame shows that the one
  // built for the button is no longer in the way.
  EXPECT_EQ(engine.find("Bg"), &img->gameObject()) << "the unusable instance was destroyed again";
}

TEST_F(AssetInfoTest, LoadsOverFramesAndFailsClearlyForAMissingAsset) {
  AssetInfo<> info(loader, kPath);
  auto task = info.GetAssetAsyn();
  EXPECT_FALSE(task.isDone()) << "an asynchronous load completes on a later frame";
  frame();
  frame();
  ASSERT_TRUE(task.isSucceeded());
  EXPECT_TRUE(info.Asset);
  EXPECT_EQ(task.result().path(), kPath);
  EXPECT_TRUE(info.GetAssetAsyn().isSucceeded()) << "loaded already";

  AssetInfo<> nothing(loader, "Assets/None.prefab");
  EXPECT_THROW(nothing.GetAsset(), fw::AssetError);
}

TEST_F(AssetInfoTest, ALoadFinishingAfterTheInfoIsGoneStoresNothing) {
  // The optional lets the test destroy the AssetInfo while its load is still pending. The load
  // then completes, and must not write its asset into the destroyed object.
  std::optional<AssetInfo<>> info(std::in_place, loader, kPath);
  auto task = info->GetAssetAsyn();
  info.reset();
  frame();
  frame();
  EXPECT_TRUE(task.isSucceeded());
}

}  // namespace
