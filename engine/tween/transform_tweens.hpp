#pragma once
#include "engine/core/math.hpp"
#include "engine/tween/shake.hpp"
#include "engine/tween/tween.hpp"

namespace eng {

class Transform;

// Tweens of a transform. Each has the transform's object as its target: it dies with the
// object, and killTarget on the object (or the transform) ends it. Rotations are degrees about z
// and are not wrapped, so a tween to 720 turns twice.
namespace tween {

Tween move(Transform& t, Vec3 to, float duration);
Tween moveX(Transform& t, float x, float duration);
Tween moveY(Transform& t, float y, float duration);
Tween localMove(Transform& t, Vec3 to, float duration);
Tween localMoveX(Transform& t, float x, float duration);
Tween localMoveY(Transform& t, float y, float duration);
// Local scale; the uniform form sets all three axes.
Tween scale(Transform& t, float to, float duration);
Tween scale(Transform& t, Vec3 to, float duration);
Tween rotate(Transform& t, float degrees, float duration);
Tween localRotate(Transform& t, float degrees, float duration);

// Shakes and punches move about the local position or rotation at the start and end there. They
// are linear unless given another ease; the random swings come from the engine's random source.
Tween shakePosition(Transform& t, float duration, ShakeDef def = {});
Tween shakeRotation(Transform& t, float duration, ShakeDef def = {});
Tween punchRotation(Transform& t, float degrees, float duration, PunchDef def = {});

}  // namespace tween
}  // namespace eng
