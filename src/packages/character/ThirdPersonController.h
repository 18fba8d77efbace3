#pragma once

// The character-controller package: a third-person controller on the engine's physics,
// animation, input and camera.
//
// The class chains. Each part of a character is a class template over its base, so that
// other layers can sit between the package's classes (a game inserts its own layer
// right above each package class and derives the next package class from that):
//
//   HealthComponent                         health, damage, death (a plain component)
//     CharacterT<Base>                      animator, ragdoll and the ragdoll event
//       ThirdPersonMotorT<Base>             physics: ground, movement, stamina, jump, roll,
//                                           capsule, fall damage; also a CharacterMotor
//         ThirdPersonAnimatorLayerT<Base>   animator parameters, death, state tracker
//           ThirdPersonControllerT<Base>    actions, locomotion, rotation, frame hooks
//
//   ThirdPersonInput                        movement, sprint, crouch, strafe, jump, roll,
//                                           camera input, input locks (a plain component)
//     MeleeCombatInputT<Base>               weak and strong attack, block; a MeleeInputState
//       ShooterMeleeInputT<Base>            aim, shot, reload, camera side, scope; melee
//                                           with a holstered gun; a ShooterInputState
//
// Without layers the package's own chains are the aliases below and the registered
// components ThirdPersonController, MeleeCombatInput and ShooterMeleeInput. With layers,
// a game composes its chain in its own folder:
//
//   class gvHealthController : public HealthComponent { ... };
//   class gvCharacter : public CharacterT<gvHealthController> { ... };
//   class gvThirdPersonMotor : public ThirdPersonMotorT<gvCharacter> { ... };
//   class gvThirdPersonAnimator : public ThirdPersonAnimatorLayerT<gvThirdPersonMotor> { ... };
//   class gvThirdPersonController : public ThirdPersonControllerT<gvThirdPersonAnimator> { ... };
//
// and registers each class with VARN_REGISTER, declaring the fields of the package layer
// right below it (CharacterReflection.h). Every hook a layer may override is a virtual
// of the template it sits on; docs/character.md lists them with their timing.
//
// Code that does not know the chain reaches the character through its chain-independent
// faces, found with GetComponent: HealthComponent (health), CharacterMotor (state,
// ground distance, grounded, actions; CharacterMotor::Shared() is the hero's),
// ThirdPersonInput (locks, camera states), MeleeInputState and ShooterInputState.
//
// CharacterBody::Add gives an object the capsule, body and animator a character needs;
// CharacterEvent is the package's event type and InputBinding its input binding.
//
// The other components of the package: ThirdPersonCamera (named camera states with
// smooth transitions), ParachuteController, LadderAction and TriggerLadderAction,
// GenericAction and TriggerGenericAction, MeleeManager and DrawHideMeleeWeapons,
// ShooterWeapon, ShooterManager and DrawHideShooterWeapons, Inventory and EquipArea.

#include "packages/character/CharacterT.h"
#include "packages/character/HealthComponent.h"
#include "packages/character/ThirdPersonAnimatorLayerT.h"
#include "packages/character/ThirdPersonControllerT.h"
#include "packages/character/ThirdPersonMotorT.h"

namespace varn {

using Character = CharacterT<HealthComponent>;
using ThirdPersonMotor = ThirdPersonMotorT<Character>;
using ThirdPersonAnimatorLayer = ThirdPersonAnimatorLayerT<ThirdPersonMotor>;

// The package's own controller: the default chain without layers.
class ThirdPersonController : public ThirdPersonControllerT<ThirdPersonAnimatorLayer> {
    VARN_COMPONENT(ThirdPersonController)
};

}  // namespace varn
