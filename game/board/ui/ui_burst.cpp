/*
 * Throws a ring of small icons out from the object's centre and removes each one when its
 * animation ends. Every piece is a new child with its own tween sequence, so a second Play can
 * start while earlier pieces are still flying. The only state kept between calls is the play
 * counter.
 */
#include "game/board/ui/ui_burst.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/tween/value_tweens.hpp"
#include "engine/ui/image.hpp"
#include "game/shell/ui/ui_build.hpp"

namespace game {

void UIBurst::Play() {
  ++plays_;
  auto& rnd = engine().random();
  for (int i = 0; i < Count; ++i) {
    // Each piece gets its own slice of the circle plus a random shift of up to 0.6 of a slice.
    // With 14 pieces a slice is 25.7 degrees and the shift at most 15.4, so neighbours stay at
    // least 10 degrees apart.
    const float a = 2 * std::numbers::pi_v<float> * (static_cast<float>(i) + rnd.value() * 0.6f) / static_cast<float>(Count);
    const float r = Radius * (0.55f + 0.45f * rnd.value());
    eng::Color c = Colors.empty() ? eng::Color::white() : Colors[static_cast<std::size_t>(i) % Colors.size()];
    auto* img = ui_build::icon(&transform(), "piece", Piece, {PieceSize, PieceSize}, {}, c);
    auto& t = img->transform();
    t.setLocalScale({0.4f, 0.4f, 1});
    auto seq = eng::tween::sequence();
    seq.append(eng::tween::localMove(t, {r * std::cos(a), r * std::sin(a), 0}, Duration).setEase(eng::Ease::OutCubic));
    seq.join(eng::tween::scale(t, 1.0f + rnd.value() * 0.5f, Duration * 0.4f).setEase(eng::Ease::OutBack));
    seq.join(eng::tween::localRotate(t, rnd.range(-240.0f, 240.0f), Duration));
    seq.insert(Duration * 0.5f, eng::tween::fade(*img, 0.0f, Duration * 0.5f));
    // The callback holds a handle, not a pointer, as the piece may be gone before the sequence
    // completes.
    eng::Handle<eng::GameObject> obj(&img->gameObject());
    seq.onComplete([obj] {
      if (auto* o = obj.get()) o->engine().destroy(o);
    });
    seq.linkTo(img->gameObject());
  }
}

}  // namespace game
