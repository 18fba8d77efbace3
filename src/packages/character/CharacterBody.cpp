/*
 * Fits an object with a capsule, a rigid body and an animator. Components already present are
 * reused, so a second call applies the new sizes and mass instead of adding duplicates.
 */
#include "packages/character/CharacterBody.h"

#include "packages/character/CharacterAnimatorParameters.h"
#include "platform/animation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace varn {

void CharacterBody::Add(SceneObject& object, float height, float radius, float mass,
                        std::shared_ptr<const AnimatorController> animatorController) {
    CapsuleCollider* capsule = object.GetComponent<CapsuleCollider>();
    if (capsule == nullptr) capsule = &object.AddComponent<CapsuleCollider>();
    capsule->height = height;
    capsule->radius = radius;
    // Half the height puts the capsule's bottom at the origin: a height of 2 gives a centre at 1
    // and a span from 0 to 2.
    capsule->center = Vec3(0.0f, height * 0.5f, 0.0f);
    Rigidbody* body = object.GetComponent<Rigidbody>();
    if (body == nullptr) body = &object.AddComponent<Rigidbody>();
    body->mass = mass;
    // Added to the constraints already set; with rotation frozen, collisions cannot tip the
    // character over.
    body->constraints = body->constraints | RigidbodyConstraints::FreezeRotation;
    Animator* animator = object.GetComponent<Animator>();
    if (animator == nullptr) animator = &object.AddComponent<Animator>();
    if (animatorController == nullptr) animatorController = CharacterAnimatorParameters::BuildDefaultController();
    animator->SetController(std::move(animatorController));
}

}  // namespace varn
