/*
 * Finds shaders and material values by name, with the shader library held by the engine as a
 * system; a failed lookup gives null, the fallback or four zeros and inserts nothing.
 */
#include "engine/render/material.hpp"

#include "engine/core/engine.hpp"

namespace eng {

ShaderLibrary& ShaderLibrary::of(Engine& engine) {
  if (auto* lib = engine.system<ShaderLibrary>()) return *lib;
  return engine.addSystem(std::make_unique<ShaderLibrary>());
}

std::shared_ptr<const Shader> ShaderLibrary::find(std::string_view name) const {
  auto it = shaders_.find(name);
  return it == shaders_.end() ? nullptr : it->second;
}

std::shared_ptr<const Shader> ShaderLibrary::add(std::string name) {
  auto& slot = shaders_[name];
  // A name already present keeps its shader, so repeated adds share one object.
  if (!slot) slot = std::make_shared<const Shader>(name);
  return slot;
}

float Material::getFloat(std::string_view name, float fallback) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

Material::Vector Material::getVector(std::string_view name) const {
  auto it = vectors_.find(name);
  return it == vectors_.end() ? Vector{} : it->second;
}

}  // namespace eng
