#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/system.hpp"

namespace eng {

class Engine;

// A named drawing program; the device decides what it does.
class Shader {
 public:
  explicit Shader(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

// The engine's shaders by name: whoever provides a program adds it, whoever draws finds it.
class ShaderLibrary final : public EngineSystem {
 public:
  // The engine's library, made on first use.
  static ShaderLibrary& of(Engine& engine);
  // Null when no shader has that name.
  std::shared_ptr<const Shader> find(std::string_view name) const;
  std::shared_ptr<const Shader> add(std::string name);

 private:
  std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders_;
};

// A shader with the values it is drawn with, by property name.
class Material {
 public:
  using Vector = std::array<float, 4>;
  explicit Material(std::shared_ptr<const Shader> shader) : shader_(std::move(shader)) {}
  const std::shared_ptr<const Shader>& shader() const { return shader_; }

  void setFloat(const std::string& name, float v) { floats_[name] = v; }
  float getFloat(std::string_view name, float fallback = 0) const;
  void setVector(const std::string& name, Vector v) { vectors_[name] = v; }
  Vector getVector(std::string_view name) const;

 private:
  std::shared_ptr<const Shader> shader_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vector, std::less<>> vectors_;
};

}  // namespace eng
