/*
 * Stores a surface's friction and bounciness, passing both through sanitize so that neither can be
 * negative, infinite or NaN.
 */
#include "engine/physics/material.hpp"

#include <cmath>

namespace eng {
namespace {
float sanitize(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }
}  // namespace

PhysicsMaterial2D::PhysicsMaterial2D(std::string name, float friction, float bounciness)
    : name_(std::move(name)), friction_(sanitize(friction)), bounciness_(sanitize(bounciness)) {}

void PhysicsMaterial2D::setFriction(float f) {
  friction_ = sanitize(f);
  // Rises even when the value stays the same.
  ++revision_;
}

void PhysicsMaterial2D::setBounciness(float b) {
  bounciness_ = sanitize(b);
  ++revision_;
}

}  // namespace eng
