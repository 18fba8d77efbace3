#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/engine/Log.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/SpringJoint.h"

namespace varn::test {
namespace {

// A door 1 wide, 2 high and 0.1 thick, hinged on its left edge about the vertical axis.
class DoorTest : public PhysicsTest {
protected:
    // The box is centred at x = 0.5 and the anchor is 0.5 to its left, so the hinge line passes
    // through x = 0. No connected body is set, so the hinge holds to a fixed place in the world.
    // Gravity is off, which leaves knocks and set velocities as what turns the door.
    DoorTest() {
        SceneObject& object = engine.CreateObject("door");
        object.GetTransform().SetPosition({0.5f, 1, 0});
        object.AddComponent<BoxCollider>().size = {1, 2, 0.1f};
        door = &object.AddComponent<Rigidbody>();
        door->useGravity = false;
        door->mass = 5.0f;
        hinge = &object.AddComponent<HingeJoint>();
        hinge->anchor = {-0.5f, 0, 0};
        hinge->axis = {0, 1, 0};
    }
    // A hard knock on the free edge (12 radians per second): positive pushes along -z, which
    // turns the door the positive way.
    void Knock(float impulse) { door->AddForceAtPosition({0, 0, -impulse}, {1, 1, 0}, ForceMode::Impulse); }
    // The widest and narrowest angle over some steps.
    std::pair<float, float> SwingRange(int steps) {
        // Starts from the present angle, so a call with zero steps returns that angle twice. The
        // pair is lowest first, then highest.
        float low = hinge->angle;
        float high = hinge->angle;
        for (int i = 0; i < steps; ++i) {
            Run(1);
            low = std::min(low, hinge->angle);
            high = std::max(high, hinge->angle);
        }
        return {low, high};
    }
    Rigidbody* door = nullptr;
    HingeJoint* hinge = nullptr;
};

TEST_F(DoorTest, TurnsAboutTheHingeAndReadsItsAngle) {
    Run(1);
    EXPECT_NEAR(hinge->angle, 0.0f, 1e-3f);
    // The spin is given about the centre, but the hinged edge must stay still, so the hinge takes
    // most of it away. For a uniform box the inertia is about 0.42 about the centre and 1.67 about
    // the edge, so 4 falls to about 1 radian per second, some 11.5 degrees in 10 steps.
    door->angularVelocity = {0, 4, 0};
    Run(10);
    const Vec3 edge = door->GetTransform().Rotation() * Vec3(1, 0, 0);
    // Measures the turn from the transform alone, in degrees, as an independent check on the angle
    // the hinge reports.
    const float turned = Vec3::SignedAngle(Vec3(1, 0, 0), edge, Vec3::Up());
    EXPECT_GT(turned, 10.0f);
    EXPECT_NEAR(hinge->angle, turned, 0.5f);
    // The hinged edge stays where it was.
    EXPECT_TRUE(Vec3::Approximately(door->GetTransform().TransformPoint({-0.5f, 0, 0}), {0, 1, 0}, 0.02f));
}

TEST_F(DoorTest, HeldShutAtZeroZeroThenSwingsWithinNewLimits) {
    hinge->useLimits = true;
    hinge->SetLimits({0, 0});
    Run(2);
    // An impulse of 20 at an arm of 1, over an inertia of about 5/3 about the hinge, gives 12
    // radians per second. With both limits at 0 the door may give way by less than 1.5 degrees.
    Knock(20.0f);
    const auto shut = SwingRange(100);
    EXPECT_GT(shut.first, -1.5f);
    EXPECT_LT(shut.second, 1.5f);

    // The limits change on a hinge that is already in use. One step runs before the knock, so the
    // knock meets the new range.
    hinge->SetLimits({0, 50});
    Run(1);
    Knock(20.0f);
    const auto open = SwingRange(150);
    EXPECT_GT(open.second, 40.0f);  // it swung open ...
    EXPECT_LT(open.second, 51.5f);  // ... up to the stop
    EXPECT_GT(open.first, -1.5f);
    Knock(-20.0f);  // a knock the other way does not pass zero
    const auto back = SwingRange(150);
    EXPECT_GT(back.first, -1.5f);
    // The lowest angle must also come under 5, which shows that the door really swung back to the
    // shut side.
    EXPECT_LT(back.first, 5.0f);
    EXPECT_EQ(hinge->Limits().max, 50.0f);
}

TEST_F(DoorTest, DoorStopsFollowingWhenTheHingeIsDisabled) {
    Run(1);
    hinge->SetEnabled(false);
    // Free of the hinge, the centre moves 1 unit per second for 0.5 seconds, from x = 0.5 to 1.0.
    // A working hinge would hold it 0.5 from the edge.
    door->velocity = {1, 0, 0};
    Run(25);
    EXPECT_NEAR(door->Position().x, 1.0f, 1e-3f);
    EXPECT_FALSE(hinge->IsActing());
}

TEST_F(PhysicsTest, HingeBetweenTwoBodiesKeepsThemTogether) {
    Rigidbody& frame = DynamicBox("frame", {0, 1, 0}, {0.2f, 2, 0.2f});
    frame.isKinematic = true;
    Rigidbody& flap = DynamicBox("flap", {0.6f, 1, 0}, {1, 1, 0.1f});
    // Strong damping lets the swing die out within the 6 seconds, so the flap can be checked at
    // rest.
    flap.angularDrag = 5.0f;
    HingeJoint& hinge = flap.Object().AddComponent<HingeJoint>();
    hinge.connectedBody = &frame;
    hinge.anchor = {-0.5f, 0, 0};
    hinge.axis = {0, 0, 1};
    Run(300);
    // Gravity swings the flap down to hang below its hinge, which stays where it was.
    EXPECT_TRUE(Vec3::Approximately(flap.GetTransform().TransformPoint({-0.5f, 0, 0}), {0.1f, 1, 0}, 0.03f));
    EXPECT_TRUE(Vec3::Approximately(flap.Position(), {0.1f, 0.5f, 0}, 0.05f));
    // The connected anchor was not set by hand. It is worked out from the starting pose: the
    // flap's edge is at x = 0.1, which is 0.1 from the frame's centre.
    EXPECT_TRUE(Vec3::Approximately(hinge.connectedAnchor, {0.1f, 0, 0}, 1e-4f));
}

// A balloon (mass 0.1, no gravity) on a spring of maximum length 1 to an anchor point.
class BalloonTest : public PhysicsTest {
protected:
    // The balloon starts 0.8 from the anchor, 0.2 short of the spring's maximum, so the spring
    // begins slack. Its radius of 0.2 also keeps it clear of the anchor box, whose top is at 0.5.
    BalloonTest() {
        anchor = &DynamicBox("anchor", {0, 0, 0});
        anchor->isKinematic = true;
        balloon = &DynamicSphere("balloon", {0, 0.8f, 0}, 0.2f);
        balloon->mass = 0.1f;
        balloon->useGravity = false;
        balloon->drag = 0.0f;
        spring = &balloon->Object().AddComponent<SpringJoint>();
        spring->connectedBody = anchor;
        // Must be off for the zero below to count; otherwise the anchor point would be derived
        // from the starting pose.
        spring->autoConfigureConnectedAnchor = false;
        spring->connectedAnchor = Vec3::Zero();
        spring->spring = 10.0f;
        spring->damper = 1.0f;
        spring->maxDistance = 1.0f;
    }
    float Distance() const { return Vec3::Distance(balloon->Position(), anchor->Position()); }
    Rigidbody* anchor = nullptr;
    Rigidbody* balloon = nullptr;
    SpringJoint* spring = nullptr;
};

TEST_F(BalloonTest, SlackInsideTheRangePullsNothing) {
    balloon->velocity = {0.2f, 0, 0};
    Run(10);
    // The balloon drifts 0.04 sideways and stays about 0.8 away. With no drag and a slack spring,
    // nothing may change its speed.
    EXPECT_NEAR(balloon->velocity.x, 0.2f, 1e-4f);
    EXPECT_LT(Distance(), 1.0f);
}

TEST_F(BalloonTest, KeepsALightBodyWithinItsMaximumDistance) {
    balloon->AddForce({0, 10, 0}, ForceMode::VelocityChange);  // a hard yank upward
    float farthest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Run(1);
        farthest = std::max(farthest, Distance());
    }
    // Without damping, a mass of 0.1 on a spring of 10 would overshoot by 10 / sqrt(10 / 0.1) = 1,
    // to a distance of 2. The damper lowers that, so 2.5 leaves room.
    EXPECT_LT(farthest, 2.5f);
    EXPECT_LT(Distance(), 1.05f);
    EXPECT_NEAR(spring->currentDistance, Distance(), 1e-3f);
}

TEST_F(BalloonTest, FollowsAMovingAnchor) {
    for (int i = 0; i < 200; ++i) {
        anchor->MovePosition(anchor->Position() + Vec3(0.03f, 0, 0));  // 1.5 units per second
        Run(1);
    }
    EXPECT_NEAR(anchor->Position().x, 6.0f, 1e-3f);
    EXPECT_LT(Distance(), 1.3f);
    EXPECT_GT(balloon->Position().x, 4.5f);
}

TEST_F(BalloonTest, StiffSpringOnAVeryLightBodyStaysStable) {
    balloon->mass = 0.001f;
    // The natural frequency is sqrt(5000 / 0.001), about 2236 radians per second, or some 45
    // radians per step. A plain explicit spring force would blow up at that rate, and there is no
    // damper to help.
    spring->spring = 5000.0f;
    spring->damper = 0.0f;
    balloon->velocity = {0, 20, 0};
    Run(200);
    EXPECT_LT(Distance(), 1.2f);
    EXPECT_TRUE(std::isfinite(balloon->Position().y));
}

// A car's door: a body of its own, a child of the car, hinged to it at its front edge and
// held shut. The car driven (a dynamic body pushed along) or put somewhere else by game code
// (its transform moved, as a car is placed at a mission's start) takes the door along shut;
// let loose, the door swings out on the hinge as the car turns, and no further than its stop.
TEST_F(PhysicsTest, AHingedChildDoorRidesWithItsCarAndSwingsOnlyWhenLoose) {
    Floor();
    Rigidbody& car = DynamicBox("car", {0, 0.7f, 0}, {2, 1.2f, 4.4f});
    car.mass = 1200.0f;
    SceneObject& doorObject = engine.CreateObject("door", &car.Object());
    doorObject.GetTransform().SetLocalPosition({-1.1f, 0.1f, 0.3f});
    doorObject.AddComponent<BoxCollider>().size = {0.1f, 0.6f, 1.2f};
    Rigidbody& door = doorObject.AddComponent<Rigidbody>();
    door.mass = 25.0f;
    HingeJoint& hinge = doorObject.AddComponent<HingeJoint>();
    hinge.connectedBody = Ref<Rigidbody>(&car);
    hinge.anchor = {0, 0, 0.6f};
    hinge.axis = {0, 1, 0};
    hinge.useLimits = true;
    hinge.SetLimits({0, 0});
    Run(20);
    const auto doorInCar = [&] { return car.GetTransform().InverseTransformPoint(door.GetTransform().Position()); };
    const Vec3 shut = doorInCar();

    car.velocity = {0, 0, 12};
    Run(30);
    EXPECT_NEAR(hinge.angle, 0.0f, 1.0f);
    EXPECT_TRUE(Vec3::Approximately(doorInCar(), shut, 0.05f));

    car.GetTransform().SetPosition({40, 0.7f, -30});
    car.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    Run(5);
    EXPECT_TRUE(Vec3::Approximately(doorInCar(), shut, 0.05f));
    EXPECT_NEAR(hinge.angle, 0.0f, 1.0f);

    hinge.SetLimits({0, 50});
    door.angularVelocity = {0, 4, 0};
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Run(1);
        widest = std::max(widest, hinge.angle);
        EXPECT_LT(hinge.angle, 51.0f);
        EXPECT_GT(hinge.angle, -1.0f);
    }
    EXPECT_GT(widest, 20.0f);
    hinge.SetLimits({0, 0});
    Run(10);
    EXPECT_NEAR(hinge.angle, 0.0f, 1.0f);
}

TEST_F(PhysicsTest, ZeroHingeAxisIsReported) {
    Log::Clear();
    Rigidbody& body = DynamicBox("lid", {0, 0, 0});
    body.Object().AddComponent<HingeJoint>().axis = Vec3::Zero();
    // The axis becomes zero after the component has been added, so the check is made when the
    // physics steps.
    Run(1);
    EXPECT_TRUE(Log::Contains("HingeJoint on 'lid': the axis is zero"));
}

}  // namespace
}  // namespace varn::test
