#pragma once

namespace eng {
class Camera;
class GameObject;
}  // namespace eng
namespace fw {
class AssetLoader;
}

namespace game {

// The object layer of the background: only its own camera draws it.
constexpr int kBackgroundLayer = 8;

// The living background behind the board: a night sky with breathing glows, twinkling and
// shooting stars, scrolling clouds, lanterns that cross it, rising bubbles and falling drops,
// drawn by its own camera under the board's.
void registerBackgroundTemplate(fw::AssetLoader& loader, const char* path);

// Puts a made background under `front`: the front camera stops clearing and leaves the
// background's layer (and the UI's, drawn by the UI camera) alone.
void placeBackgroundUnder(eng::Camera& front, eng::GameObject& background);

}  // namespace game
