/*
 * Lends out audio sources and takes them back, moving handles between a waiting list and a rented
 * list. New sources come from make(), which first builds the root and template when the root is
 * gone; reset() sets a source's state both when it is made and when it returns. A handle can go
 * null while still listed, so rent() drops such entries and the counts leave them out.
 */
#include "game/services/audio/audio_source_pool.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace game {

void AudioSourcePool::create(eng::Engine& engine) {
  auto* root = engine.createObject("[AudioSources]");
  engine.dontDestroyOnLoad(root);
  root_ = root;
  auto* object = engine.createObject("AudioSource", &root->transform());
  object->setActive(false);
  template_ = object->addComponent<eng::AudioSource>();
}

// The new source is inactive and in neither list; the caller must file it.
eng::AudioSource* AudioSourcePool::make() {
  auto* engine = eng::Engine::current();
  if (!engine) throw std::logic_error("audio sources need a running engine");
  if (!root_) create(*engine);
  auto* object = engine->createObject("AudioSource", &root_->transform());
  object->setActive(false);
  auto* source = object->addComponent<eng::AudioSource>();
  reset(*source);
  return source;
}

// The fixed values apply when the template is gone but the root still lives, since make() checks
// only the root.
void AudioSourcePool::reset(eng::AudioSource& source) const {
  if (auto* t = template_.get()) {
    source.copySettingsFrom(*t);
  } else {
    source.setClip(nullptr);
    source.setLoop(false);
    source.setMute(false);
    source.setVolume(1.0f);
  }
}

eng::AudioSource* AudioSourcePool::rent() {
  eng::AudioSource* source = nullptr;
  // With a live handle below a dead one, the first pass discards the dead one and the second
  // returns the live one, so nothing new is made.
  while (!source && !waiting_.empty()) {
    source = waiting_.back().get();
    waiting_.pop_back();
  }
  if (!source) source = make();
  source->gameObject().setActive(true);
  rented_.emplace_back(source);
  return source;
}

void AudioSourcePool::giveBack(eng::AudioSource* source) {
  if (!source) return;
  auto it = std::find_if(rented_.begin(), rented_.end(), [source](const auto& h) { return h.get() == source; });
  if (it == rented_.end()) return;
  rented_.erase(it);
  source->gameObject().setActive(false);
  source->stop();
  source->cancelFade();
  reset(*source);
  waiting_.emplace_back(source);
}

void AudioSourcePool::addWaiting() { waiting_.emplace_back(make()); }

// Clearing the root handle is what makes the next make() rebuild everything.
void AudioSourcePool::destroy() {
  if (auto* root = root_.get()) root->engine().destroy(root);
  root_ = nullptr;
  template_ = nullptr;
  waiting_.clear();
  rented_.clear();
}

std::size_t AudioSourcePool::waitingCount() const {
  return static_cast<std::size_t>(std::count_if(waiting_.begin(), waiting_.end(), [](const auto& h) { return bool(h); }));
}

std::size_t AudioSourcePool::rentedCount() const {
  return static_cast<std::size_t>(std::count_if(rented_.begin(), rented_.end(), [](const auto& h) { return bool(h); }));
}

}  // namespace game
