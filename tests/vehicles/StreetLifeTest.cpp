/*
 * Tests street life around the hero: spline traffic, pooled passers-by, hit volumes, the follow
 * camera and rider IK. Traffic and hit volumes are driven by calling their trigger handlers with a
 * tagged collider made on the spot. Passers-by depend on a chain that needs game time: the
 * detector gathers nodes in reach, and the spawner then moves a distant person from its pool onto
 * one of them. Camera and IK tests set damping or targets first, step a frame or two and compare
 * the resulting pose. Order matters for the spawner, whose static count is reset when it starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "packages/ai/CombatAIController.h"
#include "packages/ai/MeleeAIController.h"
#include "packages/character/HealthComponent.h"
#include "packages/spline/SplineMover.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "StreetLifeWorld.h"
#include "vehicles/IKHandlers.h"
#include "vehicles/IKHandlersBike.h"
#include "vehicles/RunHitt.h"
#include "vehicles/Varn_CamFollow.h"
#include "vehicles/Varn_PeopleIntial.h"
#include "vehicles/Varn_TraficManage.h"
#include "vehicles/Varn_civilian.h"

namespace varn::test {
namespace {

class StreetLife : public StreetLifeWorld {
protected:
    // Makes an object whose name and tag are the same text, which the log checks rely on, and
    // returns its collider for handing to a trigger handler. The tests that loop over cases
    // destroy the object themselves at the end of a pass.
    Collider& Toucher(const char* tag, SceneObject* parent = nullptr) {
        engine.BeginBuild();
        SceneObject& object = Make(tag, parent);
        object.SetTag(tag);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        engine.EndBuild();
        return box;
    }
};

// ---- spline traffic ----

TEST_F(StreetLife, SplineTrafficStopsForTheHeroAndDrivesOnAtTen) {
    enum Contact { Enter, Stay, Exit };
    struct Case {
        Contact contact;
        const char* touching;
        bool carIsSnatch;
        float expected;  // -1: unchanged
        bool logs;
    } cases[] = {
        {Enter, "Player", false, 0.0f, false},    {Enter, "EnterPoint", false, 0.0f, false},
        {Enter, "carsnatch", false, 0.0f, false}, {Enter, "Traffic", false, -1.0f, false},
        {Stay, "Player", false, 0.0f, false},     {Stay, "carsnatch", true, 0.0f, true},
        {Stay, "carsnatch", false, -1.0f, false}, {Exit, "Player", false, 10.0f, false},
        {Exit, "EnterPoint", false, 10.0f, false}, {Exit, "carsnatch", false, 0.0f, false},
        {Exit, "Traffic", false, -1.0f, false},
    };
    // Entering stops the car for the hero, an entry point or a snatch car. Staying next to a
    // snatch car stops and logs only when the car itself carries that tag. Leaving restarts it at
    // a fixed 10, not at its former speed, except that leaving a snatch car sets 0. Traffic
    // changes nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.contact) + " " + c.touching + (c.carIsSnatch ? " (snatch car)" : ""));
        Log::Clear();
        engine.BeginBuild();
        SceneObject& car = Make("SplineCar");
        if (c.carIsSnatch) car.SetTag("carsnatch");
        SplineMover& mover = car.AddComponent<SplineMover>();
        Varn_TraficManage& traffic = car.AddComponent<Varn_TraficManage>();
        engine.EndBuild();
        // 4 differs from both 0 and 10, so an untouched speed cannot be mistaken for a stop or a
        // restart.
        mover.speed = 4.0f;
        Collider& other = Toucher(c.touching);
        if (c.contact == Enter) traffic.OnTriggerEnter(other);
        if (c.contact == Stay) traffic.OnTriggerStay(other);
        if (c.contact == Exit) traffic.OnTriggerExit(other);
        EXPECT_FLOAT_EQ(mover.speed, c.expected < 0.0f ? 4.0f : c.expected);
        EXPECT_EQ(Log::Contains("carsnatch"), c.logs);
        engine.Destroy(car);
        engine.Destroy(other.Object());
    }
}

// ---- passers-by ----

// A spawner with a pool of three people (each with health), a detector 100 units from the
// hero and pavement nodes on layer 9 around the detector.
class Passersby : public StreetLife {
protected:
    static constexpr int kNodeLayer = 9;

    Passersby() {
        // A leftover count other than 0 lets a test see that the spawner resets this static when
        // it starts.
        Varn_PeopleIntial::enemyCurrent = 7;
        engine.BeginBuild();
        SceneObject& hub = Make("Spawnerhub");
        SceneObject& spawnerObject = Make("Spawner");
        spawner = &spawnerObject.AddComponent<Varn_PeopleIntial>();
        spawner->spawnerhub = hub.Self();
        for (int i = 0; i < 3; ++i) {
            // The index is captured by value because the prefab's function can run after this loop
            // has ended; a reference would then dangle. Each person is made inactive, so an active
            // one has been spawned.
            spawner->land_enemies.push_back(MakePrefab("Person" + std::to_string(i), [i](Engine& e) -> SceneObject& {
                SceneObject& person = e.CreateObject("Person" + std::to_string(i));
                person.SetActive(false);
                person.SetTag("Traffic");
                auto& ai = person.AddComponent<MeleeAIController>();
                // No object here carries this tag, so the AI finds nobody to go after and leaves
                // its place.
                ai.targetTag = "Nobody";
                ai.patrolSpeed = 0.0f;  // stays where it is put, so the tests can see where
                return person;
            }));
        }
        area = &Make("WalkingArea");
        // These take child indices 0 to 2, so a node that a test adds to the area becomes waypoint
        // 3.
        for (int i = 0; i < 3; ++i) Make(("Waypoint" + std::to_string(i)).c_str(), area);
        spawner->Waypoint_Area = area->Self();
        detector = &Make("Detector").AddComponent<Varn_civilian>();
        detector->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
        detector->radius = 10.0f;
        // The mask has one bit per layer. With bit 9 set, the detector at x = 100 sees nodes on
        // that layer within 10 units and passes over other layers.
        detector->mask = 1 << kNodeLayer;
        engine.EndBuild();
    }
    void AddNode(Vec3 position, int layer = kNodeLayer, SceneObject* parent = nullptr) {
        engine.BeginBuild();
        SceneObject& node = Make("Node", parent);
        node.SetLayer(layer);
        node.GetTransform().SetPosition(position);
        node.AddComponent<SphereCollider>().isTrigger = true;
        engine.EndBuild();
    }
    // The pool is filled when the spawner starts, so a test has to step at least one frame before
    // it asks for a person.
    SceneObject& Person(int i) const { return *spawner->land_pool[static_cast<std::size_t>(i)].Get(); }
    int ActivePeople() const {
        int count = 0;
        for (const ObjectRef& person : spawner->land_pool) count += person->ActiveSelf() ? 1 : 0;
        return count;
    }

    Varn_PeopleIntial* spawner = nullptr;
    Varn_civilian* detector = nullptr;
    SceneObject* area = nullptr;
};

TEST_F(Passersby, PoolIsMadeOnceUnderTheHubAndTheCountStartsAtZero) {
    PhysicsSteps(1);
    EXPECT_EQ(Varn_PeopleIntial::enemyCurrent, 0);
    ASSERT_EQ(spawner->land_pool.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Person(i).Parent(), spawner->spawnerhub.Get());
        // The walking area's waypoints, in order, for every person's AI.
        const auto& waypoints = Person(i).GetComponent<MeleeAIController>()->waypoints;
        ASSERT_EQ(waypoints.size(), 3u);
        EXPECT_EQ(waypoints[2].Get(), area->Child(2));
    }
    EXPECT_EQ(Varn_PeopleIntial::instance.Get(), spawner);
}

TEST_F(Passersby, WithNoNodeInReachNobodyIsSpawnedWhateverTheTime) {
    // 100 units from the detector, ten times its radius.
    AddNode({200.0f, 0.0f, 0.0f});             // out of the detector's radius
    AddNode({102.0f, 0.0f, 0.0f}, 3);          // in reach, on another layer
    Seconds(30.0f);
    EXPECT_TRUE(spawner->paths.empty());
    EXPECT_EQ(ActivePeople(), 0);
}

TEST_F(Passersby, PeopleNearTheHeroAreNotMovedAndTheNodesAreKept) {
    AddNode({104.0f, 0.0f, 0.0f});
    // The pool stands at the spawner, at the hero's feet.
    Seconds(12.0f);
    EXPECT_EQ(ActivePeople(), 0);
    // The node is still listed after 12 s: it is a spawn that empties the list, and a person too
    // near the hero does not count as one.
    EXPECT_FALSE(spawner->paths.empty());
    EXPECT_EQ(spawner->paths.front().Get()->Name(), "Node");
}

TEST_F(Passersby, AFarPersonIsMovedOntoANodeHealedAndTheNodesEmptied) {
    // The node is waypoint 3 of the walking area: the person walks on to waypoint 4.
    AddNode({104.0f, 0.0f, 0.0f}, kNodeLayer, area);
    Make("Waypoint4", area);
    // Moving the hero far away is what makes the pooled people eligible, since they stand at the
    // spawner and those close to him are left alone.
    hero->GetTransform().SetPosition({-500.0f, 0.0f, 0.0f});
    PhysicsSteps(1);
    // Everybody is hurt down to 40, because which of them gets picked is not known in advance.
    // Whoever it is must come out at 100.
    for (int i = 0; i < 3; ++i) Person(i).GetComponent<HealthComponent>()->Damage(60);
    // First wave after 3 s; the first spawn needs more than 3 s since start.
    Seconds(2.5f);
    EXPECT_EQ(ActivePeople(), 0);
    Seconds(4.0f);
    // About 6.5 s have passed by now, enough for one spawn but not for a second. indexSpawn then
    // tells which member of the pool was used.
    ASSERT_EQ(ActivePeople(), 1);
    SceneObject& moved = Person(spawner->indexSpawn);
    EXPECT_TRUE(moved.ActiveSelf());
    EXPECT_NEAR((moved.GetTransform().Position() - Vec3{104.0f, 0.0f, 0.0f}).Length(), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(moved.GetComponent<HealthComponent>()->CurrentHealth(), 100.0f);
    EXPECT_EQ(moved.GetComponent<MeleeAIController>()->currentWaypoint, 4);
    // Emptied by the spawn, refilled by the next scans.
    EXPECT_LE(spawner->paths.size(), 2u);
}

TEST_F(Passersby, NoSpawnOnceTheCountReachesTheCap) {
    AddNode({104.0f, 0.0f, 0.0f});
    hero->GetTransform().SetPosition({-500.0f, 0.0f, 0.0f});
    PhysicsSteps(1);
    // Has to come after the first step, since starting the spawner sets the count to 0 and would
    // wipe the cap out. A node is in reach and the hero is far off, so the count alone holds the
    // spawn back.
    Varn_PeopleIntial::enemyCurrent = spawner->landenemyCount;
    Seconds(15.0f);
    EXPECT_EQ(ActivePeople(), 0);
}

// ---- hit volumes ----

TEST_F(StreetLife, HitVolumeDamagesTheAIOfTrafficSnatchedDriversAndEnemies) {
    engine.BeginBuild();
    RunHitt& volume = Make("HitVolume").AddComponent<RunHitt>();
    volume.damage = 30;
    SceneObject& driver = Make("Driver");
    MeleeAIController& driverAI = driver.AddComponent<MeleeAIController>();
    engine.EndBuild();
    enum Brain { Melee, Combat, PlainHealth };
    // Traffic is hurt through a melee AI only, enemies through a melee or a combat AI. Plain
    // health without an AI is left alone even on an enemy, and so are other tags. The collider
    // line is logged for Traffic whether or not damage follows.
    struct Case {
        const char* tag;
        Brain brain;
        bool damaged;
        bool logsCollider;
    } cases[] = {
        {"Traffic", Melee, true, true},       {"Traffic", Combat, false, true}, {"Enemy", Melee, true, false},
        {"Enemy", Combat, true, false},       {"Enemy", PlainHealth, false, false},
        {"Player", Melee, false, false},      {"Untagged", Melee, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.brain));
        Log::Clear();
        Collider& other = Toucher(c.tag);
        HealthComponent* health = nullptr;
        // The AI controllers are health components themselves, so one base pointer serves all
        // three kinds in the checks below.
        if (c.brain == Melee) health = &other.Object().AddComponent<MeleeAIController>();
        if (c.brain == Combat) health = &other.Object().AddComponent<CombatAIController>();
        if (c.brain == PlainHealth) health = &other.Object().AddComponent<HealthComponent>();
        int events = 0;
        // The listener counts calls, so a hit delivered twice would show up. It also checks that
        // the volume's own damage of 30 is passed on and that no hit reaction is asked for.
        health->onReceiveDamage.AddListener([&](const DamageRecord& record) {
            ++events;
            EXPECT_FALSE(record.hitReaction);
            EXPECT_EQ(record.damageValue, 30);
        });
        const float before = health->CurrentHealth();
        volume.OnTriggerEnter(other);
        EXPECT_FLOAT_EQ(health->CurrentHealth(), c.damaged ? before - 30.0f : before);
        EXPECT_EQ(events, c.damaged ? 1 : 0);
        EXPECT_TRUE(Log::Contains(std::string(c.tag) + " " + c.tag));  // root, tag and name first
        EXPECT_EQ(Log::Contains("Collider is " + std::string(c.tag)), c.logsCollider);
        engine.Destroy(other.Object());
    }
    // A snatched car's collider passes the hit on to the driver it belongs to.
    const float before = driverAI.CurrentHealth();
    // The collider has no health of its own and hangs below the driver, so the damage has to find
    // its way up to the parent's AI.
    Collider& door = Toucher("Traffic_Snatch", &driver);
    volume.OnTriggerEnter(door);
    EXPECT_FLOAT_EQ(driverAI.CurrentHealth(), before - 30.0f);
}

// ---- follow camera ----

class FollowCamera : public StreetLife {
protected:
    FollowCamera() {
        engine.BeginBuild();
        target = &Make("Target");
        SceneObject& cameraObject = Make("FollowCamera");
        camera = &cameraObject.AddComponent<Camera>();
        follow = &cameraObject.AddComponent<Varn_CamFollow>();
        follow->target = target->Self();
        engine.EndBuild();
    }
    Vec3 CameraAt() const { return follow->GetTransform().Position(); }

    SceneObject* target = nullptr;
    Camera* camera = nullptr;
    Varn_CamFollow* follow = nullptr;
};

TEST_F(FollowCamera, ShortestDeltaTurnsTheShortWay) {
    // Results lie above -180 and up to 180 inclusive: 0 to 180 stays +180, while 0 to 190 becomes
    // -170. Full turns drop out first, so 720 to 5 is a turn of 5.
    struct Case {
        float from, to, delta;
    } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 190, -170}, {720, 5, 5}, {-30, 30, 60}};
    for (const Case& c : cases) EXPECT_NEAR(Varn_CamFollow::ShortestDelta(c.from, c.to), c.delta, 1e-4f) << c.from;
}

TEST_F(FollowCamera, ChaseTurnsTheShortWayFrom350To10) {
    target->GetTransform().SetRotation(Quat::Euler(0.0f, 10.0f, 0.0f));
    follow->height = 0.0f;
    follow->heightDamping = 0.0f;
    // Half of the turn in one frame.
    follow->rotationDamping = 0.5f / Time::FixedDeltaTime();
    follow->GetTransform().SetRotation(Quat::Euler(0.0f, 350.0f, 0.0f));
    PhysicsSteps(1);
    // Heading 0: straight behind on -z; the long way would have put it at +z.
    EXPECT_NEAR(CameraAt().x, 0.0f, 1e-2f);
    // The default distance is 25. Going the long way, half of -340 would end at heading 180 and
    // put the camera at z = +25.
    EXPECT_NEAR(CameraAt().z, -25.0f, 1e-2f);
}

TEST_F(FollowCamera, WithoutDampingTheHeadingAndHeightStayButTheDistanceIsKept) {
    follow->rotationDamping = 0.0f;
    follow->heightDamping = 0.0f;
    // The camera starts just 3 behind the target, so the first frame must already pull it out to
    // 25 while its height stays at 5.
    follow->GetTransform().SetPosition({0.0f, 5.0f, -3.0f});
    target->GetTransform().SetRotation(Quat::Euler(0.0f, 90.0f, 0.0f));
    for (int frame = 0; frame < 30; ++frame) {
        target->GetTransform().SetPosition({0.0f, 0.0f, frame * 0.5f});
        PhysicsSteps(1);
        // The heading stays 0 although the target faces 90 degrees, so the camera trails along z:
        // in the last frame the target is at 14.5 and the camera at -10.5.
        EXPECT_NEAR((CameraAt() - Vec3{0.0f, 5.0f, frame * 0.5f - 25.0f}).Length(), 0.0f, 1e-2f);
    }
}

TEST_F(FollowCamera, ButtonCyclesTheModesAndTheOrbitPresetSits20Behind10Above) {
    // Set away from 60 so that the switch to CP1 visibly changes the field of view.
    camera->fieldOfView = 45.0f;
    Log::Clear();
    follow->OnCameraButtonChnageCameraPoint();
    EXPECT_EQ(follow->mMode, Varn_CamFollow::eCameraMode::CP1);
    EXPECT_FLOAT_EQ(follow->distance, 7.0f);
    EXPECT_FLOAT_EQ(follow->height, 3.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_EQ(Log::Count("+++ move camera"), 1u);

    // CP1: just above the target, looking 5 ahead.
    target->GetTransform().SetPosition({3.0f, 1.0f, 2.0f});
    PhysicsSteps(1);
    // The camera is 1.5 above the target's height of 1 and level with it along x and z, so neither
    // distance nor height from the preset shows in this position.
    EXPECT_NEAR((CameraAt() - Vec3{3.0f, 2.5f, 2.0f}).Length(), 0.0f, 1e-3f);
    EXPECT_GT(follow->GetTransform().Forward().z, 0.9f);

    follow->OnCameraButtonChnageCameraPoint();
    EXPECT_EQ(follow->mMode, Varn_CamFollow::eCameraMode::CP2);
    EXPECT_FLOAT_EQ(follow->distance, 4.0f);
    EXPECT_FLOAT_EQ(follow->height, 10.0f);
    // Speed times frame length is 1, so the camera arrives in a single step and the orbit position
    // can be compared exactly. It ends 20 behind although the distance field reads 4.
    follow->updateSpeed = 1.0f / Time::FixedDeltaTime();  // the whole way in one frame
    target->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    follow->GetTransform().SetRotation(Quat::Identity());
    PhysicsSteps(1);
    EXPECT_NEAR((CameraAt() - Vec3{0.0f, 10.0f, -20.0f}).Length(), 0.0f, 1e-2f);

    // The third press wraps round to the first mode, but with distance 7 and height 3 as in CP1,
    // not with the 25 that the camera keeps before the first press. The log line belongs to the
    // first press, so its count stays at 1.
    follow->OnCameraButtonChnageCameraPoint();
    EXPECT_EQ(follow->mMode, Varn_CamFollow::eCameraMode::MoveCamera);
    EXPECT_FLOAT_EQ(follow->distance, 7.0f);
    EXPECT_FLOAT_EQ(follow->height, 3.0f);
    EXPECT_EQ(Log::Count("+++ move camera"), 1u);
}

// ---- rider IK ----

class RiderIK : public StreetLife {
protected:
    // Works for any handler type with an animator and two hand targets. It also stores the
    // animator and the four points in the fixture, so a test can read them after the call. The
    // feet are left for the bike test to wire up.
    template <class T>
    T& Rider() {
        engine.BeginBuild();
        SceneObject& figure = Make("Rider");
        animator = &figure.AddComponent<Animator>();
        // The layer is built with an IK pass because these tests read the goals and weights that
        // the handler sets on the animator.
        animator->SetController(
            AnimatorControllerBuilder("Rider").Layer("Base Layer").IKPass().State("Sit", 1.0f, true).Build());
        T& ik = figure.AddComponent<T>();
        ik.animator = Ref<Animator>(animator);
        const char* names[] = {"RightGrip", "LeftGrip", "RightPeg", "LeftPeg"};
        for (int i = 0; i < 4; ++i) {
            SceneObject& point = Make(names[i]);
            // The points get different x values from 1 to 4, so a hand sent to the wrong target
            // fails the position check.
            point.GetTransform().SetPosition({static_cast<float>(i + 1), 1.0f, 0.5f});
            targets[i] = &point;
        }
        ik.rightHand = targets[0]->Self();
        ik.leftHand = targets[1]->Self();
        engine.EndBuild();
        return ik;
    }
    Animator* animator = nullptr;
    SceneObject* targets[4] = {};
};

TEST_F(RiderIK, HandsHoldTheGripsAndSwitchedOffOnlyTheRightHandLetsGo) {
    IKHandlers& ik = Rider<IKHandlers>();
    PhysicsSteps(2);
    for (auto [goal, target] : {std::pair{AvatarIKGoal::RightHand, 0}, {AvatarIKGoal::LeftHand, 1}}) {
        EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(goal), 1.0f);
        EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(goal), 1.0f);
        EXPECT_NEAR((animator->GetIKPosition(goal) - targets[target]->GetTransform().Position()).Length(), 0.0f,
                    1e-5f);
    }
    // The plain handler leaves the feet alone, so their weight stays at 0.
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 0.0f);
    ik.ikActive = false;
    PhysicsSteps(1);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
    // Switching off clears the right hand's two weights and nothing else: the left hand keeps its
    // grip at full weight.
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
}

TEST_F(RiderIK, BikeRidersAlsoPutTheirFeetOnThePegs) {
    IKHandlersBike& ik = Rider<IKHandlersBike>();
    ik.rightfoot = targets[2]->Self();
    ik.leftfoot = targets[3]->Self();
    // The peg is moved after the handler was wired but before any frame, so the goal must come
    // from where the target stands when the frame runs.
    targets[2]->GetTransform().SetPosition({0.3f, 0.2f, 0.1f});
    PhysicsSteps(2);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftFoot), 1.0f);
    EXPECT_NEAR((animator->GetIKPosition(AvatarIKGoal::RightFoot) - Vec3{0.3f, 0.2f, 0.1f}).Length(), 0.0f, 1e-5f);
    ik.ikActive = false;
    PhysicsSteps(1);
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
    // Just as on the plain handler, switching off frees the right hand, and the foot remains on
    // its peg.
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightFoot), 1.0f);
}

}  // namespace
}  // namespace varn::test
