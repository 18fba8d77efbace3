/*
 * Registers the platform's types and then the package types by one call from a single place. The
 * platform modules each offer one function that covers their group, while the package types are
 * listed one by one through their static StaticType(). The results are discarded, so the calls are
 * made for their effect alone, and no component is created here.
 */
#include "packages/colorpicker/ColorPalette.h"
#include "packages/RegisterPackageTypes.h"

#include "packages/animal/AnimalBiteBrain.h"
#include "packages/animal/AnimalController.h"
#include "packages/car/CarChaseCamera.h"
#include "packages/car/CarController.h"
#include "packages/car/CarDashboard.h"
#include "packages/character/DrawHideMeleeWeapons.h"
#include "packages/character/DrawHideShooterWeapons.h"
#include "packages/character/EquipArea.h"
#include "packages/character/GenericAction.h"
#include "packages/character/HealthComponent.h"
#include "packages/character/Inventory.h"
#include "packages/character/LadderAction.h"
#include "packages/character/MeleeCombatInput.h"
#include "packages/character/MeleeManager.h"
#include "packages/character/ParachuteController.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ShooterMeleeInput.h"
#include "packages/character/ShooterWeapon.h"
#include "packages/character/ThirdPersonCamera.h"
#include "packages/character/ThirdPersonController.h"
#include "packages/character/ThirdPersonInput.h"
#include "packages/character/TriggerGenericAction.h"
#include "packages/character/TriggerLadderAction.h"
#include "packages/flight/HelicopterController.h"
#include "packages/indicator/OffscreenIndicator.h"
#include "packages/spline/SplineMover.h"
#include "packages/spline/SplinePath.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficSystem.h"
#include "packages/ai/AIController.h"
#include "packages/ai/CombatAIController.h"
#include "packages/ai/MeleeAIController.h"
#include "packages/ai/ShooterAIController.h"
#include "packages/weapons/DamageBase.h"
#include "packages/weapons/Projectile.h"
#include "packages/weapons/WeaponLauncher.h"
#include "platform/animation/RegisterAnimationTypes.h"
#include "platform/audio/RegisterAudioTypes.h"
#include "platform/app/RegisterAppServiceTypes.h"
#include "platform/engine/RegisterEngineTypes.h"
#include "platform/input/RegisterInputTypes.h"
#include "platform/physics/RegisterPhysicsTypes.h"
#include "platform/prefs/RegisterPrefsTypes.h"
#include "platform/render/RegisterRenderTypes.h"
#include "platform/ui/RegisterUiTypes.h"

namespace varn {

// The list is kept by hand: a new package type needs both its header above and a line here, and
// the compiler does not report one that was left out. Mission components such as WeaponController
// are not part of it.
void RegisterPackageTypes() {
    // The platform groups come before the package types that are built on the platform; keep new
    // platform groups in this first block.
    RegisterEngineTypes();
    RegisterPrefsTypes();
    RegisterAudioTypes();
    RegisterPhysicsTypes();
    RegisterAnimationTypes();
    RegisterInputTypes();
    RegisterAppServiceTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    // StaticType() is called on the class itself, so the full header of each type must be
    // included; a forward declaration would not compile. The order is only roughly alphabetical,
    // so search for a name before adding it.
    AnimalBiteBrain::StaticType();
    AnimalController::StaticType();
    CarChaseCamera::StaticType();
    ColorPalette::StaticType();
    CarController::StaticType();
    CarDashboard::StaticType();
    DrawHideMeleeWeapons::StaticType();
    DrawHideShooterWeapons::StaticType();
    EquipArea::StaticType();
    GenericAction::StaticType();
    HealthComponent::StaticType();
    HelicopterController::StaticType();
    Inventory::StaticType();
    LadderAction::StaticType();
    MeleeCombatInput::StaticType();
    MeleeManager::StaticType();
    OffscreenIndicator::StaticType();
    ParachuteController::StaticType();
    ShooterManager::StaticType();
    ShooterMeleeInput::StaticType();
    ShooterWeapon::StaticType();
    SplineMover::StaticType();
    SplinePath::StaticType();
    ThirdPersonCamera::StaticType();
    ThirdPersonController::StaticType();
    ThirdPersonInput::StaticType();
    TrafficCar::StaticType();
    TrafficSystem::StaticType();
    TriggerGenericAction::StaticType();
    TriggerLadderAction::StaticType();
    // From here on the types are grouped by package instead of by name: the weapons first, then
    // the AI controllers, with the general type at the head of each group.
    DamageBase::StaticType();
    WeaponLauncher::StaticType();
    Projectile::StaticType();
    AIController::StaticType();
    MeleeAIController::StaticType();
    ShooterAIController::StaticType();
    CombatAIController::StaticType();
}

}  // namespace varn
