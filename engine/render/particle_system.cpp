/*
 * Runs a particle effect from its start to its end. Enabling the component only marks a play as
 * pending; the next update turns that into a cycle, whose start emits the burst. The simulation
 * step then moves and ages the particles, drops the dead ones, emits by rate and either begins the
 * next cycle or ends emission. Stopping, clearing and simulating all end in the same check, which
 * reports the end once emission is over and the last particle is gone. Drawing reads the particles
 * without changing them.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace eng {

// Equal bounds take no number from the random source, so a constant setting does not move its
// sequence. Swapped bounds are put in order: {5, 2} draws from 2 to 5.
float FloatRange::pick(Random& r) const { return min == max ? min : r.range(std::min(min, max), std::max(min, max)); }

Color ColorRange::pick(Random& r) const { return a == b ? a : lerp(a, b, r.value()); }

template <class F>
void ParticleSystem::forSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true)) f(*p);
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

Random& ParticleSystem::randomSource() {
  if (settings_.randomSeed == 0) return engine().random();
  // Made on first use and then kept, so a later cycle goes on in the sequence instead of repeating
  // it.
  if (!ownRandom_) ownRandom_ = std::make_unique<Random>(settings_.randomSeed);
  return *ownRandom_;
}

// The absolute value keeps sizes, speeds and radii positive on an object mirrored along x.
float ParticleSystem::emitterScale() const { return std::abs(transform().lossyScale().x); }

void ParticleSystem::play(bool withChildren) {
  forSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (!p.emitting_) p.startCycle();
  });
}

// Particles still alive from an earlier cycle stay, and they count against maxParticles when the
// burst is emitted.
void ParticleSystem::startCycle() {
  playPending_ = false;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
  emit(settings_.burstCount);
}

void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
  forSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
    p.emitting_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) p.particles_.clear();
    // Does nothing while particles are left; simulate makes the same check after the last one
    // dies.
    p.finishIfDone();
  });
}

void ParticleSystem::clear(bool withChildren) {
  forSelfAndChildren(withChildren, [](ParticleSystem& p) {
    p.particles_.clear();
    p.finishIfDone();
  });
}

bool ParticleSystem::isAlive(bool withChildren) const {
  if (emitting_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true))
    if (p != this && (p->emitting_ || !p->particles_.empty())) return true;
  return false;
}

void ParticleSystem::emit(int count) {
  Random& rng = randomSource();
  const float scale = emitterScale();
  const Vec2 origin = transform().position().xy();
  const float baseAngle = settings_.directionDegrees + transform().rotation();
  // Particles over the limit are dropped, not kept for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles; ++i) {
    Particle p;
    // Half the arc lies on each side: direction 90 with arc 60 gives 60 to 120 degrees before the
    // object's rotation is added.
    float angle = (baseAngle + rng.range(-settings_.arcDegrees / 2, settings_.arcDegrees / 2)) * kDegToRad;
    Vec2 dir{std::cos(angle), std::sin(angle)};
    Vec2 offset;
    if (settings_.shapeRadius > 0) {
      // The square root spreads the points evenly by area. A value of 0.25 gives half the radius,
      // and that inner circle holds a quarter of the area.
      float r = settings_.shapeRadius * scale * std::sqrt(rng.value());
      float a = rng.range(0.0f, 360.0f) * kDegToRad;
      offset = {r * std::cos(a), r * std::sin(a)};
    }
    p.position = settings_.space == SimulationSpace::World ? origin + offset : offset;
    p.velocity = dir * (settings_.startSpeed.pick(rng) * scale);
    // The lower bound keeps the division by lifetime in draw away from zero.
    p.lifetime = std::max(1e-4f, settings_.startLifetime.pick(rng));
    p.size = settings_.startSize.pick(rng) * scale;
    p.color = settings_.startColor.pick(rng);
    particles_.push_back(p);
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt < 0) dt = 0;
  // Particles of earlier frames move first, so that those emitted now start at age zero.
  const float keep = std::clamp(1 - settings_.drag * dt, 0.0f, 1.0f);
  const Vec2 gravity = settings_.scaleGravity ? settings_.gravity * emitterScale() : settings_.gravity;
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    // Drag 2 with a step of 0.1 keeps 0.8 of the speed. The clamp makes a long step stop the
    // particle rather than turn it back.
    p.velocity = p.velocity * keep;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  // Removing the dead before emitting makes room for new particles under maxParticles.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (emitting_) {
    const float d = settings_.duration;
    float before = time_;
    time_ += dt;
    if (settings_.rateOverTime > 0) {
      // Only the part of the step inside the cycle counts: from 0.9 to 1.1 with duration 1 and
      // rate 20 adds 2. Fractions carry over, so 1.6 emits one particle now and leaves 0.6.
      rateCarry_ += settings_.rateOverTime * (std::min(time_, d) - std::min(before, d));
      int n = static_cast<int>(rateCarry_ + 1e-4f);  // 1e-4: sums of float steps fall just short
      rateCarry_ -= static_cast<float>(n);
      emit(n);
    }
    if (time_ >= d) {
      // A duration of zero cannot loop: fmod would have no valid divisor, so emission ends after
      // this step.
      if (settings_.looping && d > 0) {
        // startCycle zeroes time_, so the overshoot is put back after it. With duration 1, a time_
        // of 1.03 starts the next cycle at 0.03.
        float over = std::fmod(time_, d);
        startCycle();
        time_ = over;
      } else {
        emitting_ = false;
      }
    }
  }
  finishIfDone();
}

void ParticleSystem::finishIfDone() {
  if (!playing_ || emitting_ || !particles_.empty()) return;
  // Cleared before the callback, so that a stop or clear called from there does not report the end
  // again.
  playing_ = false;
  // Copies: the callback may replace itself or destroy this object.
  auto callback = onStopped;
  Handle<GameObject> self(&gameObject());
  if (callback) callback();
  // Once the object is gone, settings_ must not be read.
  if (!self) return;
  if (settings_.stopAction == StopAction::Disable) self->setActive(false);
  if (settings_.stopAction == StopAction::Destroy) engine().destroy(self.get());
}

void ParticleSystem::onEnable() {
  // Deferred, so that the settings made right after the component is added apply to this play.
  playPending_ = true;
}

void ParticleSystem::onDisable() {
  // A pooled effect comes back without the particles of its last use.
  particles_.clear();
  // Set directly, so disabling neither calls onStopped nor runs the stop action.
  playing_ = emitting_ = playPending_ = false;
  time_ = 0;
}

void ParticleSystem::update() {
  // A play called before this update is already emitting, so the burst does not come twice.
  if (playPending_ && settings_.playOnAwake && !emitting_) startCycle();
  playPending_ = false;
  const Time& t = engine().time();
  simulate(settings_.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::draw(DrawContext& ctx) {
  if (particles_.empty()) return;
  const SpritePtr& sprite = settings_.sprite ? settings_.sprite : ctx.system.softDotSprite();
  if (!sprite || !sprite->texture()) return;
  // World positions already include the emitter's place; local ones follow the object as it moves.
  const Vec2 origin = settings_.space == SimulationSpace::Local ? transform().position().xy() : Vec2{};
  const UvRect uv = sprite->uv();
  // Size is the height, and the width follows the sprite: 64 by 32 pixels gives {2, 1}.
  const Vec2 aspect = sprite->size().y > 0 ? Vec2{sprite->size().x / sprite->size().y, 1} : Vec2{1, 1};
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    Color c = p.color;
    if (settings_.colorOverLifetime) {
      // White at age zero leaves the start colour as it is; at half the life an end alpha of 0
      // halves the alpha.
      Color m = lerp(Color::white(), settings_.endColor, t);
      c = {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
    }
    c.a *= ctx.alpha;
    if (c.a <= 0) continue;
    float size = p.size * lerp(1, settings_.endSizeMultiplier, t);
    Vec2 half{size * aspect.x / 2, size * aspect.y / 2};
    Vec2 at = origin + p.position;
    const float speed = std::hypot(p.velocity.x, p.velocity.y);
    // The speed test also guards the division below. A square of size 0.2 at speed 5 with stretch
    // 0.1 gets a half length of 0.1 + 0.25, so it is 0.7 long.
    if (settings_.stretchWithSpeed > 0 && speed > 1e-5f) {
      // Along the travel: the quad's x axis turns to the velocity and lengthens with the speed.
      const float length = half.x + speed * settings_.stretchWithSpeed / 2;
      const Vec2 dir{p.velocity.x / speed, p.velocity.y / speed};
      const Affine2 along{dir.x, dir.y, -dir.y, dir.x, at.x, at.y};
      drawTexturedQuad(ctx, along, {-length, -half.y, 2 * length, 2 * half.y}, sprite->texture().get(), uv, c);
      continue;
    }
    drawTexturedQuad(ctx, Affine2{}, {at.x - half.x, at.y - half.y, 2 * half.x, 2 * half.y}, sprite->texture().get(), uv, c);
  }
}

}  // namespace eng
