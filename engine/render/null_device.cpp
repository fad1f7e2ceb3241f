/*
 * Copies each draw's data into a list that lasts until the next frame begins.
 */
#include "engine/render/null_device.hpp"

#include "engine/render/texture.hpp"

namespace eng {

void NullDevice::onBeginFrame() {
  calls_.clear();
  clears_.clear();
}

void NullDevice::onDraw(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  DrawCall call;
  if (texture) {
    // The weak reference does not keep the texture alive; the copied name outlasts it.
    call.texture = texture->weak_from_this();
    call.textureName = texture->name();
  }
  call.vertices.assign(vertices.begin(), vertices.end());
  call.indices.assign(indices.begin(), indices.end());
  calls_.push_back(std::move(call));
}

}  // namespace eng
