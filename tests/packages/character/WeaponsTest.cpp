/*
 * Plays through shooting, reloading, drawing, melee attacks and item handling. The weapon tests
 * arm a hero, let it settle for three steps, then act through the mouse and keys and read the
 * results from the weapon, the managers and the targets' health. The inventory tests need no hero
 * and call the components directly. The shot event is reached through a static call and not
 * through the fixture, so a listener added to it has to be removed by the test.
 */
#include <vector>

#include "CharacterFixture.h"
#include "packages/character/DrawHideMeleeWeapons.h"
#include "packages/character/DrawHideShooterWeapons.h"
#include "packages/character/EquipArea.h"
#include "packages/character/Inventory.h"
#include "packages/character/MeleeCombatInput.h"
#include "packages/character/MeleeManager.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/ShooterMeleeInput.h"
#include "packages/character/ShooterWeapon.h"
#include "platform/engine/Log.h"

namespace varn::test {
namespace {

class WeaponsTest : public CharacterTest {
protected:
    // A target with health standing in front of the hero (and of the camera behind it).
    HealthComponent& Target(Vec3 position) {
        engine.BeginBuild();
        SceneObject& target = engine.CreateObject("Target");
        target.GetTransform().SetPosition(position);
        // The box is centred on the given position, so a target at {0, 1, 5} stands on the floor
        // with its near face at z = 4.5.
        target.AddComponent<BoxCollider>().size = {1, 2, 1};
        HealthComponent& health = target.AddComponent<HealthComponent>();
        engine.EndBuild();
        return health;
    }
    ShooterMeleeInput& ArmedHero() {
        // The hero comes first because the gun becomes its child and the manager is added to it.
        ShooterMeleeInput& input = BuildHero<ShooterMeleeInput>();
        engine.BeginBuild();
        SceneObject& gun = engine.CreateObject("Gun", hero);
        weapon = &gun.AddComponent<ShooterWeapon>();
        weapon->ammo = 3;
        weapon->clipSize = 3;
        weapon->totalAmmo = 4;
        // One click then fires one round, which lets the tests count shots exactly.
        weapon->automaticWeapon = false;
        manager = &hero->AddComponent<ShooterManager>();
        engine.EndBuild();
        return input;
    }
    ShooterWeapon* weapon = nullptr;
    ShooterManager* manager = nullptr;
};

TEST_F(WeaponsTest, AShotUsesARoundDamagesTheTargetAndRaisesTheShotEvent) {
    Floor();
    HealthComponent& target = Target({0, 1, 5});
    ShooterMeleeInput& input = ArmedHero();
    std::vector<ObjectRef> shots;
    const int listener = ShooterInputState::ShotEvent().AddListener([&shots](ObjectRef hit) { shots.push_back(hit); });
    Run(3);
    EXPECT_EQ(ShooterInputState::Instance(), static_cast<ShooterInputState*>(&input));
    tpCamera->mouseY = 0.0f;
    // Held down to aim while the other button is tapped to fire.
    Press("Mouse1");
    Run(2);
    Tap("Mouse0");
    Run(2);
    // The listener holds a reference to the local vector, so it must be gone before this test
    // returns.
    ShooterInputState::ShotEvent().RemoveListener(listener);
    EXPECT_EQ(weapon->AmmoCount(), 2);
    // Damage may land anywhere between the weapon's minimum and maximum, so the health is checked
    // as a range.
    EXPECT_GE(target.currentHealth, 100.0f - static_cast<float>(weapon->maxDamage));
    EXPECT_LE(target.currentHealth, 100.0f - static_cast<float>(weapon->minDamage));
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0], ObjectRef(target.Object()));
    EXPECT_EQ(input.aimHitObject, ObjectRef(target.Object()));
}

TEST_F(WeaponsTest, ReloadTakesItsTimeAndFillsTheClipFromTheReserve) {
    Floor();
    ArmedHero();
    Run(3);
    weapon->ammo = 0;
    Tap("R");
    Run(2);
    EXPECT_TRUE(manager->isReloading);
    // Stops about 0.16 s short of the end, where the clip must still be empty; the next 0.3 s pass
    // it.
    RunSeconds(weapon->reloadTime - 0.2f);
    EXPECT_EQ(weapon->AmmoCount(), 0);
    RunSeconds(0.3f);
    EXPECT_FALSE(manager->isReloading);
    EXPECT_EQ(weapon->AmmoCount(), 3);
    // The clip takes 3 of the 4 in reserve and leaves 1. The second reload can load just that one,
    // and the third does not start because nothing is left.
    EXPECT_EQ(weapon->TotalAmmo(), 1);
    weapon->ammo = 0;
    manager->Reload();
    RunSeconds(weapon->reloadTime + 0.1f);
    EXPECT_EQ(weapon->AmmoCount(), 1);
    EXPECT_EQ(weapon->TotalAmmo(), 0);
    manager->Reload();
    EXPECT_FALSE(manager->isReloading);
}

TEST_F(WeaponsTest, AimingDrawsTheGunAndItIsHolsteredAfterAWhile) {
    Floor();
    ArmedHero();
    DrawHideShooterWeapons& drawHide = hero->AddComponent<DrawHideShooterWeapons>();
    // The gun stays out at 0.8 s after aiming ends and is put away by 1.2 s.
    drawHide.hideWeaponAfterSeconds = 1.0f;
    Run(3);
    EXPECT_FALSE(manager->isWeaponInHand);
    Press("Mouse1");
    Run(1);
    EXPECT_TRUE(manager->isWeaponInHand);
    Release("Mouse1");
    RunSeconds(0.8f);
    EXPECT_TRUE(manager->isWeaponInHand);
    RunSeconds(0.4f);
    EXPECT_FALSE(manager->isWeaponInHand);
}

TEST_F(WeaponsTest, AWeakAttackHitsWhatIsInFrontOnce) {
    Floor();
    HealthComponent& front = Target({0, 0, 1.2f});
    HealthComponent& behind = Target({0, 0, -1.5f});
    MeleeCombatInput& input = BuildHero<MeleeCombatInput>();
    MeleeManager& melee = hero->AddComponent<MeleeManager>();
    // Set by hand, as the manager is added after the hero was built.
    input.meleeManager = &melee;
    DrawHideMeleeWeapons& sword = hero->AddComponent<DrawHideMeleeWeapons>();
    Run(3);
    Tap("Mouse0");
    RunSeconds(0.8f);
    // The whole 0.8 s cost one attack's damage, so a swing does not hit the same target again on
    // later steps.
    EXPECT_FLOAT_EQ(front.currentHealth, 100.0f - static_cast<float>(melee.weakAttackDamage));
    EXPECT_FLOAT_EQ(behind.currentHealth, 100.0f);
    EXPECT_FALSE(melee.isAttacking);
    EXPECT_TRUE(sword.isWeaponDrawn);
}

TEST_F(WeaponsTest, ARollIsRefusedInTheMiddleOfAnAttack) {
    Floor();
    MeleeCombatInput& input = BuildHero<MeleeCombatInput>();
    input.meleeManager = &hero->AddComponent<MeleeManager>();
    Run(3);
    // A roll needs movement input, so with the axis held the attack is the reason for the refusal.
    SetAxes(0, 1);
    Tap("Mouse0");
    Run(3);
    ASSERT_TRUE(input.isAttacking);
    EXPECT_FALSE(input.RollConditions());
    RunSeconds(0.6f);
    EXPECT_TRUE(input.RollConditions());
}

class InventoryTest : public CharacterTest {};

TEST_F(InventoryTest, PickingUpRaisesTheAreaEventWithTheSlot) {
    engine.BeginBuild();
    SceneObject& owner = engine.CreateObject("Owner");
    Inventory& inventory = owner.AddComponent<Inventory>();
    SceneObject& hand = engine.CreateObject("RightHand", &owner);
    EquipArea& area = hand.AddComponent<EquipArea>();
    area.SetSlotCount(3);
    engine.EndBuild();
    // The inventory is stepped once before its list of equip areas is read.
    Run(1);
    ASSERT_EQ(inventory.equipAreas.size(), 1u);
    std::vector<int> picked;
    area.onPickUpItem.AddListener([&picked, &area](EquipArea& a, EquipSlot& slot) {
        EXPECT_EQ(&a, &area);
        picked.push_back(slot.item.id);
    });
    EXPECT_TRUE(area.PickUpItem(1, InventoryItem{7, "Sword", "Melee", 1}));
    EXPECT_EQ(picked, std::vector<int>{7});
    EXPECT_EQ(area.FindItemSlot(7), 1);
    EXPECT_FALSE(area.PickUpItem(5, InventoryItem{8, "Bow", "Shooter", 1}));
    // Three slots give the range 0..2, so slot 5 is refused with a message and not stored.
    EXPECT_TRUE(Log::Contains("slot 5 is outside 0..2"));
    // An invalid slot refuses the item even though its index is in range, and no event is raised.
    area.equipSlots[2].isValid = false;
    EXPECT_FALSE(area.PickUpItem(2, InventoryItem{8, "Bow", "Shooter", 1}));
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(InventoryTest, ItemsStackAndTheScreenReportsOpeningAndClosing) {
    engine.BeginBuild();
    Inventory& inventory = engine.CreateObject("Owner").AddComponent<Inventory>();
    engine.EndBuild();
    std::vector<bool> states;
    inventory.onOpenCloseInventory.AddListener([&states](bool open) { states.push_back(open); });
    inventory.AddItem({3, "Ammo", "Consumable", 10});
    // The same id adds to the existing stack, 10 + 5 = 15.
    inventory.AddItem({3, "Ammo", "Consumable", 5});
    EXPECT_EQ(inventory.ItemCount(3), 15);
    // Asking for more than is held removes nothing, which is why taking 15 still succeeds next. At
    // zero the entry disappears.
    EXPECT_FALSE(inventory.RemoveItem(3, 16));
    EXPECT_TRUE(inventory.RemoveItem(3, 15));
    EXPECT_EQ(inventory.FindItem(3), nullptr);
    inventory.ToggleInventory();
    // The screen is already open, so this raises no event; the two toggles account for the true
    // and the false.
    inventory.OpenInventory();
    inventory.ToggleInventory();
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace varn::test
