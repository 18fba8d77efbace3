/*
 * Steps an engine frame by frame and checks an Animator as a component: its clock, parameters,
 * enabling, warnings, registration and name hashing. Fixture tests share the "Walker" controller,
 * where the first step enters Walk at time 0 and a later step moves to Phone once "cellbool" is
 * set. Setters store values at once, but the state machine reacts in the next Frames call, so the
 * order of the two matters. Callbacks and warnings go to shared logs, and several tests clear the
 * callback log before the stretch they measure. The last three tests build what they need without
 * the fixture.
 */
#include "AnimationTestSupport.h"
#include "platform/animation/AnimationService.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeRegistry.h"

namespace varn::test {
namespace {

class AnimatorServiceTest : public AnimatorFixture {
protected:
    // Later checks rely on these defaults: "mode" 3, "cellbool" false and "blend" 0.5. Walk has
    // the recorder and the "rate" speed parameter; Phone has neither, so entering it logs nothing
    // and "rate" does not affect it.
    void SetUp() override {
        AnimatorFixture::SetUp();
        Use(AnimatorControllerBuilder("Walker")
                .Bool("cellbool")
                .Int("mode", 3)
                .Float("blend", 0.5f)
                .Trigger("hit")
                .Float("rate", 1.0f)
                .State("Walk", 1.0f, true)
                .Behaviour(Recorder("Walk"))
                .SpeedParameter("rate")
                .State("Phone", 1.0f, false)
                .Transition("Walk", "Phone")
                .If("cellbool")
                .Build());
    }
    // Normalised time is not wrapped at 1: a looping state reads 1.5 after one and a half passes.
    float Time() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
};

TEST_F(AnimatorServiceTest, AnimatorSpeedAndStateSpeedParameterScaleTime) {
    Frames(1);
    animator->speed = 2.0f;
    // The step before this entered Walk at 0. Now 30 steps of 1/60 s at speed 2 play 1.0 s of a 1
    // s state.
    Frames(30);
    EXPECT_NEAR(Time(), 1.0f, 1e-4f);
    animator->SetFloat("rate", 0.5f);
    // The two speeds multiply: 0.5 s of steps times 2 times 0.5 adds 0.5, taking the time from 1.0
    // to 1.5.
    Frames(30);
    EXPECT_NEAR(Time(), 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).speedMultiplier, 0.5f);
}

TEST_F(AnimatorServiceTest, ZeroTimeScaleFreezesGameTimeAnimatorsCompletely) {
    Frames(10);
    float before = Time();
    engine.SetTimeScale(0.0f);
    // Set while frozen, the bool is kept but no transition is taken until the first step after the
    // scale returns to 1.
    animator->SetBool("cellbool", true);
    BehaviourLog().clear();
    Frames(10);
    EXPECT_FLOAT_EQ(Time(), before);
    EXPECT_TRUE(BehaviourLog().empty());
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    engine.SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Phone");
}

TEST_F(AnimatorServiceTest, UnscaledAnimatorsRunInRealTime) {
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(1);
    engine.SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(Time(), 0.5f, 1e-4f);
}

TEST_F(AnimatorServiceTest, ZeroSpeedStopsTimeButNotTheStateMachine) {
    Frames(5);
    float before = Time();
    // The transition to Phone has no exit time and no duration, so it can fire and finish although
    // no animation time passes.
    animator->speed = 0.0f;
    animator->SetBool("cellbool", true);
    Frames(2);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);  // Phone, entered at 0
    EXPECT_EQ(animator->CurrentStateName(), "Phone");
    EXPECT_GT(before, 0.0f);
}

TEST_F(AnimatorServiceTest, DisablingResetsParametersAndStateUnlessKept) {
    Frames(3);
    animator->SetBool("cellbool", true);
    animator->SetInteger("mode", 9);
    Frames(2);
    ASSERT_EQ(animator->CurrentStateName(), "Phone");
    animator->SetEnabled(false);
    EXPECT_FALSE(animator->GetBool("cellbool"));
    // The reset goes back to the controller's default of 3, not to zero.
    EXPECT_EQ(animator->GetInteger("mode"), 3);
    EXPECT_EQ(animator->CurrentStateName(), "");
    BehaviourLog().clear();
    animator->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(BehaviourLog(), Strings({"Walk:Enter", "Walk:Update"}));

    // The disable above reset "cellbool", so it is set again to reach Phone before the flag is
    // tried out.
    animator->keepStateOnDisable = true;
    animator->SetBool("cellbool", true);
    Frames(1);
    // No step runs between these calls, so finding Phone afterwards shows that the state was kept,
    // not reached anew.
    hero->SetActive(false);
    hero->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Phone");
    EXPECT_TRUE(animator->GetBool("cellbool"));
}

TEST_F(AnimatorServiceTest, RequestsToAnInactiveAnimatorAreRefusedWithAWarning) {
    hero->SetActive(false);
    animator->Play("Phone");
    animator->Play("Phone");
    // The refused request is not queued for later: the next step enters Walk as usual.
    hero->SetActive(true);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Walk");
    EXPECT_EQ(Log::Count("Animator on 'Hero': Play('Phone') ignored: the animator is not active and enabled"), 1u);
}

TEST_F(AnimatorServiceTest, ServiceHoldsOnlyActiveEnabledAnimators) {
    auto& service = engine.Service<AnimationService>();
    EXPECT_EQ(service.AnimatorCount(), 1u);
    SceneObject& other = engine.CreateObject("Other");
    // An animator counts even without a controller; being active and enabled is enough.
    other.AddComponent<Animator>();
    EXPECT_EQ(service.AnimatorCount(), 2u);
    other.SetActive(false);
    animator->SetEnabled(false);
    EXPECT_EQ(service.AnimatorCount(), 0u);
    // This animator left the count when its object was deactivated, so destroying it must not take
    // it out a second time.
    engine.Destroy(other);
    Frames(1);
    EXPECT_EQ(service.AnimatorCount(), 0u);
}

TEST_F(AnimatorServiceTest, ParameterValuesReadByNameAsTypedValues) {
    animator->SetTrigger("hit");
    EXPECT_EQ(animator->GetParameterValue("cellbool"), std::optional<Value>(Value(false)));
    EXPECT_EQ(animator->GetParameterValue("mode"), std::optional<Value>(Value(3)));
    EXPECT_EQ(animator->GetParameterValue("blend"), std::optional<Value>(Value(0.5f)));
    EXPECT_EQ(animator->GetParameterValue("hit"), std::optional<Value>(Value(true)));
    // An unknown name gives nullopt silently here, whereas SetBool with an unknown name logs a
    // warning.
    EXPECT_EQ(animator->GetParameterValue("nothing"), std::nullopt);
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(AnimatorServiceTest, DampedFloatsApproachTheirTarget) {
    animator->SetFloat("blend", 0.0f);
    float previous = 0.0f;
    for (int i = 0; i < 30; ++i) {
        // The damped overload advances by the time passed in, so no engine step is needed. Thirty
        // calls cover 0.5 s, five times the 0.1 s damping time, which must come close to 1 without
        // overshooting.
        animator->SetFloat("blend", 1.0f, 0.1f, kFrame);
        EXPECT_GE(animator->GetFloat("blend"), previous);
        previous = animator->GetFloat("blend");
    }
    EXPECT_GT(previous, 0.95f);
    EXPECT_LE(previous, 1.0f);
}

// The name becomes part of the test's name, so it must be unique and use letters and digits. A
// plain function pointer means the lambdas cannot capture anything.
struct MisuseCase {
    const char* name;
    void (*use)(Animator&);
    const char* message;
};

class MisuseTest : public AnimatorServiceTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(MisuseTest, IsLoggedOnceNamingTheObjectAndLeavesValuesAlone) {
    for (int i = 0; i < 3; ++i) GetParam().use(*animator);
    Frames(1);
    // The log may be empty when this fails, so the last line is read only after checking that
    // there is one.
    EXPECT_EQ(Log::Count(GetParam().message), 1u) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
    EXPECT_EQ(animator->GetInteger("mode"), 3);
    EXPECT_FALSE(animator->GetBool("cellbool"));
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, MisuseTest,
    ::testing::Values(
        MisuseCase{"UnknownName", [](Animator& a) { a.SetBool("IsSprinting", true); },
                   "Animator on 'Hero': parameter 'IsSprinting' does not exist in the controller 'Walker'"},
        MisuseCase{"UnknownHash", [](Animator& a) { a.SetInteger(12345, 1); },
                   "Animator on 'Hero': parameter with hash 12345 does not exist in the controller 'Walker'"},
        MisuseCase{"WrongType", [](Animator& a) { a.SetFloat("mode", 2.0f); },
                   "Animator on 'Hero': SetFloat: parameter 'mode' has type int, not float"},
        MisuseCase{"TriggerAsInt", [](Animator& a) { (void)a.GetInteger("hit"); },
                   "Animator on 'Hero': GetInteger: parameter 'hit' has type trigger, not int"},
        MisuseCase{"BadLayer", [](Animator& a) { (void)a.GetCurrentAnimatorStateInfo(4); },
                   "Animator on 'Hero': GetCurrentAnimatorStateInfo: no layer 4 (the controller 'Walker' has 1)"}),
    [](const ::testing::TestParamInfo<MisuseCase>& info) { return std::string(info.param.name); });

TEST(AnimatorWithoutControllerTest, AnswersEmptyAndSaysWhy) {
    Engine engine;
    // There is no fixture here, and the log is shared through static functions, so earlier lines
    // are cleared first.
    Log::Clear();
    Animator& animator = engine.CreateObject("Car").AddComponent<Animator>();
    animator.SetBool("dooropen", true);
    animator.SetBool("dooropen", true);
    animator.Play("Open");
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(animator.GetBool("dooropen"));
    EXPECT_EQ(animator.CurrentStateName(), "");
    EXPECT_EQ(animator.LayerCount(), 0);
    EXPECT_EQ(Log::Count("Animator on 'Car': SetBool needs a controller"), 1u);
}

TEST(AnimatorRegistryTest, ScenarioFieldsAndOperationsAreRegistered) {
    Engine engine;
    const TypeInfo* type = TypeRegistry::Find("Animator");
    ASSERT_NE(type, nullptr);
    // Creation through the registry returns a base pointer, and the cast proves that the
    // registered type really builds an Animator.
    auto* animator = dynamic_cast<Animator*>(engine.CreateObject("A").AddComponent(*type));
    ASSERT_NE(animator, nullptr);
    animator->SetController(AnimatorControllerBuilder("R")
                                .Trigger("go")
                                .State("Idle")
                                .State("Moving")
                                .Transition("Idle", "Moving")
                                .If("go")
                                .Build());
    ASSERT_NE(type->FindField("speed"), nullptr);
    EXPECT_TRUE(type->FindField("speed")->set(*animator, Value(0.5f)));
    EXPECT_EQ(animator->speed, 0.5f);
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(CallOperation(*animator, "SetTrigger", Value(std::string("go"))));
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Moving");
    // The transition consumed "go", so Idle does not move straight on to Moving again.
    EXPECT_TRUE(CallOperation(*animator, "Play", Value(std::string("Idle"))));
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST(AnimatorHashTest, HashesAreStableFnv1a) {
    // The static_assert also requires StringToHash to work at compile time. Hashes above the int
    // maximum, such as 0xe40c292c, become negative, so the expected values are cast the same way.
    static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("GrapplingRopeState"), AnimatorHash("GrapplingRopeState"));
    EXPECT_NE(Animator::StringToHash("IsGrounded"), Animator::StringToHash("IsCrouching"));
}

}  // namespace
}  // namespace varn::test
