/*
 * Collects typed text and the editing keys through an SDL event watch and buffers them until poll
 * hands them over. The two sides meet only at seen_, under mutex_.
 */
#include "engine/input/sdl_text_input_source.hpp"

#include <SDL.h>

#include <mutex>

namespace eng {
namespace {

class SdlTextInputSource final : public TextInputSource {
 public:
  SdlTextInputSource() { SDL_AddEventWatch(&SdlTextInputSource::watch, this); }
  // SDL holds a bare pointer to this object, so the watch must go before the object does; removal
  // needs the same function and pointer as registration.
  ~SdlTextInputSource() override { SDL_DelEventWatch(&SdlTextInputSource::watch, this); }
  SdlTextInputSource(const SdlTextInputSource&) = delete;
  SdlTextInputSource& operator=(const SdlTextInputSource&) = delete;

  void poll(std::vector<TextInputEvent>& out) override {
    // Copying and clearing under one lock keeps an event added meanwhile from being lost.
    std::lock_guard lock(mutex_);
    out.insert(out.end(), seen_.begin(), seen_.end());
    seen_.clear();
  }

 private:
  // SDL may call watches from whichever thread queues an event; keyboard events come from the
  // main thread's pump, but the buffer is guarded all the same.
  static int SDLCALL watch(void* self, SDL_Event* e) {
    auto* me = static_cast<SdlTextInputSource*>(self);
    if (e->type == SDL_TEXTINPUT) {
      me->add({TextInputEvent::Kind::Text, e->text.text});
    } else if (e->type == SDL_KEYDOWN) {
      SDL_Keycode k = e->key.keysym.sym;
      if (k == SDLK_BACKSPACE) me->add({TextInputEvent::Kind::Backspace, {}});
      if (k == SDLK_RETURN || k == SDLK_KP_ENTER) me->add({TextInputEvent::Kind::Submit, {}});
    }
    // SDL ignores what a watch returns; the event stays in the queue.
    return 1;
  }
  void add(TextInputEvent e) {
    std::lock_guard lock(mutex_);
    seen_.push_back(std::move(e));
  }

  std::mutex mutex_;
  std::vector<TextInputEvent> seen_;
};

}  // namespace

std::unique_ptr<TextInputSource> createSdlTextInputSource() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  return std::make_unique<SdlTextInputSource>();
}

}  // namespace eng
