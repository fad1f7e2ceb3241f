/*
 * Drains the SDL event queue on each poll and translates the events the engine cares about into
 * InputEvents, in arrival order. Pointer events first bring the remembered window size up to date,
 * because flipping y needs the height. Window size events share that memory, so a size is reported
 * just when it changes.
 */
#include "engine/input/sdl_input_source.hpp"

#include <SDL.h>

namespace eng {
namespace {

class SdlInputSource final : public InputSource {
 public:
  explicit SdlInputSource(bool deliver) : deliver_(deliver) {}

  void poll(std::vector<InputEvent>& out) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      // Not a return: polling also pumps the window system's messages, and events left in the
      // queue would pile up.
      if (!deliver_) continue;
      switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.button != SDL_BUTTON_LEFT) break;
          pointer(out, e.button.windowID, e.button.x, e.button.y,
                  e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp);
          break;
        case SDL_MOUSEMOTION:
          pointer(out, e.motion.windowID, e.motion.x, e.motion.y, InputEvent::Kind::PointerMove);
          break;
        case SDL_WINDOWEVENT:
          switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({InputEvent::Kind::FocusGained}); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back({InputEvent::Kind::FocusLost}); break;
            case SDL_WINDOWEVENT_CLOSE: out.push_back({InputEvent::Kind::Quit}); break;
            // A minimised window is the desktop's way of sending the game to the background.
            case SDL_WINDOWEVENT_MINIMIZED: out.push_back({InputEvent::Kind::Paused}); break;
            case SDL_WINDOWEVENT_RESTORED: out.push_back({InputEvent::Kind::Resumed}); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: resized(out, e.window.data1, e.window.data2); break;
            default: break;
          }
          break;
        case SDL_QUIT: out.push_back({InputEvent::Kind::Quit}); break;
        // What a phone reports when the game goes to the background and comes back.
        case SDL_APP_DIDENTERBACKGROUND: out.push_back({InputEvent::Kind::Paused}); break;
        case SDL_APP_DIDENTERFOREGROUND: out.push_back({InputEvent::Kind::Resumed}); break;
        default: break;
      }
    }
  }

 private:
  void resized(std::vector<InputEvent>& out, int w, int h) {
    // The same size can arrive twice, from a window event and from a pointer event's look-up; the
    // second is dropped.
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    InputEvent r{InputEvent::Kind::WindowResized};
    r.width = w;
    r.height = h;
    out.push_back(r);
  }

  void pointer(std::vector<InputEvent>& out, Uint32 windowId, int x, int y, InputEvent::Kind kind) {
    // May queue a WindowResized ahead of the pointer event, so that the point is read against the
    // size it belongs to. With height 1920, SDL row 0 becomes y 1920 and row 1919 becomes 1.
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(w, &ww, &wh);
      resized(out, ww, wh);
    }
    // SDL counts rows from the top; screen points count them from the bottom.
    out.push_back({kind, {static_cast<float>(x), static_cast<float>(height_ - y)}});
  }

  bool deliver_ = true;
  // No window has this size, so the first one seen is reported.
  int width_ = -1, height_ = -1;
};

}  // namespace

std::unique_ptr<InputSource> createSdlInputSource(bool deliver) { return std::make_unique<SdlInputSource>(deliver); }

}  // namespace eng
