/*
 * Flies reward icons from a start point to a target and reports each arrival through a callback.
 * There are two kinds of flight: scatter builds one complete tween sequence per icon, while circle
 * is a coroutine that first spreads a fixed number of icons and then sends them off one by one.
 * Both take icons from the pool in icons_, work in the layer's local coordinates and end by
 * deactivating the icon, which is what makes it available again. A separate stack of UI names
 * tells callers which screen is on top.
 */
#include "game/board/reward/reward_anim.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/async/scheduler.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/assets/asset_loader.hpp"
#include "framework/core/core.hpp"
#include "game/services/audio/audio.hpp"

namespace game {

// ------------------------------------------------------------------ the icon

eng::ui::Image* RewardAnimComp::image() const { return gameObject().getComponent<eng::ui::Image>(); }

// An index beyond the list leaves the icon with the picture it already has.
void RewardAnimComp::SetSprite(ERewardAnimIndex index) {
  auto i = static_cast<std::size_t>(index);
  if (auto* img = image(); img && i < sprites.size()) img->setSprite(sprites[i]);
}

void RewardAnimComp::SetSprite(const eng::SpritePtr& sprite) {
  if (auto* img = image()) {
    img->setSprite(sprite);
    // A sprite handed in by the caller can have any size, so the image is fitted to it; the
    // indexed form leaves the size alone.
    img->setNativeSize();
  }
}

// ------------------------------------------------------------------ the service

RewardAnimManager::RewardAnimManager(const fw::Args& args) {
  auto* parent = args.getOr<eng::GameObject*>(0, nullptr);
  templatePath_ = args.getOr<std::string>(1, {});
  // Without a core or a loader assets_ stays null, and spawn builds plain icons instead.
  if (auto* core = fw::Core::main()) assets_ = core->container().tryResolve<fw::AssetLoader>();
  auto* layer = eng::ui::createObject(eng::Engine::get(), "EffCoinPrent", parent ? &parent->transform() : nullptr,
                                      eng::ui::RectDef::stretch());
  layer->transform().setLocalScale(eng::Vec3::one());
  layer->transform().setLocalPosition({});
  layer_ = layer;
  // Without a parent the default start point remains the origin.
  if (parent) {
    auto p = parent->transform().position();
    startPoint_ = {p.x, p.y, 0};
  }
}

RewardAnimManager::~RewardAnimManager() {
  // Comes first, so that a circle flight waiting on a delay sees the cancellation when it wakes
  // and returns before it touches the manager again.
  alive_.cancel();
  Dispose();
}

eng::Task<void> RewardAnimManager::Preload(std::any) { co_return; }

void RewardAnimManager::Dispose() {
  // The icons are children of the layer and go with it. Clearing layer_ makes a second call
  // harmless, which matters because the destructor calls Dispose again, and makes spawn return
  // null from then on.
  if (auto* l = layer_.get())
    if (auto* e = eng::Engine::current()) e->destroy(l);
  layer_ = nullptr;
  icons_.clear();
}

void RewardAnimManager::UnSpawnGmAll() {
  // Hidden icons count as free, so the next spawn may hand them out.
  for (auto& h : icons_)
    if (auto* o = h.get()) o->setActive(false);
}

std::size_t RewardAnimManager::ActiveIconCount() const {
  return static_cast<std::size_t>(std::count_if(icons_.begin(), icons_.end(), [](auto& h) {
    auto* o = h.get();
    // A handle whose object has been destroyed counts as not active.
    return o && o->activeSelf();
  }));
}

std::string RewardAnimManager::GetTopUI() const { return uiStack_.empty() ? std::string() : uiStack_.back(); }
// Duplicates are kept: a name pushed twice has to be removed twice.
void RewardAnimManager::SetTopUI(const std::string& uiName) { uiStack_.push_back(uiName); }
void RewardAnimManager::RemoveTopUI(const std::string& uiName) {
  // Pops only when the name is the topmost entry; otherwise the stack stays as it is.
  if (!uiStack_.empty() && uiStack_.back() == uiName) uiStack_.pop_back();
}

eng::GameObject* RewardAnimManager::spawn() {
  // Inactive means free, so the first inactive icon is reused and a new one is made only when all
  // are in flight. The pool therefore grows to the largest number of icons in the air at once.
  for (auto& h : icons_)
    if (auto* o = h.get(); o && !o->activeSelf()) {
      o->setActive(true);
      return o;
    }
  auto* layer = layer_.get();
  if (!layer) return nullptr;
  eng::GameObject* made = nullptr;
  if (assets_ && !templatePath_.empty()) made = assets_->instantiate(templatePath_, &layer->transform());
  if (!made) {
    // Without its template an icon is still a picture that can fly.
    made = eng::ui::createObject(eng::Engine::get(), "RewardAnim", &layer->transform(), {});
    // Raycasts are off so that a flying icon does not take clicks meant for the screen below it.
    made->addComponent<eng::ui::Image>()->setRaycastTarget(false);
    made->addComponent<RewardAnimComp>();
  }
  made->transform().setLocalScale(eng::Vec3::one());
  icons_.emplace_back(made);
  return made;
}

void RewardAnimManager::setPicture(eng::GameObject& icon, const Picture& pic) {
  auto* comp = icon.getComponent<RewardAnimComp>();
  // Set on every spawn, because a reused icon still carries the picture of its last flight.
  if (!comp) return;
  if (pic.bySprite)
    comp->SetSprite(pic.sprite);
  else
    comp->SetSprite(pic.index);
}

eng::Vec2 RewardAnimManager::toLayer(eng::Vec3 world) const {
  auto* l = layer_.get();
  // Flights move icons by local position, so world points are converted once at the start; z is
  // dropped. Without a layer the point passes through unchanged.
  return l ? l->transform().inverseTransformPoint({world.x, world.y}) : eng::Vec2{world.x, world.y};
}

// Picks n different random points in a disc around the centre. Offsets are drawn from a square and
// redrawn outside the unit circle: (0.9, 0.9) gives 1.62 and is rejected, while (0.5, -0.5) gives
// 0.5 and with radius 200 lands 100 right of and 100 below the centre. Equal points are drawn
// again, so more than one point needs a radius above zero.
std::vector<eng::Vec2> RewardAnimManager::burstPoints(int n, eng::Vec2 centre, float radius) {
  auto& rnd = eng::Engine::get().random();
  std::vector<eng::Vec2> out;
  while (static_cast<int>(out.size()) < n) {
    eng::Vec2 d;
    do {
      d = {rnd.range(-1.0f, 1.0f), rnd.range(-1.0f, 1.0f)};
    } while (d.x * d.x + d.y * d.y > 1.0f);
    eng::Vec2 p{centre.x + radius * d.x, centre.y + radius * d.y};
    if (std::find(out.begin(), out.end(), p) != out.end()) continue;
    out.push_back(p);
  }
  return out;
}

void RewardAnimManager::PlayAnim(eng::Vec3 startPos, eng::Vec3 targetWorldPos, int num, ERewardAnimIndex animType,
                                 float radius, StepCallback onStepComplete) {
  Picture pic;
  pic.index = animType;
  scatter(startPos, targetWorldPos, num, pic, radius, std::move(onStepComplete));
}

void RewardAnimManager::PlayAnim(eng::Vec3 targetWorldPos, int num, ERewardAnimIndex animType, float radius,
                                 StepCallback onStepComplete) {
  PlayAnim(startPoint_, targetWorldPos, num, animType, radius, std::move(onStepComplete));
}

void RewardAnimManager::PlayAnimBySpr(eng::Vec3 startPos, eng::Vec3 targetPos, int num, eng::SpritePtr spr,
                                      float radius, StepCallback onStepComplete) {
  Picture pic;
  pic.bySprite = true;
  pic.sprite = std::move(spr);
  scatter(startPos, targetPos, num, pic, radius, std::move(onStepComplete));
}

// Each flight keeps its own callback and amount: a flight started while another is in the air
// does not take over the earlier one's arrivals.
void RewardAnimManager::scatter(eng::Vec3 startPos, eng::Vec3 target, int num, const Picture& pic, float radius,
                                StepCallback cb) {
  // One icon per unit up to the cap: 3 sends three icons worth 1 each, 20 sends eight worth 2
  // each. Zero or a negative number sends none, and returning then also avoids a division by zero
  // below.
  const int k = std::min(maxAnimCount, std::max(0, num));
  if (k == 0) return;
  const int amount = num / k;
  // The sequences run on after this call returns, so they share ownership of the one callback.
  auto callback = std::make_shared<StepCallback>(std::move(cb));
  const eng::Vec2 start = toLayer(startPos);
  const eng::Vec2 to = toLayer(target);
  auto points = burstPoints(k, start, radius);
  auto& rnd = eng::Engine::get().random();
  for (int i = 0; i < k; ++i) {
    eng::GameObject* icon = spawn();
    if (!icon) return;
    setPicture(*icon, pic);
    auto& t = icon->transform();
    t.setLocalPosition({start.x, start.y, 0});
    auto* comp = icon->getComponent<RewardAnimComp>();
    auto* img = icon->getComponent<eng::ui::Image>();
    const eng::Vec2 b = points[static_cast<std::size_t>(i)];
    const float dip = static_cast<float>(rnd.range(60, 100));
    eng::Handle<eng::GameObject> hIcon(icon);

    auto seq = eng::tween::sequence();
    // With an image, the fade-in and the move to the burst point run together; without one, the
    // move alone fills the same 0.2 s.
    if (img) {
      auto c = img->color();
      c.a = 0;
      img->setColor(c);
      seq.append(eng::tween::fade(*img, 1.0f, 0.2f));
      seq.join(eng::tween::localMove(t, {b.x, b.y, 0}, 0.2f).setEase(eng::Ease::Linear));
    } else {
      seq.append(eng::tween::localMove(t, {b.x, b.y, 0}, 0.2f).setEase(eng::Ease::Linear));
    }
    // Staggers the icons: the first goes on at once, the eighth waits 0.35 s. Arrivals thus fall
    // between 0.6 s and 0.95 s after the start.
    seq.appendInterval(static_cast<float>(i) * 0.05f);
    seq.append(eng::tween::localMove(t, {b.x, b.y - dip, 0}, 0.2f).setEase(eng::Ease::Linear));
    auto glide = eng::tween::localMoveX(t, to.x, 0.2f);
    glide.setEase(eng::Ease::Linear);
    // The tween moves only x, and y is derived from it along a quarter-ellipse that starts flat
    // and steepens. At 0.6 of the way across, the root is 0.8, so y has covered 0.2 of its
    // distance. When target and burst point share the same x the division yields no number, and
    // the check leaves y untouched.
    glide.onUpdate([hIcon, b, to] {
      auto* o = hIcon.get();
      if (!o) return;
      auto p = o->transform().localPosition();
      const float tt = (p.x - b.x) / (to.x - b.x);
      const float y = b.y + (to.y - b.y) * (1 - std::sqrt(1 - tt * tt));
      if (!std::isnan(y)) o->transform().setLocalPosition({p.x, y, p.z});
    });
    seq.append(glide);
    // Reports at the moment of arrival, before the fade and the burst, so a counter can move as
    // the icon hits it.
    seq.appendCallback([callback, amount] {
      if (*callback) (*callback)(amount);
    });
    if (img) seq.append(eng::tween::fade(*img, 0.0f, 0.2f));
    // Keeps the icon active until its burst has played; deactivating it earlier would cut the
    // effect off.
    seq.appendInterval(comp ? comp->BoomDuration() : 0.0f);
    seq.appendCallback([hIcon] {
      if (auto* o = hIcon.get()) o->setActive(false);
    });
    seq.setId("RewardAnim");
    seq.linkTo(*icon);
  }
}

void RewardAnimManager::PlayCircleAnim(eng::Vec3 startPos, eng::Vec3 targetPos, int number, ERewardAnimIndex animType,
                                       StepCallback stepAction, eng::CancellationToken ct) {
  Picture pic;
  pic.index = animType;
  circle(startPos, targetPos, number, pic, std::move(stepAction), ct).forget("reward circle flight");
}

void RewardAnimManager::PlayCircleAnim(eng::Vec3 startPos, eng::Vec3 targetPos, int number, eng::SpritePtr spr,
                                       StepCallback stepAction, eng::CancellationToken ct) {
  Picture pic;
  pic.bySprite = true;
  pic.sprite = std::move(spr);
  circle(startPos, targetPos, number, pic, std::move(stepAction), ct).forget("reward circle flight");
}

eng::Task<void> RewardAnimManager::circle(eng::Vec3 startPos, eng::Vec3 target, int number, Picture pic,
                                          StepCallback cb, eng::CancellationToken ct) {
  auto* core = fw::Core::main();
  IAudio* audio = core ? core->container().tryResolve<IAudio>() : nullptr;
  const eng::Vec2 start = toLayer(startPos);
  const eng::Vec2 to = toLayer(target);
  // This flight always sends the full set of icons, and the number only sets the share each one
  // reports: 20 gives 2, and anything below 8 gives 0, though the callback still runs.
  const int amount = number / maxAnimCount;
  auto points = burstPoints(maxAnimCount, start, 200);
  auto callback = std::make_shared<StepCallback>(std::move(cb));
  // Held as a local so that it can still be checked after a wait, even when the manager is gone.
  auto life = alive_.token();
  // Sprite flights play the sound once, here; flights by kind play it for each departing icon
  // further down.
  if (pic.bySprite && audio) audio->SimplePlaySound("pp_fly", 0, "mp3");
  std::vector<eng::Handle<eng::GameObject>> sent;
  for (int i = 0; i < maxAnimCount; ++i) {
    eng::GameObject* icon = spawn();
    if (!icon) co_return;
    setPicture(*icon, pic);
    icon->transform().setLocalPosition({start.x, start.y, 0});
    if (auto* img = icon->getComponent<eng::ui::Image>()) {
      auto c = img->color();
      c.a = 0.5f;
      img->setColor(c);
      eng::tween::fade(*img, 1.0f, 0.15f);
    }
    eng::Log::info("play sound pp_fly");
    eng::tween::localMove(icon->transform(), {points[static_cast<std::size_t>(i)].x, points[static_cast<std::size_t>(i)].y, 0}, 0.2f);
    sent.emplace_back(icon);
    // Waiting after the first and the fifth icon makes them appear in groups of one, four and
    // three.
    if (i == 0 || i == 4) co_await eng::delayMs(50, eng::TimeBase::Game, ct);
    // Checked after the wait because the next round calls spawn on the manager.
    if (life.isCancelled()) co_return;
  }
  for (auto& h : sent) {
    // An icon destroyed in the meantime is skipped and reports nothing, but its 50 ms slot is
    // still waited out.
    auto* icon = h.get();
    if (icon) {
      if (!pic.bySprite && audio) audio->SimplePlaySound("pp_fly", 0, "mp3");
      const bool spriteForm = pic.bySprite;
      eng::tween::localMove(icon->transform(), {to.x, to.y, 0}, 0.5f)
          .setEase(eng::Ease::InBack)
          .onComplete([h, callback, amount, spriteForm] {
            // A sprite flight reports while its icon is still active. A flight by kind frees the
            // icon first, so a callback that starts another flight can already reuse it.
            if (spriteForm && *callback) (*callback)(amount);
            if (auto* o = h.get()) o->setActive(false);
            if (!spriteForm && *callback) (*callback)(amount);
          });
    }
    co_await eng::delayMs(50, eng::TimeBase::Game, ct);
    if (life.isCancelled()) co_return;
  }
}

}  // namespace game
