/*
 * Tests references, the notation scenario scripts use to name objects, components and fields. The
 * first half covers parsing, which needs registered types but no scene; the second resolves
 * references in a running scene. A parsed reference has a base, a list of steps and, for TYPE@OBJ,
 * a further reference in `on`, so nested ones form a chain. The expected type of the result is
 * already known after parsing, while missing objects and null handles show up in resolving.
 */
#include <gtest/gtest.h>

#include "app/Reference.h"
#include "app/ReferenceResolver.h"
#include "app/ScenarioContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "scenes/GameScenes.h"

namespace varn::test {
namespace {

// Writes the steps back as reference text, so a test can compare a whole list with one string:
// field boxes, index 4 and child 0 give .boxes[4]:0. The base is not part of it.
std::string Steps(const Reference& reference) {
    std::string text;
    for (const RefStep& step : reference.steps) {
        switch (step.kind) {
            case RefStep::Kind::Field:
                text += "." + step.name;
                break;
            case RefStep::Kind::Index:
                text += "[" + std::to_string(step.index) + "]";
                break;
            case RefStep::Kind::Child:
                text += ":" + std::to_string(step.index);
                break;
        }
    }
    return text;
}

TEST(ReferenceParse, ReadsRightToLeftWithTheFieldOfSetAndExpectTakenLast) {
    // The field of `set`/`expect` applies to the whole TYPE@OBJ before it...
    Reference withField;
    std::string error;
    ASSERT_TRUE(Reference::ParseWithField("AudioSource@VarnManager.TrainModel.pitch", withField, error)) << error;
    EXPECT_EQ(withField.base, Reference::Base::TypeOn);
    EXPECT_EQ(withField.type, TypeRegistry::Find("AudioSource"));
    EXPECT_EQ(Steps(withField), ".pitch");
    // The kind comes from the registered type of the field, as no scene is loaded here.
    EXPECT_EQ(withField.result.kind, RefType::Kind::Float);
    ASSERT_NE(withField.on, nullptr);
    EXPECT_EQ(withField.on->name, "VarnManager");
    EXPECT_EQ(Steps(*withField.on), ".TrainModel");
    // Prefix(0) is the text before the first step, which includes everything after '@' that names
    // the object.
    EXPECT_EQ(withField.Prefix(0), "AudioSource@VarnManager.TrainModel");

    // ...while in a plain reference everything after '@' names the object.
    Reference plain;
    // The text is the same as above, but .pitch is now a step of the object on the right, so the
    // outer reference has no steps and stands for the component.
    ASSERT_TRUE(Reference::Parse("AudioSource@VarnManager.TrainModel.pitch", plain, error)) << error;
    EXPECT_EQ(plain.result.kind, RefType::Kind::Component);
    EXPECT_TRUE(plain.steps.empty());
    EXPECT_EQ(Steps(*plain.on), ".TrainModel.pitch");
}

// Each '@' is one level of recursion in parsing and resolving: hostile nesting is refused
// before any of it is parsed, with a message of bounded length.
TEST(ReferenceParse, NestingAndLengthAreBounded) {
    // Each level adds one '@': nested(2) is A@A@A. nested(17) is only 35 characters long, so it
    // reaches the nesting limit, while nested(20000) has 40001 and is stopped by the length limit.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "A@";
        return text + "A";
    };
    const std::pair<std::string, const char*> cases[] = {
        {nested(20000), "is longer than 1024 characters (the limit)"},
        {nested(17), "nests 17 components with '@' (at most 16)"},
        {std::string(2000, 'x'), "is longer than 1024 characters (the limit)"},
    };
    for (const auto& [text, message] : cases) {
        Reference reference;
        std::string error;
        EXPECT_FALSE(Reference::Parse(text, reference, error));
        EXPECT_NE(error.find(message), std::string::npos) << error;
        // The refused text can be far longer than this, so the message cannot repeat it whole.
        EXPECT_LT(error.size(), 200u) << error;
        EXPECT_FALSE(Reference::ParseWithField(text + ".x", reference, error));
    }
    // Up to the limit, nesting parses as it always did (a component stands for its object).
    std::string deepest;
    // Sixteen levels of 12 characters and the final name come to 197 characters, well within the
    // length limit, so this tests nesting alone.
    for (std::size_t i = 0; i < Reference::kMaxNesting; ++i) deepest += "RunnerProbe@";
    Reference reference;
    std::string error;
    ASSERT_TRUE(Reference::Parse(deepest + "Crate", reference, error)) << error;
    std::size_t depth = 0;
    // Follows `on` from the outermost component inwards. The innermost reference, Crate, has none,
    // so the count equals the number of '@'.
    for (const Reference* level = &reference; level->on != nullptr; level = level->on.get()) ++depth;
    EXPECT_EQ(depth, Reference::kMaxNesting);
}

TEST(ReferenceParse, BasesAndSteps) {
    struct Case {
        const char* text;
        Reference::Base base;
        const char* steps;
        RefType::Kind result;
    };
    // A bare name that is a registered type stands for a component, another name for an object.
    // Fields are typed from what is registered, so probes[1].hits is known to be an int. A field
    // that cannot be found for a plain object is not an error in parsing: the kind becomes Unknown
    // and stays so through the steps after it.
    const Case cases[] = {
        {"Crate", Reference::Base::Name, "", RefType::Kind::Object},
        {"RunnerManager", Reference::Base::Name, "", RefType::Kind::Component},
        {"RunnerManager.boxes[4]", Reference::Base::Name, ".boxes[4]", RefType::Kind::Object},
        {"RunnerManager.boxes[4]:0", Reference::Base::Name, ".boxes[4]:0", RefType::Kind::Object},
        {"RunnerManager.probe.label", Reference::Base::Name, ".probe.label", RefType::Kind::String},
        {"RunnerManager.probes[1].hits", Reference::Base::Name, ".probes[1].hits", RefType::Kind::Int},
        {"RunnerManager.target.position.x", Reference::Base::Name, ".target.position.x", RefType::Kind::Float},
        {"RunnerManager.boxes.count", Reference::Base::Name, ".boxes.count", RefType::Kind::Int},
        {"RunnerManager.enabled", Reference::Base::Name, ".enabled", RefType::Kind::Bool},
        {"RunnerManager.tag", Reference::Base::Name, ".tag", RefType::Kind::String},
        {"/Canvas/Phone/MobileBtn", Reference::Base::Path, "", RefType::Kind::Object},
        {"/Canvas/Phone:2.name", Reference::Base::Path, ":2.name", RefType::Kind::String},
        {"Crate.whatever", Reference::Base::Name, ".whatever", RefType::Kind::Unknown},
        {"Crate.whatever.more[3]", Reference::Base::Name, ".whatever.more[3]", RefType::Kind::Unknown},
        {"Text@Canvas:0", Reference::Base::TypeOn, "", RefType::Kind::Component},
    };
    for (const Case& c : cases) {
        Reference reference;
        std::string error;
        ASSERT_TRUE(Reference::Parse(c.text, reference, error)) << c.text << ": " << error;
        EXPECT_EQ(reference.base, c.base) << c.text;
        EXPECT_EQ(Steps(reference), c.steps) << c.text;
        EXPECT_EQ(reference.result.kind, c.result) << c.text;
    }
}

// Resolution against the runner's test scene, after its first frame.
class ReferenceResolveTest : public ::testing::Test {
protected:
    ReferenceResolveTest() : scenes_(BuildGameScenes()), context_(scenes_) {
        context_.GetEngine().LoadSceneNow(scenes_.IndexOf("RunnerTest"));
        context_.AdvanceFrames(1);
    }

    std::string Describe(const char* text) {
        Reference reference;
        std::string error;
        if (!Reference::ParseWithField(text, reference, error)) return "parse error: " + error;
        Resolved resolved;
        if (!context_.Resolver().Resolve(reference, resolved, error)) return "error: " + error;
        return resolved.Describe();
    }

    // Declared before context_, which is constructed from it; members are initialised in this
    // order.
    BuildList scenes_;
    ScenarioContext context_;
};

TEST_F(ReferenceResolveTest, FindsWhatEachFormNames) {
    struct Case {
        const char* text;
        const char* found;
    };
    const Case cases[] = {
        {"RunnerManager", "RunnerManager on /Manager"},
        {"RunnerManager.boxes", "[/Shelf/Box0, /Shelf/Box1, /Shelf/Box2]"},
        {"RunnerManager.boxes[2]", "/Shelf/Box2"},
        {"RunnerManager.probes", "[RunnerProbe on /Crate, RunnerProbe on /Hidden]"},
        {"RunnerManager.probes[1].label", "\"hidden\""},
        {"RunnerManager.target:0", "error: 'RunnerManager.target' has 0 children: there is no :0"},
        {"RunnerProbe", "RunnerProbe on /Crate"},
        {"RunnerProbe@Hidden", "RunnerProbe on /Hidden"},
        {"RunnerProbe@RunnerManager.probes[1].hits", "0"},
        {"Shelf:1", "/Shelf/Box1"},
        {"Shelf", "/Shelf"},
        {"Box2", "/Shelf/Box2"},
        {"/Shelf/Box2.visible", "false"},
        {"/Crate.position", "(0, 0, 5)"},
        {"/Shelf/Box1.localPosition", "(0, 2, 0)"},
        {"/Shelf/Box1.position", "(10, 2, 0)"},
        {"Crate.label", "\"crate\""},
        {"Text@RunnerManager.score.text", "\"0\""},
        {"RunnerManager.score", "Text on /Canvas/Score"},
        {"RunnerManager.dancer.speed", "1"},
        {"/Box0", "error: no scene root named 'Box0' (looking for '/Box0')"},
        {"Nobody", "error: no object named 'Nobody'"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(c.text), c.found) << c.text;
}

TEST_F(ReferenceResolveTest, ABareTypeNameIsItsInstanceEvenWhenTheComponentIsDisabled) {
    Reference reference;
    std::string error;
    ASSERT_TRUE(Reference::Parse("RunnerManager", reference, error));
    Resolved before;
    ASSERT_TRUE(context_.Resolver().Resolve(reference, before, error)) << error;
    before.component->SetEnabled(false);
    Resolved after;
    ASSERT_TRUE(context_.Resolver().Resolve(reference, after, error)) << error;
    // The same pointer shows that disabling the component did not send the lookup to another one
    // or make it fail. Types without an instance behave differently, as the next test shows.
    EXPECT_EQ(after.component, before.component);
}

TEST_F(ReferenceResolveTest, ABareTypeNameWithoutInstanceSkipsDisabledAndInactiveComponents) {
    SceneObject* crate = context_.GetEngine().FindIncludingInactive("Crate");
    ASSERT_NE(crate, nullptr);
    // Takes the candidates away one at a time: with the probe on Crate disabled the search goes on
    // to Gate, and once Gate is inactive nothing is left and the result is an error, not null.
    crate->GetComponent(*TypeRegistry::Find("RunnerProbe"))->SetEnabled(false);
    EXPECT_EQ(Describe("RunnerProbe"), "RunnerProbe on /Gate");
    // Hidden's probe is enabled, but its object is not active.
    context_.GetEngine().FindIncludingInactive("Gate")->SetActive(false);
    EXPECT_EQ(Describe("RunnerProbe"), "error: no active RunnerProbe in the scene");
}

TEST_F(ReferenceResolveTest, ABareObjectNamePrefersAnActiveObject) {
    Engine& engine = context_.GetEngine();
    // The inactive object is created first, so taking the first match by name would give it. Only
    // the other one is moved, which makes the position tell them apart: (1, 2, 3) is the active
    // one.
    SceneObject& inactive = engine.CreateObject("Twin");
    inactive.SetActive(false);
    SceneObject& active = engine.CreateObject("Twin");
    active.GetTransform().SetPosition({1, 2, 3});
    EXPECT_EQ(Describe("Twin.position"), "(1, 2, 3)");
    active.SetActive(false);
    // With neither active the name still resolves, now to the first one at its default position.
    EXPECT_EQ(Describe("Twin.position"), "(0, 0, 0)");
}

TEST_F(ReferenceResolveTest, AHandleToADestroyedObjectReadsNull) {
    Engine& engine = context_.GetEngine();
    engine.Destroy(*engine.FindIncludingInactive("/Shelf/Box1"));
    // The handles are checked one frame after Destroy; what they read before that is not pinned
    // here.
    context_.AdvanceFrames(1);
    EXPECT_EQ(Describe("RunnerManager.target"), "null");
    // A null handle is a valid result by itself, but a step through it is an error that names the
    // part that was null.
    EXPECT_EQ(Describe("RunnerManager.target.name"), "error: 'RunnerManager.target' is null");
    // The destroyed box leaves a null in its place, so Box2 keeps index 2 and scripts that use
    // indices still mean the same objects.
    EXPECT_EQ(Describe("RunnerManager.boxes"), "[/Shelf/Box0, null, /Shelf/Box2]");
}

}  // namespace
}  // namespace varn::test
