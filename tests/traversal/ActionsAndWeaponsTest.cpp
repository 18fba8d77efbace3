#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "packages/character/ShooterManager.h"
#include "packages/character/TriggerGenericAction.h"
#include "platform/engine/Reflect.h"
#include "traversal/gvDrawHideShooterWeapons.h"
#include "traversal/gvGenericAction.h"
#include "traversal/gvShooterMeleeInput.h"
#include "traversal/gvShooterWeapon.h"

namespace varn::test {
namespace {

// Two action volumes, 3 and 6 units ahead of a hero with the generic action layer.
class GenericActionTest : public HeroTest {
protected:
    void SetUp() override {
        BuildHero();
        action = &hero->AddComponent<gvGenericAction>();
        near = &Volume("NearDoor", {0, 0, 3});
        far = &Volume("FarDoor", {0, 0, 6});
        action->actions = {far, near};
        action->onEnterTriggerAction.AddListener([this](TriggerGenericAction& a) { entered.push_back(a.actionName); });
    }
    TriggerGenericAction& Volume(const char* name, Vec3 at) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(at);
        auto& volume = object.AddComponent<TriggerGenericAction>();
        volume.actionName = name;
        volume.onValidate.AddListener(
            [this, name](SceneObject& who) { validated.push_back(std::string(name) + " by " + who.Name()); });
        return volume;
    }

    gvGenericAction* action = nullptr;
    TriggerGenericAction* near = nullptr;
    TriggerGenericAction* far = nullptr;
    std::vector<std::string> entered;
    std::vector<std::string> validated;
};

TEST_F(GenericActionTest, TheNearestActionBecomesCurrentAndIsAnnouncedOnce) {
    action->CheckForTriggerAction();
    action->CheckForTriggerAction();
    EXPECT_EQ(near, action->currentTriggerAction.Get());
    EXPECT_EQ(std::vector<std::string>{"NearDoor"}, entered);
    EXPECT_EQ(std::vector<std::string>{"NearDoor by Hero"}, validated);
    hero->GetTransform().SetPosition({0, 0, 7});
    action->CheckForTriggerAction();
    EXPECT_EQ(far, action->currentTriggerAction.Get());
    EXPECT_EQ((std::vector<std::string>{"NearDoor", "FarDoor"}), entered);
}

TEST_F(GenericActionTest, ALockOrARunningActionKeepsTheCurrentOne) {
    action->lockTriggerEvents = true;
    action->CheckForTriggerAction();
    EXPECT_EQ(nullptr, action->currentTriggerAction.Get());
    action->lockTriggerEvents = false;
    action->CheckForTriggerAction();
    action->isPlayingAction = true;
    hero->GetTransform().SetPosition({0, 0, 7});
    action->CheckForTriggerAction();
    EXPECT_EQ(near, action->currentTriggerAction.Get());
    action->actions.clear();
    action->currentTriggerAction = nullptr;
    action->CheckForTriggerAction();  // nothing registered and nothing current: nothing to do
    EXPECT_EQ(std::vector<std::string>{"NearDoor"}, entered);
}

// Asks the draw conditions during each frame's update (after the hero's own components).
class DrawConditionProbe : public Component {
    VARN_COMPONENT(DrawConditionProbe)
    gvDrawHideShooterWeapons* draw = nullptr;
    bool seen = false;
    void Update() override { seen = draw != nullptr && draw->DrawShooterWeaponImmediateConditions(); }
};

VARN_REGISTER(DrawConditionProbe, Component) {}

// A hero with a holstered gun. Its own draw step and the shooter inputs (which draw the gun
// themselves when they aim or shoot) are held back, so that the conditions can be watched.
class DrawShooterWeaponTest : public HeroTest {
protected:
    void SetUp() override {
        BuildHero<gvShooterMeleeInput, gvGrapplingRopeBasic>();
        SceneObject& gun = engine.CreateObject("Gun", hero);
        gun.AddComponent<gvShooterWeapon>();
        manager = &hero->AddComponent<ShooterManager>();
        draw = &hero->AddComponent<gvDrawHideShooterWeapons>();
        shooterInput = static_cast<gvShooterMeleeInput*>(input);
        shooterInput->shooterManager = manager;
        shooterInput->lockShooterInput = true;
        draw->SetEnabled(false);
        probe = &hero->AddComponent<DrawConditionProbe>();
        probe->draw = draw;
        Run(2);
    }
    // The conditions as seen during the frame in which the key is pressed.
    bool ConditionsAfterPressing(const char* key) {
        Tap(key);
        Run(1);
        const bool seen = probe->seen;
        Run(2);
        return seen;
    }
    DrawConditionProbe* probe = nullptr;
    ShooterManager* manager = nullptr;
    gvDrawHideShooterWeapons* draw = nullptr;
    gvShooterMeleeInput* shooterInput = nullptr;
};

TEST_F(DrawShooterWeaponTest, AHolsteredGunIsDrawnAtOnceOnAimOrShot) {
    ASSERT_NE(nullptr, manager->CurrentWeapon());
    EXPECT_FALSE(draw->DrawShooterWeaponImmediateConditions());
    EXPECT_TRUE(ConditionsAfterPressing("Mouse1"));  // aim, drawing on aim
    EXPECT_TRUE(ConditionsAfterPressing("Mouse0"));  // hip fire
    manager->allowHipFire = false;
    EXPECT_FALSE(ConditionsAfterPressing("Mouse0"));
    draw->drawWeaponOnShoot = true;
    EXPECT_TRUE(ConditionsAfterPressing("Mouse0"));
}

TEST_F(DrawShooterWeaponTest, NoDrawForABusyHeroOrAGunAlreadyInHand) {
    manager->isWeaponInHand = true;
    EXPECT_FALSE(ConditionsAfterPressing("Mouse1"));
    manager->isWeaponInHand = false;
    EXPECT_TRUE(ConditionsAfterPressing("Mouse1"));
    input->lockInput = true;
    EXPECT_FALSE(ConditionsAfterPressing("Mouse1"));
    input->lockInput = false;
    controller->customAction = true;
    EXPECT_FALSE(ConditionsAfterPressing("Mouse1"));
    EXPECT_TRUE(gvShooterWeapon().useIkOnFlyingStrafe);
}

}  // namespace
}  // namespace varn::test
