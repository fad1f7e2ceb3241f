#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace eng {

class Random;

struct FloatRange {
  float min = 0, max = 0;
  constexpr FloatRange() = default;
  constexpr FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant is a range of one value
  constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
  float pick(Random& r) const;
};

// A colour picked between two colours (the same colour twice: a constant).
struct ColorRange {
  Color a = Color::white(), b = Color::white();
  constexpr ColorRange() = default;
  constexpr ColorRange(Color c) : a(c), b(c) {}  // NOLINT: a colour is a range of one colour
  constexpr ColorRange(Color c1, Color c2) : a(c1), b(c2) {}
  Color pick(Random& r) const;
};

enum class SimulationSpace { Local, World };
enum class StopAction { None, Disable, Destroy };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleSettings {
  float duration = 1;        // seconds of one emission cycle
  bool looping = false;
  bool playOnAwake = true;   // plays in the first update after the component becomes enabled and active
  FloatRange startLifetime{1};
  FloatRange startSpeed{5};  // world units per second
  FloatRange startSize{0.2f};
  ColorRange startColor;
  Vec2 gravity{};            // world units per second squared
  bool scaleGravity = false; // gravity grows with the object's scale as the start values do
  float drag = 0;            // fraction of the speed lost per second
  int burstCount = 10;       // emitted at the start of each cycle
  float rateOverTime = 0;    // particles per second during a cycle
  float shapeRadius = 0;     // emitted from a random point in this circle
  float directionDegrees = 90;
  float arcDegrees = 360;    // spread of start directions around `directionDegrees`
  bool colorOverLifetime = true;
  Color endColor{1, 1, 1, 0};   // multiplies the start colour at the end of a life (fade out)
  float endSizeMultiplier = 1;
  // Above 0, a particle is drawn along its direction of travel and stretched by its speed times
  // this many seconds (sparks and streaks); 0 draws it upright.
  float stretchWithSpeed = 0;
  int maxParticles = 1000;
  SimulationSpace space = SimulationSpace::Local;
  bool useUnscaledTime = false;
  // 0: draws from the engine's random source. Otherwise the system keeps a stream of its own
  // started from this seed, so that decoration that emits all the time does not move the
  // sequence the rest of the program draws.
  std::uint64_t randomSeed = 0;
  SpritePtr sprite;          // null: a soft round dot
  StopAction stopAction = StopAction::None;
};

// Simple one-shot and looping particle effects. Start values scale with the object's scale
// (x axis); particles are drawn as sprites tinted by their colour. The system simulates in the
// frame's update on game time (or unscaled time), drawing randomness from the engine's source.
class ParticleSystem final : public Renderer {
 public:
  ParticleSystem();
  ~ParticleSystem() override;
  struct Particle {
    Vec2 position;  // world, or relative to the emitter in local space
    Vec2 velocity;
    float age = 0, lifetime = 1, size = 0.2f;
    Color color;
  };

  ParticleSettings& settings() { return settings_; }
  const ParticleSettings& settings() const { return settings_; }
  void setSettings(ParticleSettings s) { settings_ = std::move(s); }
  float duration() const { return settings_.duration; }

  // Starts a cycle unless one is emitting; with children, also every particle system below.
  void play(bool withChildren = true);
  void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void clear(bool withChildren = true);
  void emit(int count);
  // Advances by hand (the frame loop calls it with the frame's delta).
  void simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  // Emitting or holding particles; with children, any system below counts too.
  bool isAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Called once each time the system has played out: emission over and no particle left.
  std::function<void()> onStopped;

 protected:
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void draw(DrawContext& ctx) override;

 private:
  template <class F> void forSelfAndChildren(bool withChildren, F&& f);
  void startCycle();
  void finishIfDone();
  float emitterScale() const;
  Random& randomSource();

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  bool playing_ = false, emitting_ = false;
  bool playPending_ = false;  // enabled with play on awake; plays in the next update
  float time_ = 0;
  float rateCarry_ = 0;
  std::unique_ptr<Random> ownRandom_;
};

}  // namespace eng
