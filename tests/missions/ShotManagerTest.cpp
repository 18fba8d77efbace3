/*
 * Drives the shot manager's CheckDamage on a small scene and checks how a hit on a tagged box
 * turns into lost health, smoke, a wreck and a later return. The fixture builds the world, a wreck
 * template, numbered particle prefabs and one vehicle whose hit box is a child of the body holding
 * the health. Tests set the tag and health, fire shots, then read the body's state or count root
 * objects by name, because effects and wrecks appear as roots. Stepping the engine advances the
 * respawn delay and separates one case from the next.
 */
#include "missions/Varn_ShotManager.h"

#include <gtest/gtest.h>

#include <string>

#include "frontend/Varn_PSystem.h"
#include "missions/TemplateObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/Prefs.h"
#include "vehicles/Varn_VehicleDamage.h"
#include "world/VarnManager.h"

namespace varn {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

int Roots(Engine& engine, const std::string& name) {
    int count = 0;
    // An object already marked for destruction can still be listed among the roots, so it is left
    // out of the count.
    for (SceneObject* root : engine.Roots()) count += root->Name() == name && !root->IsDestroyRequested() ? 1 : 0;
    return count;
}

// A vehicle whose hit box (tagged "Car" or "Vehicle") hangs under the body that carries the
// hit points; the effects and the wreck are counted as they appear.
class ShotManager : public ::testing::Test {
protected:
    ShotManager() {
        Prefs::Close();
        Log::Clear();
        engine.BeginBuild();
        world = &engine.CreateObject("World").AddComponent<VarnManager>();
        SceneObject& wreck = engine.CreateObject("WreckTemplate");
        wreck.SetActive(false);
        wreck.AddComponent<TemplateObject>().prefab =
            MakePrefab("CarBurnt", [](Engine& e) -> SceneObject& { return e.CreateObject("CarBurnt"); });
        world->CarBurnt = wreck.Self();
        auto& effects = engine.CreateObject("Effects").AddComponent<Varn_PSystem>();
        for (int i = 0; i < 8; ++i) {
            // The index is part of the name, so a root called "Particle3" identifies the prefab at
            // index 3 of the list.
            const std::string name = "Particle" + std::to_string(i);
            effects.Particles.push_back(
                MakePrefab(name, [name](Engine& e) -> SceneObject& { return e.CreateObject(name); }));
        }
        manager = &engine.CreateObject("Shots").AddComponent<Varn_ShotManager>();
        body = &engine.CreateObject("Vehicle");
        health = &body->AddComponent<Varn_VehicleDamage>();
        // These nine parts must be created before the hit box: they take child indices 0 to 8, and
        // the smoke test relies on children 1 and 8.
        for (int i = 0; i < 9; ++i) engine.CreateObject("Part" + std::to_string(i), body);
        box = &engine.CreateObject("HitBox", body);
        engine.EndBuild();
        engine.Step(kFrame);
    }
    ~ShotManager() override { Prefs::Close(); }

    // Owns the scene objects that the raw pointers below refer to, so those pointers are valid
    // only while it lives.
    Engine engine;
    VarnManager* world = nullptr;
    Varn_ShotManager* manager = nullptr;
    SceneObject* body = nullptr;
    SceneObject* box = nullptr;
    Varn_VehicleDamage* health = nullptr;
};

TEST_F(ShotManager, CarLosesFourASmokesAt48AndExplodesOnlyOnExactlyZero) {
    struct Case {
        const char* tag;
        int start;
        int shots;
        int smokes;
        bool destroyed;
    };
    // The last two rows start alike and both reach -2 on the third shot (10, 6, 2, -2), yet only
    // "Vehicle" is destroyed there.
    const Case cases[] = {
        {"Car", 100, 13, 1, false},   // 100 -> 48: smoke once
        {"Car", 8, 2, 0, true},       // lands on 0
        {"Car", 10, 4, 0, false},     // 10, 6, 2, -2: never exactly 0
        {"Vehicle", 10, 3, 0, true},  // at or below 0 is enough
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " from " + std::to_string(c.start));
        // A case that destroyed the vehicle leaves its body inactive, so it is switched back on
        // here.
        body->SetActive(true);
        box->SetTag(c.tag);
        health->health = c.start;
        const int smokeBefore = Roots(engine, "Particle3");
        // Wrecks of earlier cases are not removed, so the check below compares against this
        // starting count.
        const int wrecksBefore = Roots(engine, "CarBurnt");
        for (int i = 0; i < c.shots; ++i) manager->CheckDamage(box);
        EXPECT_EQ(health->health, c.start - 4 * c.shots);
        EXPECT_EQ(Roots(engine, "Particle3") - smokeBefore, c.smokes);
        EXPECT_EQ(Roots(engine, "CarBurnt") - wrecksBefore, c.destroyed ? 1 : 0);
        EXPECT_EQ(body->ActiveSelf(), !c.destroyed);
        // Each case starts without the previous one's smoke (a destruction clears it).
        for (SceneObject* root : engine.Roots()) {
            if (root->Name() == "Particle3") engine.Destroy(*root);
        }
        engine.Step(kFrame);
    }
}

// The smoke rises where the damage names its effect point; a vehicle that names none keeps the
// child of its body the tag has always used (child 8 for "Car", child 1 for "Vehicle").
TEST_F(ShotManager, TheSmokeRisesAtTheNamedEffectPointOrTheTagsChild) {
    SceneObject& point = engine.CreateObject("EffectPoint", body);
    point.GetTransform().SetPosition({7.0f, 3.0f, -2.0f});
    // Each part's x equals its child index, so the smoke's position tells which child was used: x
    // = 8 means child 8.
    for (int i = 0; i < 9; ++i) body->Child(i)->GetTransform().SetPosition({static_cast<float>(i), 1.0f, 0.0f});
    struct Case {
        const char* tag;
        bool named;
        Vec3 at;
    };
    const Case cases[] = {
        {"Car", false, {8.0f, 1.0f, 0.0f}},
        {"Vehicle", false, {1.0f, 1.0f, 0.0f}},
        {"Car", true, {7.0f, 3.0f, -2.0f}},
        {"Vehicle", true, {7.0f, 3.0f, -2.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.named ? " named" : " by child"));
        box->SetTag(c.tag);
        health->EffectPoint = c.named ? point.Self() : ObjectRef();
        // One shot takes 4, so 52 becomes 48, the value at which smoke appears.
        health->health = 52;
        manager->CheckDamage(box);
        SceneObject* smoke = nullptr;
        for (SceneObject* root : engine.Roots()) {
            if (root->Name() == "Particle3" && !root->IsDestroyRequested()) smoke = root;
        }
        ASSERT_NE(smoke, nullptr);
        EXPECT_LT((smoke->GetTransform().Position() - c.at).Length(), 1e-4f);
        // Removed before the next case, so the search by name can find only that case's own smoke.
        engine.Destroy(*smoke);
        engine.Step(kFrame);
    }
}

TEST_F(ShotManager, DestroyedVehicleComesBackOnItsRouteFourSecondsLater) {
    box->SetTag("Vehicle");
    health->health = 4;
    manager->CheckDamage(box);
    EXPECT_FALSE(body->ActiveSelf());
    // 235 frames are about 3.92 seconds, just short of the delay; the ten more below reach about
    // 4.08.
    for (int i = 0; i < 235; ++i) engine.Step(kFrame);
    EXPECT_FALSE(body->ActiveSelf());
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    EXPECT_TRUE(body->ActiveSelf());
    EXPECT_EQ(health->health, 100);
}

TEST_F(ShotManager, OtherTagsAndNothingChangeNothing) {
    box->SetTag("Untagged");
    manager->CheckDamage(box);
    // A null hit object must be accepted and leave the health at its initial 100.
    manager->CheckDamage(nullptr);
    EXPECT_EQ(health->health, 100);
}

}  // namespace
}  // namespace varn
