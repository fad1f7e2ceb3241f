/*
 * Checks that text, backspace and enter come out in the order they went in, whether injected by
 * calls or read from SDL keyboard events, and that taking them empties the list.
 */
#include "engine/input/text_input.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/input/sdl_text_input_source.hpp"

namespace eng::test {
namespace {

using K = TextInputEvent::Kind;

TEST(TextInput, WithoutSdlVideoThereIsNoKeyboardAndInjectedTextArrivesInOrder) {
  // Another test in the same process may have left video running, so the null result is checked
  // only without it.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    EXPECT_EQ(createSdlTextInputSource(), nullptr);
  }
  TextInput in;
  in.type("ab");
  in.backspace();
  in.submit();
  EXPECT_EQ(in.take(), (std::vector<TextInputEvent>{{K::Text, "ab"}, {K::Backspace, {}}, {K::Submit, {}}}));
  EXPECT_TRUE(in.take().empty());
}

TEST(TextInput, TheSdlKeyboardGivesTextBackspaceAndEnterEvenWhenAnotherReaderDrainsTheQueue) {
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  {
    // The inner scope destroys the text input and its source before SDL video shuts down.
    TextInput in;
    in.setSource(createSdlTextInputSource());
    ASSERT_TRUE(in.hasSource());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "h\xC3\xA9");
    SDL_PushEvent(&text);
    // The letter key must add nothing, since characters come from text events; only backspace and
    // enter count as keys.
    for (SDL_Keycode k : {SDLK_a, SDLK_BACKSPACE, SDLK_RETURN}) {
      SDL_Event key{};
      key.type = SDL_KEYDOWN;
      key.key.keysym.sym = k;
      SDL_PushEvent(&key);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the input source's poll takes them all
    // The queue is already empty, so these events were captured before take was called.
    EXPECT_EQ(in.take(), (std::vector<TextInputEvent>{{K::Text, "h\xC3\xA9"}, {K::Backspace, {}}, {K::Submit, {}}}));
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace eng::test
