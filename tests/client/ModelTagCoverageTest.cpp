// Every object the client draws with a model is tagged for it, and every tag names a model:
// checked on every scene of the build list (and the model gallery) against the client's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTagAudit.h"
#include "TempStore.h"
#include "client/models/ModelDirector.h"
#include "client/models/ModelGallery.h"
#include "packages/traffic/TrafficCar.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelTag.h"
#include "scenes/GameScenes.h"

namespace varn {
namespace {

// Audits scenes with ModelTagAudit, then proves the audit itself on small scenes made for one
// fault each. The coverage test walks two build lists; AuditScene loads one scene in an engine of
// its own, steps a frame, counts the tagged objects and returns the findings, which Joined sets
// one per line for the failure message. The count must end above zero, since scenes without a
// single tag would otherwise pass with nothing checked. The fault test changes one car per case
// and compares the finding word for word.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// The findings of one scene of a build list, after its first frame; tagged objects are counted.
std::vector<std::string> AuditScene(const BuildList& scenes, int index, int& tagged) {
    // What the scenes save (the chosen form, money) stays out of the other tests' stores.
    test::TempStore store("model-tags");
    const ModelDirector table = ModelDirector::ForGame();
    Engine engine;
    engine.SetBuildList(scenes);
    std::vector<std::string> findings;
    // A failed load is returned as a finding, so the caller's check for an empty list fails under
    // that scene's name.
    if (!engine.LoadSceneNow(index)) return {"the scene did not load"};
    engine.Step(1.0f / 60);
    engine.VisitObjects(true, [&](SceneObject& object) {
        // Adds to the caller's count without resetting it, so the total runs over both build
        // lists.
        tagged += object.GetComponent<ModelTag>() != nullptr ? 1 : 0;
        return true;
    });
    ModelTagAudit(table).CheckScene(engine, findings);
    return findings;
}

TEST(ModelTagCoverageTest, EveryBuildSceneTagsWhatTheModelTableDrawsAndNothingElse) {
    int tagged = 0;
    for (const BuildList& scenes : {BuildGameScenes(), ModelGallery::Scenes()}) {
        for (int index = 0; index < scenes.Count(); ++index) {
            // An index below Count() can still have no scene; such gaps are passed over.
            if (!scenes.Has(index)) continue;
            const std::vector<std::string> findings = AuditScene(scenes, index, tagged);
            EXPECT_TRUE(findings.empty()) << scenes.NameOf(index) << ":" << Joined(findings);
        }
    }
    EXPECT_GT(tagged, 0) << "no scene tagged anything: the audit saw nothing to check";
}

// Each fault the audit reports, on the smallest object that has it.
TEST(ModelTagAuditTest, EachFaultIsNamedWithTheObject) {
    const ModelDirector table = ModelDirector::ForGame();
    // Captures nothing, which is what lets it convert to the plain function pointer that `build`
    // takes; a capture here would stop the cases from compiling.
    const auto shape = [](Engine& engine, const char* name, SceneObject& parent) -> SceneObject& {
        SceneObject& part = engine.CreateObject(name, &parent);
        part.AddComponent<MeshRenderer>().primitive = PrimitiveMesh::Cube;
        return part;
    };
    const struct Case {
        const char* what;
        void (*build)(Engine&, SceneObject& car, SceneObject& (*shape)(Engine&, const char*, SceneObject&));
        const char* finding;  // null: nothing to report
    } cases[] = {
        {"a tagged car", [](Engine&, SceneObject& car, auto) { ModelTag::Set(car, "Car", "Vintage", {"Body"}); },
         nullptr},
        {"an untagged car", [](Engine&, SceneObject&, auto) {},
         "a figure or vehicle built of shapes, with no model tag"},
        {"a car drawn as its shapes on purpose",
         [](Engine&, SceneObject& car, auto) { ModelTag::Set(car, "", "", {}); }, nullptr},
        {"a tag the table lacks",
         [](Engine&, SceneObject& car, auto) { ModelTag::Set(car, "Car", "Hovercraft", {"Body"}); },
         "its tag \"Car\" \"Hovercraft\" \"\" has no model"},
        {"a tag without parts", [](Engine&, SceneObject& car, auto) { ModelTag::Set(car, "Car", "Vintage", {}); },
         "its tag lists no stand-in parts"},
        {"a part destroyed",
         [](Engine& engine, SceneObject& car, auto) {
             // The tag is set while Body still exists, so the audit meets a tag whose part went
             // away later.
             ModelTag::Set(car, "Car", "Vintage", {"Body"});
             engine.Destroy(*car.FindChild("Body"));
             engine.Step(1.0f / 60);
         },
         "part 0 of its tag is missing"},
        {"a part somewhere else",
         [](Engine& engine, SceneObject& car, auto make) {
             // Body has index 0, so the stray pushed after it is the part 1 of the finding. It
             // hangs under a second root and is added to the list by hand, as it is not below the
             // car.
             ModelTag::Set(car, "Car", "Vintage", {"Body"});
             car.GetComponent<ModelTag>()->parts.push_back(
                 make(engine, "Elsewhere", engine.CreateObject("Other")).Self());
         },
         "part 1 of its tag (/Other/Elsewhere) is not within 3 levels below it"},
        {"a part that draws nothing",
         [](Engine& engine, SceneObject& car, auto) {
             engine.CreateObject("Marker", &car);
             ModelTag::Set(car, "Car", "Vintage", {"Body", "Marker"});
         },
         "part 1 of its tag (/Car/Marker) draws nothing"},
    };
    for (const Case& c : cases) {
        Engine engine;
        SceneObject& car = engine.CreateObject("Car");
        car.AddComponent<TrafficCar>();
        // TrafficCar and this one cube are what make the untagged car a vehicle built of shapes.
        shape(engine, "Body", car);
        c.build(engine, car, shape);
        std::vector<std::string> findings;
        ModelTagAudit(table).CheckScene(engine, findings);
        if (c.finding == nullptr) {
            EXPECT_TRUE(findings.empty()) << c.what << ":" << Joined(findings);
            continue;
        }
        // Stops the test here on a wrong count: front() needs an element, and one fault must not
        // raise a second finding.
        ASSERT_EQ(findings.size(), 1u) << c.what << ":" << Joined(findings);
        EXPECT_EQ(findings.front(), std::string("/Car: ") + c.finding) << c.what;
    }
}

}  // namespace
}  // namespace varn
