/*
 * Builds small worlds in code, advances them in fixed frames and checks how shots, pickups,
 * balloons, guards and launchers behave. Objects are usually made between BeginBuild and EndBuild
 * and then stepped once, so their components have started before a test pokes them. Many tests
 * call a component's own entry points, such as CheckDamage or OnTriggerEnter, instead of waiting
 * for physics to produce the contact. The level flag, the kill count, the log, the saved values
 * and the input state outlive a single test, so the fixtures and tests put back what they rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Varn_PSystem.h"
#include "keys/PrefKeys.h"
#include "missions/Damage.h"
#include "missions/DamageManager.h"
#include "missions/DeadTime.h"
#include "missions/HitReaction.h"
#include "missions/ImpactEffects.h"
#include "missions/ImpactSurface.h"
#include "missions/ShotLevelGuards.h"
#include "missions/TemplateObject.h"
#include "missions/Varn_DestItem.h"
#include "missions/Varn_ShotLevel.h"
#include "missions/WeaponController.h"
#include "missions/WeaponFireInput.h"
#include "packages/ai/MeleeAIController.h"
#include "packages/ai/ShooterAIController.h"
#include "packages/weapons/DamageBase.h"
#include "packages/weapons/Projectile.h"
#include "packages/weapons/WeaponLauncher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "vehicles/BalloonAttachment.h"
#include "vehicles/CarBalloonAttachment.h"
#include "world/VarnManager.h"

namespace varn {
namespace {

// One step of a sixtieth of a second; the time checks below leave a margin of several frames
// around each deadline.
constexpr float kFrame = 1.0f / 60.0f;

// The copy is a bare root object carrying the given name, so a test can recognise and count it.
// The lambda keeps the pointer and not the text, so the name must outlive the prefab; the callers
// pass string literals.
PrefabRef Marker(const char* name) {
    return MakePrefab(name, [name](Engine& engine) -> SceneObject& { return engine.CreateObject(name); });
}

// Switched-off roots count too, which the pooled round below relies on. An object whose
// destruction has been requested stays in the world until a later step, so it is skipped here to
// count as gone at once.
int CountRoots(Engine& engine, const std::string& name) {
    int count = 0;
    for (SceneObject* root : engine.Roots()) count += root->Name() == name && !root->IsDestroyRequested() ? 1 : 0;
    return count;
}

// A world manager with the three templates the damage rules copy, and a Damage on a gun.
class Combat : public ::testing::Test {
protected:
    // The static level state and the saved values would carry over from an earlier test in the
    // same process, so they are cleared before the world is built. The purse checks below depend
    // on gold and dimond starting at zero.
    Combat() {
        Prefs::Close();
        Log::Clear();
        Varn_ShotLevel::shootlevel = false;
        Varn_ShotLevel::number = 0;
        engine.BeginBuild();
        world = &engine.CreateObject("World").AddComponent<VarnManager>();
        world->DollarBonus = Template("DollarBonus").Self();
        world->CarBurnt = Template("CarBurnt", true).Self();
        world->Skeleton = Template("Skeleton").Self();
        SceneObject& level = engine.CreateObject("Level");
        // Switched off before the component is added, so the step at the end of the constructor
        // does not start the level. That is why the instance has to be set by hand afterwards.
        level.SetActive(false);
        shots = &level.AddComponent<Varn_ShotLevel>();
        damage = &engine.CreateObject("Gun").AddComponent<Damage>();
        engine.EndBuild();
        engine.Step(kFrame);
        // The level's own start clears a whole open world; here only its count is wanted.
        Varn_ShotLevel::instance = Ref<Varn_ShotLevel>(shots);
    }
    // The flag is static and outlives the fixture: left on, it would make later tests in this
    // process count their kills.
    ~Combat() override {
        Varn_ShotLevel::shootlevel = false;
        Prefs::Close();
    }

    // Makes a switched-off object that holds the prefab to copy. It is named with a "Template"
    // suffix while its copies get the plain name, so CountRoots for "CarBurnt" finds wrecks and
    // not the template itself.
    SceneObject& Template(const char* name, bool withBody = false) {
        SceneObject& object = engine.CreateObject(std::string(name) + "Template");
        object.SetActive(false);
        object.AddComponent<TemplateObject>().prefab = MakePrefab(name, [name, withBody](Engine& e) -> SceneObject& {
            SceneObject& copy = e.CreateObject(name);
            // The wreck is the one template asked to carry a body; the pickup and the skeleton are
            // copied without one.
            if (withBody) copy.AddComponent<Rigidbody>();
            return copy;
        });
        return object;
    }
    // With damageable false the object has its tag but no DamageManager, which is how the plain
    // row of the tag table is made.
    SceneObject& Target(const char* name, const char* tag, bool damageable = true) {
        SceneObject& object = engine.CreateObject(name);
        object.SetTag(tag);
        if (damageable) object.AddComponent<DamageManager>();
        return object;
    }
    // Rounds to the nearest whole number of frames, so a float quotient just under an integer does
    // not lose a step: 0.5 s is 30 steps and 2.1 s is 126.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.Step(kFrame);
    }

    // Owns the objects and components; the pointers below are borrowed from it and stay usable
    // while their objects have not been destroyed.
    Engine engine;
    VarnManager* world = nullptr;
    Varn_ShotLevel* shots = nullptr;
    Damage* damage = nullptr;
};

// Runs one shot per row against a fresh target and compares the full outcome, so a change to one
// tag's rule shows up as one failing row.
TEST_F(Combat, ShotHookByTagLeavesWrecksPickupsAndCounts) {
    struct Case {
        const char* tag;
        bool damageable;
        bool deactivated;
        int wrecks;
        int pickups;
        int counted;
        const char* line;
    };
    // Animals leave a wreck but no pickup. A "carsnatch" car leaves both, yet stays switched on,
    // is not counted and logs the EnterPoint line. Without a DamageManager, or with no tag of
    // interest, the shot leaves nothing but a log line.
    const Case cases[] = {
        {"EnterPoint", true, true, 1, 1, 1, "EnterPointParked"},
        {"Player", true, true, 1, 1, 1, "PlayerParked"},
        {"Animal", true, true, 1, 0, 1, "ShootLevelAnimalParked"},
        {"carsnatch", true, false, 1, 1, 0, "EnterPointParked"},
        {"EnterPoint", false, false, 0, 0, 0, "EnterPoint"},
        {"Untagged", true, false, 0, 0, 0, "Untagged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.damageable ? " damageable" : " plain"));
        // Set again for each row along with the count and the log, so that a row's expected count
        // and line cannot come from the row before it.
        Varn_ShotLevel::shootlevel = true;
        Varn_ShotLevel::number = 0;
        Log::Clear();
        SceneObject& target = Target("Parked", c.tag, c.damageable);
        engine.Step(kFrame);
        // Wrecks and pickups from earlier rows are still in the world, so the checks compare the
        // growth since this point and not the totals.
        const int wrecksBefore = CountRoots(engine, "CarBurnt");
        const int pickupsBefore = CountRoots(engine, "DollarBonus");
        damage->CheckDamage(&target);
        EXPECT_EQ(!target.ActiveSelf(), c.deactivated);
        EXPECT_EQ(CountRoots(engine, "CarBurnt") - wrecksBefore, c.wrecks);
        EXPECT_EQ(CountRoots(engine, "DollarBonus") - pickupsBefore, c.pickups);
        EXPECT_EQ(Varn_ShotLevel::number, c.counted);
        EXPECT_TRUE(Log::Contains(c.line));
        // The next row reuses the name "Parked", so this target goes first; the step carries out
        // the destruction.
        engine.Destroy(target);
        engine.Step(kFrame);
    }
}

// A hit on a part of something reads the tag of what it belongs to: the object itself when it
// is tagged, else the tagged object of the body it moves with, else its nearest tagged
// ancestor; an untagged thing on its own is itself.
TEST_F(Combat, HitsReadTheTagOfTheHitBodysOwner) {
    engine.BeginBuild();
    SceneObject& car = Target("TrafficCar", "carsnatch");
    // Wheel sits two levels below this body and has no tag or body of its own, so its owner is
    // reached through the body it moves with.
    car.AddComponent<Rigidbody>().isKinematic = true;
    SceneObject& model = engine.CreateObject("Model", &car);
    model.AddComponent<BoxCollider>();
    SceneObject& wheel = engine.CreateObject("Wheel", &model);
    SceneObject& loose = engine.CreateObject("Rubble");
    // Its own tag wins, although its parent Rubble is untagged. Rubble has neither a tag, a body
    // nor a parent, so it is its own owner.
    SceneObject& sign = engine.CreateObject("Sign", &loose);
    sign.SetTag("Metal");
    SceneObject& rack = engine.CreateObject("Rack");
    rack.SetTag("Enemy");
    SceneObject& shelf = engine.CreateObject("Shelf", &rack);
    SceneObject& crate = engine.CreateObject("Crate", &shelf);
    // The body here is on an untagged object, so the body step gives no owner and the search
    // climbs past the untagged Shelf to Rack.
    crate.AddComponent<Rigidbody>();
    engine.EndBuild();
    struct Case {
        SceneObject* hit;
        SceneObject* owner;
    };
    const Case cases[] = {
        {&model, &car}, {&wheel, &car}, {&car, &car}, {&loose, &loose}, {&sign, &sign}, {&crate, &rack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit->Name());
        EXPECT_EQ(Damage::HitOwner(c.hit), c.owner);
    }
    // Null in gives null out, and CheckDamage accepts null as well, so the two can be chained
    // without a test between them.
    EXPECT_EQ(Damage::HitOwner(nullptr), nullptr);
}

// The traffic car's only solid collider is on its untagged model child: a shot at it still
// wrecks the car, leaves a pickup, ties a balloon, and counts nothing.
TEST_F(Combat, ShotAtATrafficCarsModelWrecksTheCar) {
    engine.BeginBuild();
    SceneObject& car = Target("TrafficCar", "carsnatch");
    auto& body = car.AddComponent<Rigidbody>();
    body.isKinematic = true;
    SceneObject& model = engine.CreateObject("Model", &car);
    model.AddComponent<BoxCollider>();
    auto& balloons = car.AddComponent<CarBalloonAttachment>();
    balloons.balloonTemplate = Marker("Balloon");
    engine.EndBuild();
    engine.Step(kFrame);
    Varn_ShotLevel::shootlevel = true;
    // The model itself has no tag and no DamageManager, so the shot must be resolved to the car
    // first; given the model directly, CheckDamage would find nothing to wreck.
    damage->CheckDamage(Damage::HitOwner(&model));
    EXPECT_EQ(CountRoots(engine, "CarBurnt"), 1);
    EXPECT_EQ(CountRoots(engine, "DollarBonus"), 1);
    // One shot ties one balloon. It takes a second one to lift a car.
    EXPECT_EQ(balloons.currentBalloonCount, 1);
    EXPECT_EQ(Varn_ShotLevel::number, 0);
    EXPECT_TRUE(Log::Contains("AddBalloon to TrafficCar"));
}

// A projectile striking a car's part follows the rule of the car.
TEST_F(Combat, ProjectileOnAPartOfAParkedCarWrecksTheCar) {
    engine.BeginBuild();
    SceneObject& parked = Target("Parked", "EnterPoint");
    parked.AddComponent<Rigidbody>().isKinematic = true;
    SceneObject& door = engine.CreateObject("Door", &parked);
    door.AddComponent<BoxCollider>();
    engine.EndBuild();
    engine.Step(kFrame);
    // Just the struck object is filled in. The callback has to find the parked car from the door
    // by itself, and the log line below carries the car's name and not the door's.
    Collision hit;
    hit.object = &door;
    damage->OnCollisionEnter(hit);
    EXPECT_FALSE(parked.ActiveSelf());
    EXPECT_EQ(CountRoots(engine, "CarBurnt"), 1);
    EXPECT_EQ(CountRoots(engine, "DollarBonus"), 1);
    EXPECT_TRUE(Log::Contains("HitDamageCarParked"));
}

TEST_F(Combat, ImpactsScrapeOnMetalAndHitElsewhere) {
    engine.BeginBuild();
    SceneObject& effects = engine.CreateObject("Effects");
    auto& lists = effects.AddComponent<Varn_PSystem>();
    // The names follow the order of the list, so the name of the created effect tells which slot
    // was played: slot 5 for a plain hit and slot 7 for a scrape.
    const char* const names[] = {"P0", "P1", "P2", "Smoke", "Explosion", "BulletImpact", "Blood", "MetalScrape"};
    for (const char* name : names) lists.Particles.push_back(Marker(name));
    SceneObject& lamp = engine.CreateObject("Lamp");
    lamp.SetTag("Metal");
    SceneObject& bulb = engine.CreateObject("Bulb", &lamp);
    SceneObject& car = engine.CreateObject("Car");
    car.SetTag("carsnatch");
    car.AddComponent<ImpactSurface>();
    SceneObject& door = engine.CreateObject("Door", &car);
    SceneObject& crate = engine.CreateObject("Crate");
    crate.AddComponent<ImpactSurface>().material = "Wood";
    SceneObject& wall = engine.CreateObject("Wall");
    engine.EndBuild();
    struct Case {
        SceneObject* hit;
        const char* effect;
    };
    // The surface is looked up through parents: the bulb scrapes because of the lamp's tag and the
    // door because of the car. The crate's own material, Wood, gives a plain hit, and so does the
    // wall, which has neither a tag nor a surface.
    const Case cases[] = {{&lamp, "MetalScrape"}, {&bulb, "MetalScrape"},   {&car, "MetalScrape"},
                          {&door, "MetalScrape"}, {&crate, "BulletImpact"}, {&wall, "BulletImpact"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit->Name());
        const SceneObject* made = ImpactEffects::Play(c.hit, {1.0f, 2.0f, 3.0f}, Vec3::Up());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->Name(), c.effect);
        // Checks that the effect is placed at the hit point and not left at the origin.
        EXPECT_NEAR(made->GetTransform().Position().z, 3.0f, 1e-4f);
    }
}

// Each start posts a full set of guards patrolling from their post to its waypoints; the end
// of the level takes away those still standing, so a replay starts with a full set again.
TEST_F(Combat, LevelGuardsArePostedAtEachStartAndTakenAwayAtTheEnd) {
    engine.BeginBuild();
    SceneObject& level = engine.CreateObject("GuardedLevel");
    // Kept off while it is being built, so the guards are posted by the SetActive in the loop,
    // when the template and the posts are already in place.
    level.SetActive(false);
    SceneObject& guard = engine.CreateObject("GuardTemplate");
    guard.SetActive(false);
    guard.AddComponent<TemplateObject>().prefab = MakePrefab("Guard", [](Engine& e) -> SceneObject& {
        SceneObject& copy = e.CreateObject("Guard");
        copy.AddComponent<ShooterAIController>();
        return copy;
    });
    auto& guards = level.AddComponent<ShotLevelGuards>();
    guards.guard = guard.Self();
    // The posts stand at x = 0 and x = 10, each with one child five units ahead. A guard's route
    // is therefore two points long: index 0 is the starting point and index 1 the child.
    for (int i = 0; i < 2; ++i) {
        SceneObject& post = engine.CreateObject("Post" + std::to_string(i), &level);
        post.GetTransform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 0.0f});
        engine.CreateObject("Waypoint", &post).GetTransform().SetPosition({10.0f * static_cast<float>(i), 0.0f, 5.0f});
        guards.posts.push_back(post.Self());
    }
    engine.EndBuild();
    // The second pass is the replay: one guard was killed in the first, so finding two again shows
    // that the set is made anew and not carried over.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        level.SetActive(true);
        engine.Step(kFrame);
        EXPECT_EQ(guards.Standing(), 2);
        EXPECT_EQ(CountRoots(engine, "Guard"), 2);
        std::vector<ShooterAIController*> posted;
        engine.FindObjectsOfType(posted, false);
        ASSERT_EQ(posted.size(), 2u);
        for (const ShooterAIController* ai : posted) {
            ASSERT_EQ(ai->waypoints.size(), 2u);
            EXPECT_EQ(ai->waypoints[1].Get()->Name(), "Waypoint");
            // Held until the level lets them go.
            EXPECT_FALSE(ai->Enabled());
        }
        // Release enables the controllers that posting left disabled; until then the guards stand
        // without running their AI.
        guards.Release();
        for (const ShooterAIController* ai : posted) EXPECT_TRUE(ai->Enabled());
        // One guard is removed before the level ends, so the end has to cope with a guard that is
        // already gone as well as take away the one still standing.
        engine.Destroy(posted[0]->Object());
        engine.Step(kFrame);
        EXPECT_EQ(guards.Standing(), 1);
        level.SetActive(false);
        engine.Step(kFrame);
        EXPECT_EQ(CountRoots(engine, "Guard"), 0);
    }
}

// The shot (0, -3, 4) has length 5. Its vertical part must be dropped before scaling, so the whole
// knockback lands on z; scaling the raw direction would give 0.8 of it on z and push the target
// down by 0.6 of it.
TEST_F(Combat, HitReactionKnocksBackAlongTheShotOnce) {
    SceneObject& thug = engine.CreateObject("Thug");
    auto& reaction = thug.AddComponent<HitReaction>();
    engine.Step(kFrame);
    reaction.React({0.0f, -3.0f, 4.0f}, {});
    EXPECT_TRUE(reaction.IsReeling());
    // Thirty frames are enough for the push to finish, so the position read afterwards is the
    // final one.
    Seconds(0.5f);
    EXPECT_FALSE(reaction.IsReeling());
    const Vec3 at = thug.GetTransform().Position();
    EXPECT_NEAR(at.z, reaction.knockback, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-5f);
    EXPECT_NEAR(at.x, 0.0f, 1e-5f);
    EXPECT_EQ(reaction.Reactions(), 1);
}

// With no level running, a parked car is still switched off by a shot; what does not change is the
// kill count. A null target is accepted and ignored.
TEST_F(Combat, ShotAtNothingOrOutsideALevelChangesNothing) {
    damage->CheckDamage(nullptr);
    SceneObject& parked = Target("Parked", "EnterPoint");
    engine.Step(kFrame);
    damage->CheckDamage(&parked);
    EXPECT_FALSE(parked.ActiveSelf());
    EXPECT_EQ(Varn_ShotLevel::number, 0);
}

// The pass is scheduled by the count that goes above the limit, runs after a delay as the invoked
// "off", and pays both currencies.
TEST_F(Combat, LevelPassesAboveTheLimitAndPaysOnce) {
    Varn_ShotLevel::shootlevel = true;
    // Two counts do not schedule the pass; the third, just below, is the first that does.
    for (int i = 0; i < 2; ++i) Varn_ShotLevel::Count(Damage::kCountLimit);
    EXPECT_FALSE(shots->IsInvoking("off"));
    Varn_ShotLevel::Count(Damage::kCountLimit);
    EXPECT_TRUE(shots->IsInvoking("off"));
    // More kills while the pass is pending: the pass stays the single one scheduled.
    Varn_ShotLevel::Count(Damage::kCountLimit);
    Varn_ShotLevel::Count(Damage::kCountLimit);
    // Steps past the delay of the pending pass. Five counts were made in all, three of them above
    // the limit, so a payment of exactly 100 in each currency shows that the later ones scheduled
    // nothing more.
    Seconds(2.1f);
    EXPECT_FALSE(Varn_ShotLevel::shootlevel);
    EXPECT_EQ(Varn_ShotLevel::number, 0);
    EXPECT_EQ(keys::Read(keys::dimond), 100);
    EXPECT_EQ(keys::Read(keys::gold), 100);
}

// An enemy with an AI controller has its own health, so the shot hook leaves it alone until that
// health is gone. The two kinds of controller then end differently.
TEST_F(Combat, ArmedEnemiesReactOnlyWhenDead) {
    Varn_ShotLevel::shootlevel = true;
    engine.BeginBuild();
    SceneObject& brawler = Target("Brawler", "Enemy");
    // These enemies carry a Damage of their own, so Damage::ins may now point at one of them; the
    // test keeps calling the gun's component through the fixture pointer.
    brawler.AddComponent<Damage>();
    auto& melee = brawler.AddComponent<MeleeAIController>();
    SceneObject& gunman = Target("Gunman", "Enemy");
    gunman.AddComponent<Damage>();
    auto& shooter = gunman.AddComponent<ShooterAIController>();
    engine.EndBuild();
    engine.Step(kFrame);

    // Both are still alive, so neither call may hide, destroy or leave a skeleton.
    damage->CheckDamage(&brawler);
    damage->CheckDamage(&gunman);
    EXPECT_TRUE(brawler.ActiveSelf());
    EXPECT_FALSE(gunman.IsDestroyRequested());
    EXPECT_EQ(CountRoots(engine, "Skeleton"), 0);

    // Takes health away without going through the hook. The enemies are now dead but still in
    // place, and the next CheckDamage is what removes them.
    melee.Damage(1000);
    shooter.Damage(1000);
    // The brawler is switched off and not counted, while the gunman is destroyed and counted. Each
    // leaves a skeleton and a pickup, hence two of both at the end.
    damage->CheckDamage(&brawler);
    EXPECT_FALSE(brawler.ActiveSelf());
    EXPECT_EQ(Varn_ShotLevel::number, 0);
    damage->CheckDamage(&gunman);
    EXPECT_TRUE(gunman.IsDestroyRequested());
    EXPECT_EQ(Varn_ShotLevel::number, 1);
    EXPECT_EQ(CountRoots(engine, "Skeleton"), 2);
    EXPECT_EQ(CountRoots(engine, "DollarBonus"), 2);
    EXPECT_TRUE(Log::Contains("HealthShooter:-----"));
}

// Damage::ins refers to the carrier that started last. When that one is destroyed the hook must
// fall back to a carrier still in the world, here the fixture's gun, or later calls through it
// would have no target.
TEST_F(Combat, HookStillWorksAfterTheNewestCarrierIsGone) {
    SceneObject& bullet = engine.CreateObject("Bullet");
    auto& carried = bullet.AddComponent<Damage>();
    engine.Step(kFrame);
    EXPECT_EQ(Damage::ins.Get(), &carried);
    engine.Destroy(bullet);
    engine.Step(kFrame);
    EXPECT_EQ(Damage::ins.Get(), damage);
}

// A vehicle's pooled round is switched off between flights, where its delayed calls would
// never run: the hook moves to a carrier that is switched on (the hero's gun), not to another
// switched-off round.
TEST_F(Combat, HookLeavesARoundSwitchedOffBetweenFlights) {
    SceneObject& spent = engine.CreateObject("SpentRound");
    spent.AddComponent<Damage>();
    // This carrier is off throughout, so it is the wrong choice the hook has to pass over when the
    // live round is switched off.
    spent.SetActive(false);
    SceneObject& round = engine.CreateObject("Round");
    auto& carried = round.AddComponent<Damage>();
    engine.Step(kFrame);
    ASSERT_EQ(Damage::ins.Get(), &carried);
    // No step follows before the check: the hook has to move during SetActive itself, since a call
    // may come through it in the same frame.
    round.SetActive(false);
    EXPECT_EQ(Damage::ins.Get(), damage);
    SceneObject& parked = Target("Parked", "EnterPoint");
    engine.Step(kFrame);
    Damage::ins->CheckDamage(&parked);
    EXPECT_FALSE(parked.ActiveSelf());
}

// A projectile hit ties two balloons at once, which is enough to lift the enemy. The enemy stays
// switched on, where a parked car would be hidden.
TEST_F(Combat, ProjectileHitOnAnEnemyGivesAPickupAndLiftsIt) {
    engine.BeginBuild();
    SceneObject& enemy = Target("Thug", "Enemy");
    auto& bone = enemy.AddComponent<Rigidbody>();
    bone.isKinematic = true;
    auto& balloons = enemy.AddComponent<BalloonAttachment>();
    balloons.balloonTemplate = Marker("Balloon");
    balloons.ragdollBoneToAttachBalloon = &bone;
    engine.EndBuild();
    engine.Step(kFrame);
    Collision hit;
    hit.object = &enemy;
    damage->OnCollisionEnter(hit);
    EXPECT_EQ(CountRoots(engine, "DollarBonus"), 1);
    EXPECT_EQ(balloons.currentBalloonCount, 2);
    EXPECT_TRUE(balloons.isFlying);
    EXPECT_TRUE(enemy.ActiveSelf());
    // Two balloons are the most a person takes; a further one is refused and the count stays.
    balloons.AddBalloon();
    EXPECT_EQ(balloons.currentBalloonCount, 2);
}

// The object is hidden about three seconds after its start and destroyed about three seconds after
// that. The checks fall at roughly 2.9, 3.1, 5.9 and 6.1 seconds, on both sides of each deadline.
TEST_F(Combat, DeadTimeHidesThenDestroys) {
    SceneObject& effect = engine.CreateObject("Effect");
    effect.AddComponent<DeadTime>();
    // A handle and not a reference, because it reads as null once the object is destroyed and can
    // still be asked then.
    const ObjectRef handle = effect.Self();
    engine.Step(kFrame);
    Seconds(2.9f);
    EXPECT_TRUE(effect.ActiveSelf());
    Seconds(0.2f);
    EXPECT_FALSE(effect.ActiveSelf());
    Seconds(2.8f);
    EXPECT_NE(handle.Get(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(handle.Get(), nullptr);
}

// Follows one full cycle: two balloons start the lift, the lift ends and hides the car, and the
// car comes back later with its body as it was.
TEST_F(Combat, CarBalloonsLiftThenRestoreTheBody) {
    engine.BeginBuild();
    SceneObject& car = engine.CreateObject("Car");
    auto& body = car.AddComponent<Rigidbody>();
    // The mass, kinematic flag and drag are given values of their own, so that a restore to
    // defaults instead of the saved values would fail the checks.
    body.mass = 1200.0f;
    body.isKinematic = true;
    body.drag = 0.3f;
    auto& balloons = car.AddComponent<CarBalloonAttachment>();
    balloons.balloonTemplate = Marker("Balloon");
    engine.EndBuild();
    engine.Step(kFrame);
    balloons.AddBalloon();
    const SceneObject* first = balloons.attachedBalloons[0].Get();
    // The first balloon hangs two units above the car and the next one unit higher, so they do not
    // overlap.
    EXPECT_NEAR(first->GetTransform().Position().y, 2.0f, 1e-4f);
    balloons.AddBalloon();
    EXPECT_NEAR(balloons.attachedBalloons[1].Get()->GetTransform().Position().y, 3.0f, 1e-4f);
    EXPECT_TRUE(balloons.isFlying);
    EXPECT_FALSE(body.isKinematic);
    // The second balloon makes the body light and no longer kinematic, so that it can rise. The
    // old values have to be saved before this point.
    EXPECT_FLOAT_EQ(body.mass, 15.0f);
    // A balloon added during the lift is refused. Counting it would disturb a lift that is already
    // under way.
    balloons.AddBalloon();
    EXPECT_EQ(balloons.currentBalloonCount, 2);
    // The lift is over after about four seconds. The car is then switched off, and the next wait
    // covers the roughly five seconds until it is switched on again.
    Seconds(4.1f);
    EXPECT_FALSE(balloons.isFlying);
    EXPECT_EQ(balloons.currentBalloonCount, 0);
    EXPECT_TRUE(body.isKinematic);
    EXPECT_FLOAT_EQ(body.mass, 1200.0f);
    EXPECT_FLOAT_EQ(body.drag, 0.3f);
    EXPECT_FALSE(car.ActiveSelf());
    Seconds(5.1f);
    EXPECT_TRUE(car.ActiveSelf());
}

// Taken away in mid-lift (a mission clearing the street, a respawn), the car must not come
// back weightless: its body is restored, its balloons go and it can collect new ones.
TEST_F(Combat, CarDeactivatedDuringItsLiftGetsItsBodyBack) {
    engine.BeginBuild();
    SceneObject& car = engine.CreateObject("Car");
    auto& body = car.AddComponent<Rigidbody>();
    body.mass = 1200.0f;
    body.drag = 0.3f;
    auto& balloons = car.AddComponent<CarBalloonAttachment>();
    balloons.balloonTemplate = Marker("Balloon");
    engine.EndBuild();
    engine.Step(kFrame);
    balloons.AddBalloon();
    balloons.AddBalloon();
    // Copied before the car is switched off, because the list is emptied then and the balloon
    // could no longer be reached through it.
    const ObjectRef balloon = balloons.attachedBalloons[0];
    Seconds(1.0f);
    ASSERT_TRUE(balloons.isFlying);
    // The checks that follow run without a step, so the body must be restored during SetActive and
    // not by an update, which a switched-off car would not get.
    car.SetActive(false);
    EXPECT_FALSE(balloons.isFlying);
    EXPECT_FLOAT_EQ(body.mass, 1200.0f);
    EXPECT_FLOAT_EQ(body.drag, 0.3f);
    EXPECT_TRUE(body.useGravity);
    EXPECT_FALSE(body.isKinematic);
    EXPECT_EQ(balloons.currentBalloonCount, 0);
    engine.Step(kFrame);
    EXPECT_EQ(balloon.Get(), nullptr);
    // Longer than what was left of the lift, so a delayed call that survived the switch-off would
    // have had time to act before the car is used again.
    Seconds(6.0f);
    car.SetActive(true);
    engine.Step(kFrame);
    balloons.AddBalloon();
    EXPECT_EQ(balloons.currentBalloonCount, 1);
    // A single balloon leaves the mass alone, which shows that the balloons of the interrupted
    // lift are not still counted.
    EXPECT_FLOAT_EQ(body.mass, 1200.0f);
}

// A person floating away whose bones are destroyed under it (a scene clean-up) keeps being
// stepped without touching them.
TEST_F(Combat, FloatingPersonOutlivesItsDestroyedBones) {
    engine.BeginBuild();
    SceneObject& person = Target("Walker", "People");
    auto& root = person.AddComponent<Rigidbody>();
    SceneObject& arm = engine.CreateObject("Arm", &person);
    arm.AddComponent<Rigidbody>();
    auto& balloons = person.AddComponent<BalloonAttachment>();
    balloons.balloonTemplate = Marker("Balloon");
    balloons.ragdollBoneToAttachBalloon = &root;
    engine.EndBuild();
    engine.Step(kFrame);
    balloons.AddBalloon();
    balloons.AddBalloon();
    ASSERT_TRUE(balloons.isFlying);
    // The arm goes while the lift is running, and the following 30 frames step the float without
    // it. The root body stays, so the person must keep rising.
    engine.Destroy(arm);
    Seconds(0.5f);
    EXPECT_TRUE(balloons.isFlying);
    EXPECT_GT(root.velocity.y, 0.0f);
}

// Covers who may collect the pickup, how its lifetime restarts and that it pays once. The callback
// is called directly, so the positions of the boxes do not matter.
TEST_F(Combat, CashPickupPaysOnceAndExpiresOnlyWhileShown) {
    engine.BeginBuild();
    SceneObject& pickup = engine.CreateObject("Pickup");
    pickup.SetTag("Cash");
    pickup.AddComponent<BoxCollider>().isTrigger = true;
    auto& item = pickup.AddComponent<Varn_DestItem>();
    item.time = 1.0f;
    SceneObject& walker = engine.CreateObject("Walker");
    walker.SetTag("Untagged");
    auto& walkerBox = walker.AddComponent<BoxCollider>();
    SceneObject& car = engine.CreateObject("Car");
    car.SetTag("Cars");
    auto& carBox = car.AddComponent<BoxCollider>();
    engine.EndBuild();
    engine.Step(kFrame);
    const ObjectRef handle = pickup.Self();

    item.OnTriggerEnter(walkerBox);
    EXPECT_EQ(keys::Read(keys::gold), 0);
    // Hidden before its time, it stays; shown again, a fresh time runs.
    Seconds(0.5f);
    // Shown for 0.5 s, hidden for 1 s, then shown for 0.9 s: 1.4 s in view against a lifetime of 1
    // s. It survives because being shown starts the time over instead of resuming it.
    pickup.SetActive(false);
    Seconds(1.0f);
    EXPECT_NE(handle.Get(), nullptr);
    pickup.SetActive(true);
    Seconds(0.9f);
    EXPECT_NE(handle.Get(), nullptr);
    item.OnTriggerEnter(carBox);
    // A second contact in the same frame, before the pickup has been destroyed. It must not pay
    // again, so each currency ends at 10 and not 20.
    item.OnTriggerEnter(carBox);
    EXPECT_EQ(keys::Read(keys::gold), 10);
    EXPECT_EQ(keys::Read(keys::dimond), 10);
    engine.Step(kFrame);
    EXPECT_EQ(handle.Get(), nullptr);
}

// ---- weapons ----

class Weapons : public ::testing::Test {
protected:
    // Builds a turret with three barrels, each with a launcher holding three rounds and firing
    // every half second. The controller is added once the barrels exist and gathers their
    // launchers when it starts.
    Weapons() {
        Log::Clear();
        engine.BeginBuild();
        SceneObject& turret = engine.CreateObject("Turret");
        for (int i = 0; i < 3; ++i) {
            SceneObject& barrel = engine.CreateObject("Barrel" + std::to_string(i), &turret);
            auto& launcher = barrel.AddComponent<WeaponLauncher>();
            // Each launched round gets a part that flies and a part that hurts, and the shared
            // name lets the pooling test count how many were made.
            launcher.Missile = MakePrefab("Round", [](Engine& e) -> SceneObject& {
                SceneObject& round = e.CreateObject("Round");
                round.AddComponent<Projectile>();
                round.AddComponent<DamageBase>();
                return round;
            });
            launcher.FireRate = 0.5f;
            launcher.Ammo = 3;
            launcher.AmmoMax = 3;
            launchers.push_back(&launcher);
        }
        controller = &turret.AddComponent<WeaponController>();
        engine.EndBuild();
        engine.Step(kFrame);
    }
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) engine.Step(kFrame);
    }
    Engine engine;
    WeaponController* controller = nullptr;
    std::vector<WeaponLauncher*> launchers;
};

// The vehicle's fire control: held, the controller fires every frame at the launcher's rate;
// released, it stops; with the vehicle's button hidden (parked, or in a mission) the key does
// nothing; a vehicle left with the key held stops firing.
TEST_F(Weapons, FireControlFiresOnlyWhileHeldAndItsButtonShows) {
    engine.BeginBuild();
    SceneObject& button = engine.CreateObject("FireBtn");
    SceneObject& flash = engine.CreateObject("Flash", &controller->Object());
    flash.SetActive(false);
    auto& fire = controller->Object().AddComponent<WeaponFireInput>();
    // The input component needs both the controller it drives and the button object whose
    // visibility decides whether input counts.
    fire.controller = controller;
    fire.control = button.Self();
    fire.fireInput.touch = "CarFire";
    fire.muzzleFlash = flash.Self();
    engine.EndBuild();
    engine.Step(kFrame);
    InputState& input = InputState::Current();

    input.SetTouchButton("CarFire", true);
    engine.Step(kFrame);
    EXPECT_TRUE(fire.IsFiring());
    EXPECT_TRUE(controller->shootchk);
    // The first step turns the hold into the controller's firing flag; the shot has been made by
    // the end of the second, and the flash is seen after the third.
    engine.Step(kFrame);
    EXPECT_EQ(launchers[0]->ShotsFired(), 1);
    engine.Step(kFrame);
    EXPECT_TRUE(flash.ActiveSelf());
    // Just over the half-second rate, so exactly one more shot fits, and the flash of that shot
    // has gone out again by the check.
    Seconds(0.6f);
    EXPECT_EQ(launchers[0]->ShotsFired(), 2);
    EXPECT_FALSE(flash.ActiveSelf());
    input.SetTouchButton("CarFire", false);
    engine.Step(kFrame);
    EXPECT_FALSE(fire.IsFiring());
    EXPECT_FALSE(controller->shootchk);
    // Two fire intervals pass after the release. The count stays at 2 and the launcher has been
    // hidden again.
    Seconds(1.0f);
    EXPECT_EQ(launchers[0]->ShotsFired(), 2);
    EXPECT_FALSE(launchers[0]->Object().ActiveSelf());

    button.SetActive(false);
    // The key is held while the button is hidden and stays held when the button returns, so firing
    // resumes without a new press.
    input.SetKey("Mouse0", true);
    Seconds(1.0f);
    EXPECT_FALSE(fire.IsFiring());
    EXPECT_EQ(launchers[0]->ShotsFired(), 2);
    button.SetActive(true);
    engine.Step(kFrame);
    EXPECT_TRUE(fire.IsFiring());
    // Firing must end during the switch-off itself, since the component gets no update afterwards
    // in which to notice a release.
    controller->Object().SetActive(false);
    EXPECT_FALSE(fire.IsFiring());
    EXPECT_FALSE(controller->shootchk);
    // The input state is shared, so a key left down here would still be held in a later test.
    input.SetKey("Mouse0", false);
}

// When it starts, the controller hands its target tag to the launchers it gathered and switches
// their objects off until one is used.
TEST_F(Weapons, CollectsLaunchersGivesTagsAndHidesThem) {
    ASSERT_EQ(controller->WeaponLists.size(), 3u);
    for (WeaponLauncher* launcher : launchers) {
        EXPECT_EQ(launcher->TargetTag, std::vector<std::string>{"Enemy"});
        EXPECT_FALSE(launcher->Object().ActiveSelf());
    }
}

// Switching wraps from the last launcher to the first: four reads give 0, 1, 2 and 0 again.
TEST_F(Weapons, SwitchCyclesAndOnlyTheCurrentIsActive) {
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(controller->CurrentWeapon);
        controller->SwitchWeapon();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0}));
    controller->weaponch(2);
    // The launchers' OnActive flags follow the chosen index on the next step, so they are read
    // after it.
    engine.Step(kFrame);
    EXPECT_FALSE(launchers[0]->OnActive);
    EXPECT_TRUE(launchers[2]->OnActive);
    // An index past the three launchers is accepted and means no weapon: the previous one is
    // switched off and GetCurrentWeapon returns null.
    controller->weaponch(7);
    engine.Step(kFrame);
    EXPECT_FALSE(launchers[2]->OnActive);
    EXPECT_EQ(controller->GetCurrentWeapon(), nullptr);
}

TEST_F(Weapons, HeldFireRespectsRateAmmoAndReload) {
    controller->WStart(true);
    EXPECT_TRUE(launchers[0]->Object().ActiveSelf());
    Seconds(1.2f);
    // Shots at 0, 0.5 and 1.0 s; the third empties the clip and starts the reload.
    EXPECT_EQ(launchers[0]->ShotsFired(), 3);
    EXPECT_TRUE(launchers[0]->Reloading());
    // The trigger is still held for two more fire intervals, yet the reload blocks further shots.
    Seconds(1.0f);
    EXPECT_EQ(launchers[0]->ShotsFired(), 3);
    controller->WExit(false);
    // Hiding the launcher after the release is delayed, so it is checked after a wait; by then the
    // clip holds three rounds again.
    Seconds(0.6f);
    EXPECT_FALSE(launchers[0]->Object().ActiveSelf());
    EXPECT_EQ(launchers[0]->Ammo, 3);
}

// The event argument is text, not a bool. "true" fires the launcher, while "false" fires nothing
// and schedules the delayed switch-off.
TEST_F(Weapons, AnimationEventsFireOnlyOnTrue) {
    // The controller hid this launcher when it started, so it is switched on by hand before the
    // events are sent.
    launchers[1]->Object().SetActive(true);
    controller->Weaponanim1("false");
    EXPECT_EQ(launchers[1]->ShotsFired(), 0);
    EXPECT_TRUE(controller->IsInvoking("weaponoff"));
    controller->Weaponanim1("true");
    EXPECT_EQ(launchers[1]->ShotsFired(), 1);
}

TEST_F(Weapons, ProjectilesHurtOnlyTheirTargetsAndNeverTheirShooter) {
    engine.BeginBuild();
    SceneObject& shooter = engine.CreateObject("Shooter");
    shooter.SetTag("Enemy");
    shooter.AddComponent<CapsuleCollider>();
    auto& ownHealth = shooter.AddComponent<MeleeAIController>();
    ownHealth.noticeDistance = 0.0f;
    SceneObject& hero = engine.CreateObject("Hero");
    hero.SetTag("Player");
    // Ten units away at a speed of 30, so the round arrives after about a third of a second and
    // the one-second waits leave plenty of room.
    hero.GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    hero.AddComponent<BoxCollider>().size = {2.0f, 4.0f, 2.0f};
    auto& heroHealth = hero.AddComponent<MeleeAIController>();
    heroHealth.noticeDistance = 0.0f;
    engine.EndBuild();
    engine.Step(kFrame);
    WeaponLauncher& gun = *launchers[0];
    gun.Object().SetActive(true);
    // The round is told who fired it and hurts just the listed tags. The shooter is tagged Enemy
    // and the list names Player, so its health must stay at 100.
    gun.Owner = shooter.Self();
    gun.TargetTag = {"Player"};
    gun.MissileSpeed = 30.0f;
    ASSERT_TRUE(gun.Shoot());
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(ownHealth.CurrentHealth(), 100.0f);
    // One hit costs 10 health, and the pooled round must do the same on its second flight, which
    // brings the hero to 80.
    EXPECT_FLOAT_EQ(heroHealth.CurrentHealth(), 90.0f);
    // The spent round waits in the launcher's pool; the next shot flies it again.
    ASSERT_EQ(CountRoots(engine, "Round"), 1);
    // The spent round is switched off, so the plain search may miss it and the one that includes
    // inactive objects takes over.
    SceneObject* round = engine.Find("Round") ? engine.Find("Round") : engine.FindIncludingInactive("Round");
    ASSERT_NE(round, nullptr);
    EXPECT_FALSE(round->ActiveSelf());
    ASSERT_TRUE(gun.Shoot());
    // The same object is on again and the count of rounds stays at one, so the launcher reused it
    // and did not make another.
    EXPECT_TRUE(round->ActiveSelf());
    EXPECT_EQ(CountRoots(engine, "Round"), 1);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(heroHealth.CurrentHealth(), 80.0f);
    EXPECT_FALSE(round->ActiveSelf());
}

}  // namespace
}  // namespace varn
