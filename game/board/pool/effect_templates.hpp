#pragma once

namespace fw {
class AssetLoader;
}

namespace game {

// The pooled effects: the ball bursts and the seven one-shot particle effects.
void registerEffectTemplates(fw::AssetLoader& loader);

}  // namespace game
