/*
 * Builds the whole background as one object tree: a camera with blur, a sky theme with its
 * decorations, and a rain theme. The build functions share two small helpers that create a node or
 * a sprite on the background layer. The tree stays inactive until the field values are in place,
 * because the components read them when they wake or start. The two public functions register this
 * builder with the asset loader and fit a front camera over the finished background.
 */
#include "game/board/bg/bg_template.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/falling_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/clip_animation.hpp"
#include "engine/ui/canvas.hpp"
#include "framework/assets/asset_loader.hpp"
#include "game/board/bg/anim_local_move.hpp"
#include "game/board/bg/anim_local_move_and_fade.hpp"
#include "game/board/bg/anim_local_move_link.hpp"
#include "game/board/bg/anim_local_scale.hpp"
#include "game/board/bg/bg1.hpp"
#include "game/board/bg/bg18.hpp"
#include "game/board/bg/bg_art.hpp"
#include "game/board/bg/camera_blur.hpp"
#include "game/board/bg/spr_ran_fade.hpp"
#include "game/board/effect/spark_art.hpp"

namespace game {

namespace {

// The layer set here is what makes an object visible to the background camera, whose culling mask
// holds that layer alone.
eng::GameObject* node(eng::Transform* parent, const std::string& name, eng::Vec3 at = {}) {
  auto* obj = eng::Engine::get().createObject(name, parent);
  obj->setLayer(kBackgroundLayer);
  obj->transform().setLocalPosition(at);
  return obj;
}

eng::SpriteRenderer* sprite(eng::Transform* parent, const std::string& name, const eng::SpritePtr& pic, eng::Vec2 size,
                            eng::Vec3 at, eng::Color color, int order) {
  auto* r = node(parent, name, at)->addComponent<eng::SpriteRenderer>();
  r->setSprite(pic);
  r->setDrawSize(size);
  r->setColor(color);
  r->setSortingOrder(order);
  return r;
}

void buildGlows(eng::Transform* sky) {
  struct Blob {
    eng::Vec3 at;
    float size;
    eng::Color color;
    float breath;
  };
  const Blob blobs[] = {{{-3.2f, 5.5f, 0}, 9, {0.55f, 0.35f, 1, 0.22f}, 5},
                        {{3.6f, -1.5f, 0}, 10, {0.2f, 0.75f, 1, 0.18f}, 6.5f},
                        {{-2.5f, -7.5f, 0}, 8, {1, 0.4f, 0.7f, 0.16f}, 4.5f}};
  int i = 0;
  for (const Blob& b : blobs) {
    // The glows have order 1, above the sky picture at 0 and below the stars at 2.
    auto* r = sprite(sky, "Glow" + std::to_string(i++), bg_art::Glow(), {b.size, b.size}, b.at, b.color, 1);
    auto* breathe = r->gameObject().addComponent<AnimLocalScale>();
    breathe->TargetScale = {1.25f, 1.25f, 1};
    breathe->Duration = b.breath;
    // Yoyo brings the scale back the way it came; Restart would snap from 1.25 to 1 each round.
    // The differing durations keep the three glows out of step.
    breathe->LoopType = eng::LoopType::Yoyo;
    breathe->Ease = eng::Ease::InOutSine;
  }
}

void buildStars(eng::Transform* sky) {
  // A local generator with a fixed seed gives the same star field each time and takes nothing from
  // the shared background stream.
  eng::Random rnd(11);
  auto* stars = node(sky, "Stars");
  auto* fade = stars->addComponent<SprRanFade>();
  fade->alphaMax = 0.7f;
  for (int i = 0; i < 16; ++i) {
    const float s = rnd.range(0.18f, 0.38f);
    eng::Vec3 at{rnd.range(-5.2f, 5.2f), rnd.range(-9.2f, 9.2f), 0};
    fade->_Lights.emplace_back(sprite(&stars->transform(), "Star" + std::to_string(i), spark_art::Star(), {s, s}, at,
                                      {1, 1, 1, rnd.value() * 0.6f}, 2));
  }
  // Two more lights set off a shooting star when they brighten.
  auto* special = node(sky, "ShootingStars");
  auto* lights = special->addComponent<SprRanFadeSpecial>();
  lights->alphaMax = 0.8f;
  // Starts transparent, so nothing shows before the clip first runs.
  auto* streak = sprite(&special->transform(), "Streak", bg_art::Streak(), {2.6f, 0.16f}, {-7, 7, 0}, {1, 1, 1, 0}, 2);
  // The path falls 4.2 over a width of 13, an angle of about 18 degrees, so the tail lies along
  // its own flight.
  streak->gameObject().transform().setLocalRotation(-18);
  auto* clip = special->addComponent<eng::ClipAnimation>();
  clip->clip.length = 1.1f;
  eng::Handle<eng::SpriteRenderer> tail(streak);
  // The clip captures a handle and not the pointer, since the streak may be gone when a sample is
  // taken.
  clip->clip.sample = [tail](eng::GameObject&, float t) {
    auto* r = tail.get();
    if (!r) return;
    // Turns the time into a share from 0 to 1; the divisor has to match the clip length set above.
    const float u = t / 1.1f;
    r->transform().setLocalPosition({-6.5f + 13 * u, 7.5f - 4.2f * u, 0});
    // Fades in quickly and out slowly: alpha climbs to about 0.9 at u = 0.2, then falls from 0.88
    // to 0 at the end.
    r->setColor({1, 1, 1, u < 0.2f ? u * 5 * 0.9f : (1 - u) * 1.1f});
  };
  lights->_lightCycleAnim1 = clip;
  for (int i = 0; i < 2; ++i) {
    auto* l = sprite(&special->transform(), "Light" + std::to_string(i), spark_art::Star(), {0.45f, 0.45f},
                     {i == 0 ? 3.8f : -4.1f, i == 0 ? 8.3f : 2.2f, 0}, {1, 0.95f, 0.8f, 0}, 2);
    // Each light goes into both lists, the common one and the one belonging to the first clip.
    lights->_Lights.emplace_back(l);
    lights->_List1LightArr.emplace_back(l);
  }
}

void buildClouds(eng::Transform* sky) {
  auto* band = node(sky, "Clouds", {0, 4.2f, 0});
  const eng::Color tint{0.75f, 0.8f, 1, 0.35f};
  auto* a = sprite(&band->transform(), "Clouds1", bg_art::CloudBand(), {12, 3.2f}, {0, 0, 0}, tint, 3);
  // Starts exactly one picture width behind the first. When the first passes 12 this one is near
  // 0, and the turn puts the first back near -12. The spacing, the drawn width and the target must
  // change together.
  auto* b = sprite(&band->transform(), "Clouds2", bg_art::CloudBand(), {12, 3.2f}, {-12, 0, 0}, tint, 4);
  auto* link = band->addComponent<AnimLocalMoveLink>();
  link->Trans1 = &a->gameObject();
  link->Trans2 = &b->gameObject();
  link->TargetPos = {12, 0};
  // Thousandths of a unit per frame: 0.004 a step, so one picture width takes about 3000 frames.
  link->Speed = 4;
}

std::vector<eng::Handle<AnimLocalMove>> buildLanterns(eng::Transform* sky) {
  std::vector<eng::Handle<AnimLocalMove>> out;
  // This curve returns to 0 at the end, so a lantern that uses it rises twice and arrives at the
  // height it set out from; the other curve takes it to the full height difference.
  const eng::AnimationCurve bob({{0, 0}, {0.25f, 1}, {0.5f, 0}, {0.75f, 1}, {1, 0}}, true);
  const eng::AnimationCurve rise({{0, 0}, {1, 1}}, true);
  struct Lantern {
    eng::Vec2 from, to;
    float duration;
  };
  const Lantern lanterns[] = {{{-7, 1}, {7, 2.5f}, 42}, {{7, -5}, {-7, -3.5f}, 55}, {{-7, 6.5f}, {7, 5}, 48}};
  int i = 0;
  for (const Lantern& l : lanterns) {
    auto* r = sprite(sky, "Lantern" + std::to_string(i++), bg_art::Lantern(), {0.75f, 1}, {l.from.x, l.from.y, 0},
                     {1, 1, 1, 0.85f}, 5);
    auto* move = r->gameObject().addComponent<AnimLocalMove>();
    move->_MainData.StartPos = l.from;
    move->_MainData.TargetPos = l.to;
    move->_MainData.Duration = l.duration;
    // Bg1 sets the lanterns off, and a single pass leaves each one free to be picked again after
    // it arrives.
    move->_MainData.IsAutoPlay = false;
    move->_MainData.Loops = 1;
    move->_YData.Curves = {bob, rise};
    // The pick happens when the component wakes, so a lantern keeps one curve for its later
    // flights too.
    move->_YData.IsRanCurve = true;
    out.emplace_back(move);
  }
  return out;
}

void buildBubbles(eng::Transform* sky) {
  // The draws below run in a fixed order from a fixed seed, so adding one shifts the values of the
  // bubbles after it.
  eng::Random rnd(5);
  for (int i = 0; i < 7; ++i) {
    const float s = rnd.range(0.25f, 0.6f);
    const float x = rnd.range(-4.8f, 4.8f);
    // Alpha 0 lets the first fade bring the bubble in before it starts to rise from the bottom.
    auto* r = sprite(sky, "Bubble" + std::to_string(i), bg_art::Bubble(), {s, s}, {x, -10, 0}, {0.8f, 0.95f, 1, 0}, 5);
    auto* drift = r->gameObject().addComponent<AnimLocalMoveAndFade>();
    drift->TargetPos = {x + rnd.range(-1.2f, 1.2f), rnd.range(-1.0f, 4.0f)};
    drift->TargetFadeA = 0.6f;
    drift->MoveDuration = rnd.range(9.0f, 15.0f);
    drift->FadeDuration = 1.5f;
    // Different delays and move times keep the bubbles from rising as a group.
    drift->Delay = rnd.range(0.0f, 8.0f);
  }
}

void buildDrops(eng::Transform* root) {
  // The drops' own space starts just above the top of the screen.
  auto* rain = node(root, "Bg18", {0, 10.4f, 0});
  std::vector<eng::Handle<eng::ParticleSystem>> pool;
  for (int i = 0; i < 7; ++i) {
    auto* drop = node(&rain->transform(), "Drop" + std::to_string(i));
    auto* head = drop->addComponent<eng::SpriteRenderer>();
    head->setSprite(spark_art::Glow());
    head->setDrawSize({0.32f, 0.32f});
    head->setColor({0.7f, 0.95f, 1, 0.9f});
    head->setSortingOrder(6);
    eng::ParticleSettings trail;
    // Bg18 starts the trail when it releases the drop, so a held drop should not emit by itself.
    trail.playOnAwake = false;
    trail.duration = 4.2f;
    trail.burstCount = 0;
    trail.rateOverTime = 26;
    trail.startSpeed = {0.05f, 0.3f};
    trail.startSize = {0.08f, 0.18f};
    trail.startLifetime = {0.35f, 0.7f};
    trail.startColor = {eng::Color{0.6f, 0.9f, 1, 0.8f}, eng::Color{0.9f, 0.8f, 1, 0.6f}};
    trail.endSizeMultiplier = 0.3f;
    // Particles stay where they were emitted while the drop falls on, which draws the trail behind
    // it.
    trail.space = eng::SimulationSpace::World;
    trail.sprite = spark_art::Glow();
    // A seed of its own for each drop, 700 to 706, keeps the trails from looking alike.
    trail.randomSeed = 700 + static_cast<std::uint64_t>(i);
    auto* ps = drop->addComponent<eng::ParticleSystem>();
    ps->setSettings(trail);
    ps->setSortingOrder(6);
    // Bg18 looks for this body on the drop's own object when it wakes; without it the drop would
    // never be released.
    drop->addComponent<eng::FallingBody>()->gravity = -2;
    pool.emplace_back(ps);
  }
  auto* bg = rain->addComponent<Bg18>();
  bg->WhaterDropPool = pool;
  bg->ParInitY = 0;
  // Measured from the rain node: 10.4 - 21.5 = -11.1 in the space of the root.
  bg->DropMinY = -21.5f;
  bg->randomXMin = -4.8f;
  bg->randomXMax = 4.8f;
}

eng::GameObject* buildBgCon(eng::Engine& e, eng::Transform* parent) {
  eng::ShaderLibrary::of(e).add(CameraBlur::kShaderName);
  auto* root = e.createObject("BgCon", parent);
  root->setLayer(kBackgroundLayer);
  // Built inactive: the components wake with their template values set.
  root->setActive(false);

  auto* camObj = node(&root->transform(), "BgCamera", {0, 0, -10});
  auto* cam = camObj->addComponent<eng::Camera>();
  cam->setOrthographicSize(9.6f);
  cam->setCullingMask(1u << kBackgroundLayer);
  cam->setDepth(-10);
  // The same colour as the middle stop of the sky picture, so a spot the sky does not cover blends
  // in.
  cam->setBackgroundColor(eng::Color::rgba8(40, 58, 118));
  auto* blur = camObj->addComponent<CameraBlur>();
  blur->FastFilter = 2;

  auto* sky = node(&root->transform(), "Bg1");
  sprite(&sky->transform(), "Sky", bg_art::Sky(), {16, 22}, {}, eng::Color::white(), 0);
  buildGlows(&sky->transform());
  buildStars(&sky->transform());
  buildClouds(&sky->transform());
  auto lanterns = buildLanterns(&sky->transform());
  buildBubbles(&sky->transform());
  auto* bg1 = sky->addComponent<Bg1>();
  // Bg1 skips a lantern that is still moving, so the one started by autoplay below is not
  // restarted on its way.
  bg1->AnimLocalMoves = lanterns;
  // The first lantern is already on its way when the game starts.
  if (auto* first = lanterns.front().get()) first->_MainData.IsAutoPlay = true;

  buildDrops(&root->transform());
  // Must come last: waking earlier would choose curves from empty lists and fill the rain's bodies
  // from an empty pool.
  root->setActive(true);
  return root;
}

}  // namespace

// Builds nothing itself; it hands the loader a function that creates the tree under a given
// parent.
void registerBackgroundTemplate(fw::AssetLoader& loader, const char* path) {
  loader.registerTemplate(path, [](eng::Engine& e, eng::Transform* parent) { return buildBgCon(e, parent); });
}

void placeBackgroundUnder(eng::Camera& front, eng::GameObject& background) {
  // Without a camera of its own the background would not be drawn beneath, so the front camera
  // keeps its clearing and its layers.
  if (!background.getComponentInChildren<eng::Camera>(true)) return;
  // The front camera must not clear, or it would wipe out the picture the background camera has
  // just drawn.
  front.setClearFlags(eng::CameraClear::Nothing);
  // Takes out two layer bits and leaves the others as they were, so calling this again changes
  // nothing. Keeping the background bit would draw those objects a second time, without the blur.
  front.setCullingMask(front.cullingMask() & ~(1u << kBackgroundLayer) & ~(1u << eng::ui::Canvas::kUiLayer));
}

}  // namespace game
