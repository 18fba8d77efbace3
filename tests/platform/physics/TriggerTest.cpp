#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"

namespace varn::test {
namespace {

// A trigger volume at x = 5 and a body that glides through it along +x without gravity.
class TriggerPassTest : public PhysicsTest {
protected:
    TriggerPassTest() {
        SceneObject& volume = StaticBox("volume", {5, 0, 0}, {2, 2, 2});
        volume.GetComponent<BoxCollider>()->isTrigger = true;
        Record(volume, "volume");
        body = &DynamicSphere("ball", {0, 0, 0}, 0.25f);
        body->useGravity = false;
        body->velocity = {5, 0, 0};
        Record(body->Object(), "ball");
    }
    Rigidbody* body = nullptr;
};

TEST_F(TriggerPassTest, OneEnterAStayEveryStepInsideAndOneExit) {
    // The ball's centre crosses 3.75..6.25 at 5 units per second: 0.5 s, about 25 steps.
    Run(100);
    EXPECT_EQ(ContactRecorder::Count("volume:TriggerEnter:ball"), 1);
    EXPECT_EQ(ContactRecorder::Count("ball:TriggerEnter:volume"), 1);
    EXPECT_EQ(ContactRecorder::Count("volume:TriggerExit:ball"), 1);
    EXPECT_EQ(ContactRecorder::Count("ball:TriggerExit:volume"), 1);
    const int stays = ContactRecorder::Count("volume:TriggerStay:ball");
    EXPECT_GE(stays, 23);
    EXPECT_LE(stays, 26);
    // Enter, stays, exit, in that order; and the ball passes untouched.
    const std::vector<std::string> volume = ContactRecorder::Matching("volume:");
    EXPECT_EQ(volume.front(), "volume:TriggerEnter:ball");
    EXPECT_EQ(volume.back(), "volume:TriggerExit:ball");
    EXPECT_NEAR(body->velocity.x, 5.0f, 1e-4f);
    EXPECT_TRUE(ContactRecorder::Matching("Collision").empty());
}

struct LeaveCase {
    const char* name;
    int how;  // 0 deactivate the ball, 1 destroy it, 2 disable its collider, 3 deactivate the volume
};

class TriggerLeaveTest : public TriggerPassTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(TriggerLeaveTest, LeavingTheWorldInsideEndsTheContact) {
    Run(45);  // the ball is inside
    ASSERT_EQ(ContactRecorder::Count("volume:TriggerEnter:ball"), 1);
    ASSERT_EQ(ContactRecorder::Count("volume:TriggerExit:ball"), 0);
    switch (GetParam().how) {
        case 0:
            body->Object().SetActive(false);
            break;
        case 1:
            engine.Destroy(body->Object());
            break;
        case 2:
            body->Object().GetComponent<SphereCollider>()->SetEnabled(false);
            break;
        default:
            engine.Find("volume")->SetActive(false);
            break;
    }
    Run(1);
    EXPECT_EQ(ContactRecorder::Count("volume:TriggerExit:ball"), 1);
    EXPECT_EQ(ContactRecorder::Count("ball:TriggerExit:volume"), 1);
    Run(50);
    EXPECT_EQ(ContactRecorder::Count("volume:TriggerExit:ball"), 1);
    EXPECT_EQ(ContactRecorder::Count("volume:TriggerEnter:ball"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
                         ::testing::Values(LeaveCase{"deactivateBody", 0}, LeaveCase{"destroyBody", 1},
                                           LeaveCase{"disableCollider", 2}, LeaveCase{"deactivateTrigger", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerPassTest, ReactivatedInsideEntersAgain) {
    Run(45);
    body->Object().SetActive(false);
    body->Object().SetActive(true);
    Run(2);
    EXPECT_EQ(ContactRecorder::Count("volume:TriggerEnter:ball"), 2);
    EXPECT_EQ(ContactRecorder::Count("volume:TriggerExit:ball"), 1);
}

TEST_F(TriggerPassTest, ExitCallbackMayBringTheLeaverBack) {
    Run(45);
    ContactRecorder& volume = *engine.Find("volume")->GetComponent<ContactRecorder>();
    volume.onTriggerExit = [](ContactRecorder&, Collider& other) { other.Object().SetActive(true); };
    body->Object().SetActive(false);
    EXPECT_EQ(ContactRecorder::Count("volume:TriggerExit:ball"), 1);
    EXPECT_TRUE(body->Object().ActiveSelf());
    EXPECT_TRUE(body->Object().GetComponent<SphereCollider>()->IsInWorld());
    Run(1);
    EXPECT_EQ(ContactRecorder::Count("volume:TriggerEnter:ball"), 2);
}

TEST_F(TriggerPassTest, DeactivatingTheOtherObjectInsideACallbackIsSafe) {
    // The volume's first listener switches the ball off; the ball hears its enter no more, only
    // the exit, and no stay or later callback reaches it.
    ContactRecorder& first = *engine.Find("volume")->GetComponent<ContactRecorder>();
    first.onTriggerEnter = [&](ContactRecorder&, Collider& other) { other.Object().SetActive(false); };
    Record(*engine.Find("volume"), "second");
    Run(60);
    EXPECT_EQ(ContactRecorder::Count("volume:TriggerEnter:ball"), 1);
    EXPECT_EQ(ContactRecorder::Count("second:TriggerEnter:ball"), 0);
    EXPECT_EQ(ContactRecorder::Count("ball:TriggerEnter:volume"), 0);
    EXPECT_EQ(ContactRecorder::Count("volume:TriggerExit:ball"), 1);
    EXPECT_EQ(ContactRecorder::Count("second:TriggerExit:ball"), 1);
    EXPECT_TRUE(ContactRecorder::Matching("Stay").empty());
}

TEST_F(PhysicsTest, EveryComponentOfBothObjectsHearsTheContact) {
    SceneObject& volume = StaticBox("volume", {0, 0, 0}, {2, 2, 2});
    volume.GetComponent<BoxCollider>()->isTrigger = true;
    Record(volume, "v1");
    Record(volume, "v2").SetEnabled(false);  // disabled components hear contacts too
    Rigidbody& body = DynamicSphere("ball", {0, 0, 0});
    body.useGravity = false;
    Record(body.Object(), "b1");
    Run(1);
    EXPECT_EQ(ContactRecorder::Log(),
              (std::vector<std::string>{"v1:TriggerEnter:ball", "v2:TriggerEnter:ball", "b1:TriggerEnter:volume"}));
}

struct PairCase {
    const char* name;
    int movingBody;  // 0 none (static collider), 1 kinematic, 2 dynamic
    bool movingIsTrigger;
    bool fixedIsTrigger;
    const char* expected;  // first event heard by the fixed collider, or "" for none
};

class PairRuleTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// A collider moved by its transform into a fixed (static) collider: who hears what.
TEST_P(PairRuleTest, TriggersNeedABodyAndCollisionsADynamicOne) {
    const PairCase& c = GetParam();
    SceneObject& fixed = StaticBox("fixed", {0, 0, 0}, {2, 2, 2});
    fixed.GetComponent<BoxCollider>()->isTrigger = c.fixedIsTrigger;
    Record(fixed, "fixed");
    SceneObject& moving = StaticBox("moving", {0, 0.5f, 0}, {1, 1, 1});
    moving.GetComponent<BoxCollider>()->isTrigger = c.movingIsTrigger;
    if (c.movingBody > 0) {
        Rigidbody& body = moving.AddComponent<Rigidbody>();
        body.isKinematic = c.movingBody == 1;
        body.useGravity = false;
    }
    Run(3);
    const std::vector<std::string> heard = ContactRecorder::Matching("fixed:");
    if (std::string(c.expected).empty()) {
        EXPECT_TRUE(heard.empty()) << heard.front();
    } else {
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.front(), std::string("fixed:") + c.expected + ":moving");
    }
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairRuleTest,
                         ::testing::Values(PairCase{"staticTriggerStatic", 0, false, true, ""},
                                           PairCase{"staticStaticTrigger", 0, true, false, ""},
                                           PairCase{"kinematicInTrigger", 1, false, true, "TriggerEnter"},
                                           PairCase{"kinematicTriggerOnStatic", 1, true, false, "TriggerEnter"},
                                           PairCase{"kinematicOnStatic", 1, false, false, ""},
                                           PairCase{"dynamicInTrigger", 2, false, true, "TriggerEnter"},
                                           PairCase{"dynamicOnStatic", 2, false, false, "CollisionEnter"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerCarriedByABodyFollowsIt) {
    // A hero-like body with a solid box and a trigger sphere around it walks into a marker.
    SceneObject& marker = StaticBox("marker", {6, 0, 0}, {1, 1, 1});
    Record(marker, "marker");
    Rigidbody& hero = DynamicBox("hero", {0, 0, 0});
    hero.useGravity = false;
    SphereCollider& sense = hero.Object().AddComponent<SphereCollider>();
    sense.isTrigger = true;
    sense.radius = 2.0f;
    hero.velocity = {2, 0, 0};
    Run(80);  // x = 3.2: the sphere reaches 5.2, short of the marker's face at 5.5
    EXPECT_TRUE(ContactRecorder::Matching("marker:TriggerEnter").empty());
    Run(20);  // x = 4.0: the sphere reaches 6.0 and overlaps the marker; the box reaches 4.5
    EXPECT_EQ(ContactRecorder::Count("marker:TriggerEnter:hero"), 1);
    EXPECT_TRUE(ContactRecorder::Matching("marker:Collision").empty());
}

// Static colliders never meet each other, so the broadphase keeps them apart from bodies (and
// those of one box together): every one of a crowd at one place still meets what comes by,
// one moved onto a body that is asleep meets it, and one removed or moved away meets nothing.
TEST_F(PhysicsTest, AStaticCrowdAtOnePlaceMeetsBodiesAsEachAloneWould) {
    Floor();
    Rigidbody& crate = DynamicBox("crate", {10, 0.5f, 0});
    Record(crate.Object(), "crate");
    std::vector<SceneObject*> volumes;
    for (int i = 0; i < 6; ++i) {
        SceneObject& volume = StaticBox(("v" + std::to_string(i)).c_str(), {5, 1, 0}, {2, 2, 2});
        volume.GetComponent<BoxCollider>()->isTrigger = true;
        Record(volume, ("v" + std::to_string(i)).c_str());
        volumes.push_back(&volume);
    }
    Run(150);
    ASSERT_TRUE(crate.IsSleeping());
    engine.Destroy(*volumes[4]);
    volumes[5]->GetTransform().SetPosition({10, 1, 0});  // onto the sleeping crate
    Run(2);
    EXPECT_EQ(ContactRecorder::Count("v5:TriggerEnter:crate"), 1) << "moved onto a sleeping body";

    Rigidbody& ball = DynamicSphere("ball", {0, 1, 0}, 0.25f);
    ball.useGravity = false;
    ball.velocity = {5, 0, 0};
    Record(ball.Object(), "ball");
    Run(50);  // through the crowd at x = 5, and stopped short of the crate
    ball.Object().SetActive(false);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "v" + std::to_string(i);
        EXPECT_EQ(ContactRecorder::Count(name + ":TriggerEnter:ball"), 1) << name;
        EXPECT_EQ(ContactRecorder::Count(name + ":TriggerExit:ball"), 1) << name;
    }
    EXPECT_EQ(ContactRecorder::Count("ball:TriggerEnter:v0"), 1);
    EXPECT_TRUE(ContactRecorder::Matching("v4:").empty()) << "destroyed before the ball came";
    EXPECT_TRUE(ContactRecorder::Matching("v5:TriggerEnter:ball").empty()) << "moved away before the ball came";
    EXPECT_TRUE(ContactRecorder::Matching("ball:Collision").empty()) << "triggers never push";
}

// Two trigger boxes riding kinematic bodies that overlap (queued cars' volumes): while no
// component on either object overrides a contact hook, nothing is found for them at all; a
// listener that joins hears the overlap from the next step, starting with an enter, and the
// pair is forgotten again once the last listener is gone.
class UnheardTriggerTest : public PhysicsTest {
protected:
    UnheardTriggerTest() {
        first = &Car("first", {0, 0, 0});
        second = &Car("second", {1, 0, 0});
    }
    SceneObject& Car(const char* name, Vec3 at) {
        SceneObject& car = engine.CreateObject(name);
        car.GetTransform().SetPosition(at);
        BoxCollider& volume = car.AddComponent<BoxCollider>();
        volume.isTrigger = true;
        volume.size = {2, 2, 2};
        Rigidbody& body = car.AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        return car;
    }
    std::size_t Contacts() { return engine.Service<PhysicsWorld>().ContactCount(); }
    SceneObject* first = nullptr;
    SceneObject* second = nullptr;
};

TEST_F(UnheardTriggerTest, OverlapsNobodyHearsAreNotExaminedUntilSomebodyListens) {
    for (const Component* physics : {static_cast<const Component*>(first->GetComponent<BoxCollider>()),
                                     static_cast<const Component*>(first->GetComponent<Rigidbody>())}) {
        EXPECT_FALSE(physics->ListensToContacts()) << physics->Type().name;
    }
    EXPECT_EQ(first->ContactListenerCount(), 0);
    Run(3);
    EXPECT_EQ(Contacts(), 0u);

    ContactRecorder& late = Record(*second, "second");
    EXPECT_EQ(second->ContactListenerCount(), 1);
    Run(3);
    EXPECT_EQ(Contacts(), 1u);
    EXPECT_EQ(ContactRecorder::Count("second:TriggerEnter:first"), 1);
    EXPECT_EQ(ContactRecorder::Count("second:TriggerStay:first"), 2);

    engine.Destroy(late);
    Run(1);
    EXPECT_EQ(second->ContactListenerCount(), 0);
    Run(2);
    EXPECT_EQ(Contacts(), 0u);
    EXPECT_EQ(ContactRecorder::Matching("TriggerExit").size(), 0u) << "the listener left before the pair";

    // Heard from the other side this time; the first step it listens is an enter again.
    Record(*first, "first");
    Run(2);
    EXPECT_EQ(Contacts(), 1u);
    EXPECT_EQ(ContactRecorder::Count("first:TriggerEnter:second"), 1);
    EXPECT_EQ(ContactRecorder::Count("first:TriggerStay:second"), 1);
    second->GetTransform().SetPosition({10, 0, 0});
    Run(2);
    EXPECT_EQ(ContactRecorder::Count("first:TriggerExit:second"), 1);
}

}  // namespace
}  // namespace varn::test
