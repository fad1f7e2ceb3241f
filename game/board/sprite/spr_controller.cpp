/*
 * Serves sprites by name from atlases that PreLoad sets up, and keeps the lists of colour
 * callbacks. The sprite getters go through lookup, which turns a missing holder or atlas into a
 * null sprite, so callers must expect null, above all before PreLoad has run.
 */
#include "game/board/sprite/spr_controller.hpp"

#include <algorithm>

#include "game/board/ball/number_helper.hpp"
#include "game/board/sprite/atlas_asset.hpp"
#include "game/board/sprite/atlas_holder.hpp"

namespace game {

namespace {
// The fallback has to be a valid colour, as its parse result isn't checked.
eng::Color parsedOr(const char* text, const char* fallback) {
  eng::Color c;
  if (NumberHelper::ParseHtmlColor(text, c)) return c;
  NumberHelper::ParseHtmlColor(fallback, c);
  return c;
}
}  // namespace

SprController::SprController(fw::AssetLoader& loader) : loader_(loader) {}
// Defined here because destroying the holders needs the complete AtlasHolder type.
SprController::~SprController() = default;

// Loads one atlas after the other. Until the shop atlas is in, ball_ is still unset on a first run
// and ball lookups give null. The controller must outlive the task, which uses its members after
// each wait.
eng::Task<void> SprController::PreLoad(std::string regionName) {
  RegionName_ = std::move(regionName);
  shop_ = std::make_unique<AtlasHolder>(loader_, AtlasPaths::Of("AtlasShop"));
  co_await shop_->GetAssetAsyn();
  ball_ = std::make_unique<AtlasHolder>(loader_, AtlasPaths::Of("AtlasBall"));
  co_await ball_->GetAssetAsyn();
}

eng::Color SprController::GetPositivesColor() const { return parsedOr("#FFFFFF", "#323232"); }
eng::Color SprController::GetNegativesColor() const { return parsedOr("#FFFFFF", "#2C2C2C"); }

void SprController::RegisterPositive(ColorCallback callback) { positives_.push_back(std::move(callback)); }
void SprController::RegisterNegative(ColorCallback callback) { negatives_.push_back(std::move(callback)); }
// Removes every equal entry, so a callback registered twice is gone after one call.
void SprController::RemovePositive(const ColorCallback& callback) { std::erase(positives_, callback); }
void SprController::RemoveNegative(const ColorCallback& callback) { std::erase(negatives_, callback); }

eng::SpritePtr SprController::lookup(AtlasHolder* holder, const std::string& name) {
  if (!holder) return nullptr;
  // This can load the atlas on the spot if it isn't there yet.
  auto atlas = holder->GetAsset();
  return atlas ? atlas->getSprite(name) : nullptr;
}

eng::SpritePtr SprController::GetSpriteByKey(const std::string& key, const std::string&) {
  return lookup(region_.get(), key);
}

eng::SpritePtr SprController::GetSprOfShop(const std::string& name) { return lookup(shop_.get(), name); }
eng::SpritePtr SprController::GetBallSprByName(const std::string& name) { return lookup(ball_.get(), name); }

void SprController::Dispose() {
  // The shop and ball atlases stay loaded for the rest of the run.
  if (region_) region_->Dispose();
}

}  // namespace game
