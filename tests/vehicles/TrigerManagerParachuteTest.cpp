/*
 * Checks when a falling hero's parachute opens and what that does to the on-screen controls. The
 * fixture makes one hero body a working character above a floor and fills the control lists; a
 * test then lifts the body, lets game time run and compares the parachute state and the shown
 * controls. The trigger component does the watching, and it follows the body named by the saved
 * form number.
 */
#include <gtest/gtest.h>

#include "CarEnExitWorld.h"
#include "frontend/Varn_HandleManager.h"
#include "keys/PrefKeys.h"
#include "packages/character/CharacterAnimatorParameters.h"
#include "packages/character/ParachuteController.h"
#include "packages/character/ThirdPersonController.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace varn::test {
namespace {

// Hero form 1 is a real character above a floor; the control hub has three entries per
// generic control list, all shown.
class ParachuteRule : public CarEnExitWorld {
protected:
    static constexpr int kForm = 1;

    ParachuteRule() {
        // The saved form picks the body that the trigger component watches, so it has to name the
        // one built below.
        keys::Write(keys::MyPlayer, kForm);
        SceneObject& floor = engine.CreateObject("floor");
        // The box is 1 thick and centred at -0.5, which puts its top at y = 0. The capsule below
        // reaches from 0 to 2 above the body's origin, so the height given to DropFrom is the gap
        // under the feet.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {200, 1, 200};

        hub = &engine.CreateObject("Hub").AddComponent<Varn_HandleManager>();
        for (std::vector<ObjectRef>* list : Lists()) {
            for (int i = 0; i < 3; ++i) list->push_back(engine.CreateObject("control").Self());
        }
        // Shown from the start, so that finding it hidden during the glide means something.
        world->MobileBtn->SetActive(true);

        Hero(0).SetActive(false);
        SceneObject& body = Hero(kForm);
        body.SetActive(true);
        CapsuleCollider& capsule = body.AddComponent<CapsuleCollider>();
        capsule.center = {0, 1, 0};
        capsule.radius = 0.5f;
        capsule.height = 2.0f;
        body.AddComponent<Rigidbody>().mass = 70.0f;
        body.AddComponent<Animator>().SetController(CharacterAnimatorParameters::BuildDefaultController());
        body.AddComponent<ThirdPersonController>();
        parachute = &body.AddComponent<ParachuteController>();
        triggers = &Triggers(kForm);
    }
    // Gives pointers to the hub's own lists, so the constructor can fill them in place. Controls
    // reports them in this same order.
    std::vector<std::vector<ObjectRef>*> Lists() {
        return {&hub->GenericControl, &hub->GenericControlYeti, &hub->GenericControlBull, &hub->GenericControlTiger,
                &hub->GenericControlReal};
    }
    // Which entries of the generic lists are shown: "111" per list when all are.
    std::string Controls() {
        std::string out;
        for (std::vector<ObjectRef>* list : Lists()) {
            for (const ObjectRef& entry : *list) out += entry->ActiveSelf() ? '1' : '0';
            // A blank follows the last list too, hence the trailing space in the expected strings.
            out += ' ';
        }
        return out;
    }
    void DropFrom(float height) { Hero(kForm).GetTransform().SetPosition({0, height, 0}); }

    Varn_HandleManager* hub = nullptr;
    ParachuteController* parachute = nullptr;
    Varn_TrigerManager* triggers = nullptr;
};

TEST_F(ParachuteRule, AFallFromHighUpOpensTheParachute1Point5SecondsInAndKeepsOnlyTheFirstControls) {
    DropFrom(60.0f);
    const float dropped = Now();
    // The two moments, 1.45 s and 1.6 s after the drop, bracket the opening at 1.5 s with room for
    // whole frames on either side.
    RunUntil(dropped + 1.45f);
    EXPECT_FALSE(parachute->IsUsingParachute());
    EXPECT_EQ(Controls(), "111 111 111 111 111 ");
    RunUntil(dropped + 1.6f);
    ASSERT_TRUE(parachute->IsUsingParachute());
    RunUntil(dropped + 1.7f);
    EXPECT_EQ(Controls(), "100 100 100 100 100 ");
    EXPECT_FALSE(world->NewButtons->ActiveSelf());
    EXPECT_FALSE(world->MobileBtn->ActiveSelf());

    // Asked while still gliding, the request lapses: nothing comes back.
    triggers->boolon();
    RunUntil(Now() + 0.05f);
    // The flag being down shows that the request was dropped and is not waiting for the landing.
    EXPECT_FALSE(triggers->parachuteon);
    EXPECT_EQ(Controls(), "100 100 100 100 100 ");

    // At most 3000 frames, or 50 s, so a glide that never ends fails the assertion below and does
    // not hang the run.
    for (int i = 0; i < 3000 && parachute->IsUsingParachute(); ++i) engine.Step(kFrame);
    ASSERT_FALSE(parachute->IsUsingParachute()) << "the glide ends on the ground";
    // One further frame gives the trigger component time to notice that the glide is over.
    engine.Step(kFrame);
    // On foot again: the foot controls are back without being asked for.
    EXPECT_EQ(Controls(), "111 111 111 111 111 ");
    EXPECT_TRUE(world->NewButtons->ActiveSelf());
    EXPECT_TRUE(world->MobileBtn->ActiveSelf());
    // Asking as well changes nothing more.
    triggers->boolon();
    engine.Step(kFrame);
    EXPECT_EQ(Controls(), "111 111 111 111 111 ");
    EXPECT_FALSE(triggers->parachuteon);
}

TEST_F(ParachuteRule, AShortDropNeverOpensIt) {
    DropFrom(4.0f);
    // Twice the 1.5 s delay. At 9.81 m/s² a 4 m fall takes about 0.9 s, so the body lands before
    // the delay is up.
    RunUntil(Now() + 3.0f);
    EXPECT_FALSE(parachute->IsUsingParachute());
    EXPECT_EQ(Controls(), "111 111 111 111 111 ");
}

TEST_F(ParachuteRule, AnInactiveBodyIsNotWatched) {
    DropFrom(60.0f);
    keys::Write(keys::MyPlayer, 3);  // the trigger component watches form 3's body, which is off
    // The same height opened the parachute within 1.6 s in the first test, so the form watched is
    // what makes the difference here.
    RunUntil(Now() + 2.0f);
    EXPECT_FALSE(parachute->IsUsingParachute());
}

}  // namespace
}  // namespace varn::test
