#pragma once
// The floor a drawn frame of the game is held against: a plain SDL2 program with the same window,
// renderer and canvas as the game's device, drawing 200 round sprites of a ball's size (100 canvas
// pixels) over a cleared canvas, scaled into the window and presented.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace bench_support {

struct PlainSdlRenderer {
  std::string videoDriver = "dummy";  // "dummy": SDL's offscreen window; "x11": a real one
  bool software = true;               // false: the renderer named by `driver` (SDL's choice when empty)
  std::string driver;                 // an SDL render driver ("opengl")
};

// Milliseconds per frame, the median of `rounds` rounds of `perRound` frames; 0 when SDL cannot
// give the window or renderer.
inline double plainSdlSpritesMillis(const PlainSdlRenderer& how, int rounds, int perRound = 30) {
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, how.videoDriver.c_str(), SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return 0;
  }
  SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "0", SDL_HINT_OVERRIDE);
  if (how.software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!how.driver.empty()) SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, how.driver.c_str(), SDL_HINT_OVERRIDE);
  const bool offscreen = how.videoDriver == "dummy";
  SDL_Window* window = SDL_CreateWindow("plain", 0, 0, 540, 960, offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (how.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
  double ms = 0;
  if (renderer) {
    SDL_Texture* canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1080, 1920);
    SDL_SetTextureScaleMode(canvas, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
    const int side = 100;
    std::vector<std::uint32_t> pixels(side * side);
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const float dx = x - side / 2.0f + 0.5f, dy = y - side / 2.0f + 0.5f;
        pixels[y * side + x] = dx * dx + dy * dy <= side * side / 4.0f ? 0xff3080e0u : 0u;
      }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), side, side, 32, side * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* sprite = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    auto frame = [&] {
      SDL_SetRenderTarget(renderer, canvas);
      SDL_SetRenderDrawColor(renderer, 30, 30, 40, 255);
      SDL_RenderClear(renderer);
      for (int i = 0; i < 200; ++i) {
        SDL_Rect dst{20 + (i % 10) * 104, 1700 - (i / 10) * 95, side, side};
        SDL_RenderCopy(renderer, sprite, nullptr, &dst);
      }
      SDL_SetRenderTarget(renderer, nullptr);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    };
    frame();  // the first frame of an accelerated renderer also compiles its shaders
    std::vector<double> perFrame;
    for (int r = 0; r < rounds; ++r) {
      const auto t0 = std::chrono::steady_clock::now();
      for (int k = 0; k < perRound; ++k) frame();
      perFrame.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / perRound);
    }
    std::sort(perFrame.begin(), perFrame.end());
    ms = perFrame.empty() ? 0 : perFrame[perFrame.size() / 2];
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(canvas);
    SDL_DestroyRenderer(renderer);
  }
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  return ms;
}

}  // namespace bench_support
