#include "engine/render/sdl_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/soft_canvas.hpp"
#include "engine/render/soft_pixels.hpp"
#include "engine/render/soft_quad.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/upright_quad.hpp"

namespace eng {
namespace {

// The software canvas's "source over": colour = src * srcAlpha + dst * (1 - srcAlpha), alpha =
// srcAlpha + dstAlpha * (1 - srcAlpha). Untextured triangles hand their straight colours to it.
const SDL_BlendMode kStraightOver =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
// The same sums for a source already premultiplied: textures are uploaded premultiplied, so that
// linear filtering mixes premultiplied texels as the software canvas does (mixing straight ones
// darkens every soft edge with the colour of the clear texels beside it).
const SDL_BlendMode kPremultipliedOver =
    SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                               SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);

// The OpenGL renderer string of the renderer's context ("llvmpipe (LLVM 15.0.6, 256 bits)"), empty
// when the renderer is not an OpenGL one.
std::string openGlRenderer(const SDL_RendererInfo& info) {
  const std::string name = info.name ? info.name : "";
  if (name.rfind("opengl", 0) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  void* address = SDL_GL_GetProcAddress("glGetString");
  if (!address) return {};
  GetString getString = nullptr;
  static_assert(sizeof(getString) == sizeof(address));
  std::memcpy(&getString, &address, sizeof(address));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString(kGlRenderer);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Mesa's rasterisers that run on the processor.
bool rasterisesOnProcessor(std::string renderer) {
  std::transform(renderer.begin(), renderer.end(), renderer.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* name : {"llvmpipe", "softpipe", "software rasterizer", "swrast"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

class SdlDevice final : public RenderDevice {
 public:
  ~SdlDevice() override {
    // Textures go before the renderer that made them, since SDL frees a renderer's remaining
    // textures with it and the handles would dangle. The handles are tested because open can stop
    // at several points.
    for (auto& [key, entry] : textures_) SDL_DestroyTexture(entry.texture);
    textures_.clear();
    if (scratchTarget_) SDL_DestroyTexture(scratchTarget_);
    if (canvas_) SDL_DestroyTexture(canvas_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool open(const SdlDeviceConfig& config) {
    canvasSize_ = config.canvas;
    if (!config.videoDriver.empty()) {
      if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentVideoDriver() &&
          config.videoDriver != SDL_GetCurrentVideoDriver()) {
        Log::error("SDL video already runs on the {} driver, not {}", SDL_GetCurrentVideoDriver(), config.videoDriver);
        return false;
      }
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, config.videoDriver.c_str(), SDL_HINT_OVERRIDE);
    }
    bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The choice was for this device only; later ones follow the environment again.
    if (!config.videoDriver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
      Log::error("SDL video cannot start: {}", SDL_GetError());
      return false;
    }
    videoStarted_ = true;
    SDL_SetHintWithPriority(SDL_HINT_RENDER_VSYNC, "0", SDL_HINT_OVERRIDE);
    // Without this, SDL probes OpenGL on Linux to decide how to show a software window, which
    // loads Mesa (and its leaks) into a program that asked for no OpenGL at all.
    if (config.softwareRenderer) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.window.width, config.window.height, flags);
    if (!window_) {
      Log::error("SDL window cannot be made: {}", SDL_GetError());
      return false;
    }
    std::string driver = config.renderDriver;
    if (config.softwareRenderer) {
      if (!driver.empty() && driver != "software") {
        Log::error("the software renderer was asked for, and the {} renderer too", driver);
        return false;
      }
      driver = "software";
    }
    const bool software = driver == "software";
    Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (!renderer_ && driver.empty()) {
      Log::warning("no accelerated renderer ({}); using the software renderer", SDL_GetError());
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer_) {
      Log::error("SDL renderer cannot be made: {}", SDL_GetError());
      return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // SDL takes another renderer when the one named cannot start; whoever named one wants that one.
    if (!driver.empty() && driver != (info.name ? info.name : "")) {
      Log::error("the {} renderer cannot be made (SDL gave the {} one)", driver, info.name ? info.name : "?");
      return false;
    }
    if (config.vsync && SDL_RenderSetVSync(renderer_, 1) != 0)
      Log::info("the {} renderer cannot wait for the display: {}", info.name ? info.name : "?", SDL_GetError());
    // SDL's software renderer fills every textured triangle texel by texel; the canvas draws what
    // the game draws (upright rectangles, mostly) much faster, and hands SDL one picture a frame.
    // A renderer that cannot blend as the canvas does gets the canvas's picture too.
    bool blends = SDL_SetRenderDrawBlendMode(renderer_, kPremultipliedOver) == 0 &&
                  SDL_SetRenderDrawBlendMode(renderer_, kStraightOver) == 0;
    if (!(info.flags & SDL_RENDERER_SOFTWARE) && !blends)
      Log::warning("the {} renderer cannot blend as the canvas does; the processor draws the frames", info.name ? info.name : "?");
    const std::string gl = openGlRenderer(info);
    const bool processorGl = !config.drawOnProcessorGl && rasterisesOnProcessor(gl);
    if (processorGl)
      Log::info("the {} renderer rasterises on the processor ({}); the engine's canvas draws the frames", info.name, gl);
    if ((info.flags & SDL_RENDERER_SOFTWARE) || !blends || processorGl)
      soft_ = std::make_unique<soft::SoftCanvas>(canvasSize_);
    canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, soft_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET,
                                canvasSize_.width, canvasSize_.height);
    if (!canvas_) {
      Log::error("SDL canvas cannot be made: {}", SDL_GetError());
      return false;
    }
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    Log::info("window {}x{} on {} with the {} renderer, canvas {}x{}", config.window.width, config.window.height,
              SDL_GetCurrentVideoDriver(), info.name ? info.name : "?", canvasSize_.width, canvasSize_.height);
    if (soft_) {
      lockCanvas();
      soft_->clear({0, 0, 0, 255});
      return true;
    }
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return true;
  }

  const char* backendName() const override { return "sdl"; }
  PixelSize canvasSize() const override { return canvasSize_; }
  // Window units, which on a high-density display can be fewer than the renderer's output pixels;
  // onPresent asks for those separately.
  PixelSize windowSize() const override {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
  }

  bool supportsImageEffects() const override { return true; }

  // Shrinks the canvas into a temporary target and stretches it back, smoothing through linear
  // filtering on both copies. False means the canvas was left as it was.
  bool resampleCanvas(PixelSize through) override {
    if (through.width <= 0 || through.height <= 0) return false;
    if (soft_) {
      soft_->resample(through);
      return true;
    }
    if (scratchTarget_ && (scratchSize_.width != through.width || scratchSize_.height != through.height)) {
      SDL_DestroyTexture(scratchTarget_);
      scratchTarget_ = nullptr;
    }
    if (!scratchTarget_) {
      // Kept between frames: a filter asks for the same size every frame.
      scratchTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, through.width,
                                         through.height);
      if (!scratchTarget_) {
        Log::warning("no temporary target of {}x{}: {}", through.width, through.height, SDL_GetError());
        return false;
      }
      scratchSize_ = through;
      SDL_SetTextureScaleMode(scratchTarget_, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(scratchTarget_, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderTarget(renderer_, scratchTarget_);
    SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    // The temporary target cannot be read while it is being rendered to, so the canvas becomes the
    // target before the second copy, and stays so for the draws that follow.
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_RenderCopy(renderer_, scratchTarget_, nullptr, nullptr);
    return true;
  }

  Image readPixels() override {
    if (soft_) return soft_->toImage();
    Image out(canvasSize_.width, canvasSize_.height);
    SDL_SetRenderTarget(renderer_, canvas_);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), out.pitch()) != 0) {
      Log::error("canvas read-back failed: {}", SDL_GetError());
      return {};
    }
    return out;
  }

 protected:
  void onBeginFrame() override {
    if (!soft_) SDL_SetRenderTarget(renderer_, canvas_);
  }

  void onClear(Color c) override {
    Rgba8 p = Rgba8::from(c);
    if (soft_) {
      soft_->clear(p);
      return;
    }
    SDL_SetRenderTarget(renderer_, canvas_);
    SDL_SetRenderDrawColor(renderer_, p.r, p.g, p.b, p.a);
    SDL_RenderClear(renderer_);
  }

  void onDraw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override {
    if (soft_) {
      const std::int64_t before = soft_->cache().builds();
      soft_->draw(texture, vertices, indices);
      for (std::int64_t i = before; i < soft_->cache().builds(); ++i) countUpload();
      return;
    }
    SDL_Texture* tex = texture ? resolve(*texture) : nullptr;
    if (texture && !tex) return;
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      const Vertex& v = vertices[i];
      // A premultiplied texel times a premultiplied colour is the canvas's tinted texel; a plain
      // colour goes straight to the straight blend.
      const Rgba8 c = tex ? soft::unpack(soft::premultiply(v.color)) : v.color;
      scratch_[i] = SDL_Vertex{{v.position.x, v.position.y}, {c.r, c.g, c.b, c.a}, {v.uv.x, v.uv.y}};
    }
    if (tex) placeOnWholePixels(vertices, indices);
    // Untextured geometry blends by the renderer's draw mode, which nothing else may leave set.
    if (!tex) SDL_SetRenderDrawBlendMode(renderer_, kStraightOver);
    if (SDL_RenderGeometry(renderer_, tex, scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                           static_cast<int>(indices.size())) != 0)
      Log::warning("draw failed: {}", SDL_GetError());
  }

  void onPresent() override {
    // An attached canvas already holds the frame in the texture, and unlocking hands it to SDL.
    // Otherwise the frame is copied in, with the pitch turned from words into bytes.
    if (soft_ && soft_->attached())
      SDL_UnlockTexture(canvas_);
    else if (soft_)
      SDL_UpdateTexture(canvas_, nullptr, soft_->pixels(), soft_->pitch() * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // For a 600x960 output and a 1080x1920 canvas the scale is min(0.556, 0.5) = 0.5, so the
    // canvas takes 540x960 pixels with a bar of 30 on either side.
    ScreenMetrics out{{ow, oh}, canvasSize_};
    Rect v = out.viewport();
    SDL_FRect dst{v.x, v.y, v.w, v.h};
    SDL_RenderCopyF(renderer_, canvas_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
    if (!soft_) SDL_SetRenderTarget(renderer_, canvas_);
    // The next draws write through the same pointer, so the texture must be locked again before
    // them.
    if (soft_ && soft_->attached()) lockCanvas();
    // resolve checks just the address it is asked for; this sweep also frees the textures whose
    // address is not asked for again.
    purgeReleasedTextures();
  }

 private:
  // The software canvas draws straight into the texture's own memory, which SDL's software
  // renderer keeps from one lock to the next; should it ever hand out other memory, the canvas
  // draws into its own and is copied over each frame instead.
  void lockCanvas() {
    void* memory = nullptr;
    int pitch = 0;
    // Rows are addressed in 32-bit words, so a pitch that is not a multiple of 4 bytes cannot be
    // used, and a lock that did work is undone.
    if (SDL_LockTexture(canvas_, nullptr, &memory, &pitch) != 0 || pitch % 4 != 0) {
      if (memory) SDL_UnlockTexture(canvas_);
      soft_->attach(nullptr, 0);
      return;
    }
    auto* words = static_cast<std::uint32_t*>(memory);
    if (soft_->attached() && (words != soft_->pixels() || pitch / 4 != soft_->pitch())) {
      Log::warning("the canvas texture moved in memory; drawing into a copy from now on");
      SDL_UnlockTexture(canvas_);
      soft_->attach(nullptr, 0);
      return;
    }
    soft_->attach(words, pitch / 4);
  }

  // Moves the corners of each upright textured quad onto the pixel edges where the software
  // canvas puts its picture, so that both sample it at the same points: a label or a sprite
  // drawn at its own size half a pixel off stays sharp instead of smeared over two pixels. A
  // corner that a quad shares with another stays where both put it.
  void placeOnWholePixels(std::span<const Vertex> vertices, std::span<const int> indices) {
    const auto count = static_cast<int>(vertices.size());
    if (std::any_of(indices.begin(), indices.end(), [count](int i) { return i < 0 || i >= count; })) return;
    for (std::size_t i = 0; i + 6 <= indices.size(); i += 6) {
      const auto corners = soft::quadCorners(indices.data() + i);
      const auto quad = corners ? soft::findUprightQuad(vertices, *corners, true) : std::nullopt;
      if (!quad) continue;
      using soft::pixelEdge;
      const auto left = static_cast<float>(pixelEdge(quad->x0)), right = static_cast<float>(pixelEdge(quad->x1));
      const auto top = static_cast<float>(pixelEdge(quad->y0)), bottom = static_cast<float>(pixelEdge(quad->y1));
      for (std::size_t side = 0; side < 4; ++side)
        scratch_[static_cast<std::size_t>(quad->index[side])].position = {side & 1 ? right : left, side & 2 ? bottom : top};
    }
  }

  struct Uploaded {
    std::weak_ptr<const Texture> owner;
    std::uint64_t version = 0;
    SDL_Texture* texture = nullptr;
  };

  SDL_Texture* resolve(const Texture& t) {
    auto it = textures_.find(&t);
    // The weak owner tells a live texture from a new one that took a freed one's address.
    if (it != textures_.end() && (it->second.owner.expired() || it->second.owner.lock().get() != &t)) {
      SDL_DestroyTexture(it->second.texture);
      textures_.erase(it);
      it = textures_.end();
    }
    if (it != textures_.end() && it->second.version == t.version()) return it->second.texture;
    if (t.width() <= 0 || t.height() <= 0) return nullptr;
    SDL_Texture* tex = it != textures_.end() ? it->second.texture : nullptr;
    int w = 0, h = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
    if (tex && (w != t.width() || h != t.height())) {
      SDL_DestroyTexture(tex);
      tex = nullptr;
    }
    if (!tex) {
      tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width(), t.height());
      if (!tex) {
        Log::error("texture {} ({}x{}) cannot be made: {}", t.name(), t.width(), t.height(), SDL_GetError());
        if (it != textures_.end()) textures_.erase(it);
        return nullptr;
      }
      SDL_SetTextureBlendMode(tex, kPremultipliedOver);
      SDL_SetTextureScaleMode(tex, t.filter() == TextureFilter::Linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    const Image& image = t.image();
    upload_.resize(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
    const std::uint8_t* p = image.data();
    for (std::uint32_t& word : upload_) {
      word = soft::premultiply({p[0], p[1], p[2], p[3]});
      p += 4;
    }
    SDL_UpdateTexture(tex, nullptr, upload_.data(), image.width() * 4);
    countUpload();
    textures_[&t] = {t.weak_from_this(), t.version(), tex};
    return tex;
  }

  void purgeReleasedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (it->second.owner.expired()) {
        SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }

  bool videoStarted_ = false;
  PixelSize canvasSize_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
  SDL_Texture* scratchTarget_ = nullptr;
  PixelSize scratchSize_;
  std::unordered_map<const Texture*, Uploaded> textures_;
  std::vector<SDL_Vertex> scratch_;
  std::vector<std::uint32_t> upload_;  // a texture's pixels premultiplied, on their way to SDL
  // Set when the renderer is SDL's software one (or cannot blend as this canvas does): the frame
  // is drawn here and shown through canvas_.
  std::unique_ptr<soft::SoftCanvas> soft_;
};

}  // namespace

std::unique_ptr<RenderDevice> createSdlDevice(const SdlDeviceConfig& config) {
  auto device = std::make_unique<SdlDevice>();
  // A device that failed half way is destroyed here, which releases what it had opened.
  if (!device->open(config)) return nullptr;
  return device;
}

}  // namespace eng
