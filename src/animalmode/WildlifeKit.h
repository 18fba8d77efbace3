#pragma once

#include "platform/engine/Vec3.h"

namespace varn {

class Animator;
class Rigidbody;
class Slider;
class Transform;

// What the shy and the roaming animal share: their flee and wander points, their turning, and
// the animator writes that tolerate a creature without a controller.
namespace wildlife {

// A random point inside a sphere of `radius` around `centre`, moved to the nearest point of the
// navigation mesh within `radius`. False (and `point` left alone) when none lies that near.
bool RandomNavPoint(const Vec3& centre, float radius, Vec3& point);
// Turns towards `target` in the horizontal plane, by a spherical step of `factor`.
void TurnTowards(Transform& transform, const Vec3& target, float factor);
void SetBool(Animator* animator, const char* name, bool value);
bool GetBool(const Animator* animator, const char* name);
void Freeze(Rigidbody* body);
// Fills the bar to 100 (widening it when it ends below that).
void FillHealth(Slider* bar);
// Lowers the bar by `amount`; true when it is at 0 or below afterwards.
bool LowerHealth(Slider* bar, int amount);

}  // namespace wildlife
}  // namespace varn
