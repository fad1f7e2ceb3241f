#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/handle.hpp"

namespace eng {
class AudioSource;
class Engine;
class GameObject;
}  // namespace eng

namespace game {

// The audio service's sources: copies of a template source, kept under the scene object
// "[AudioSources]" that survives scene loads. A rented source's object is active; a source given
// back is deactivated and takes the template's settings again (no clip, no loop, no mute, the
// template's volume), so nothing of its last use carries over to the next.
class AudioSourcePool {
 public:
  AudioSourcePool() = default;
  AudioSourcePool(const AudioSourcePool&) = delete;
  AudioSourcePool& operator=(const AudioSourcePool&) = delete;

  // Makes "[AudioSources]" and under it the template's object "AudioSource" (kept inactive, so it
  // holds no mixer channel).
  void create(eng::Engine& engine);
  bool created() const { return static_cast<bool>(root_); }

  // A waiting source, or a new copy of the template; made on demand when the pool's objects are
  // gone (after a destroy).
  eng::AudioSource* rent();
  // Ignores a source that is not out on rent from this pool, so a source cannot wait twice.
  void giveBack(eng::AudioSource* source);
  // One more waiting source.
  void addWaiting();
  // Destroys "[AudioSources]" with every source under it.
  void destroy();

  eng::GameObject* root() const { return root_.get(); }
  eng::AudioSource* sourceTemplate() const { return template_.get(); }
  std::size_t waitingCount() const;
  std::size_t rentedCount() const;

 private:
  eng::AudioSource* make();
  void reset(eng::AudioSource& source) const;

  eng::Handle<eng::GameObject> root_;
  eng::Handle<eng::AudioSource> template_;
  std::vector<eng::Handle<eng::AudioSource>> waiting_;
  std::vector<eng::Handle<eng::AudioSource>> rented_;
};

}  // namespace game
