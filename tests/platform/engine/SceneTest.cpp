/*
 * Tests how the engine loads, replaces and refuses scenes. The fixture registers two small levels
 * that differ in the tag on their names and labels, so the entries in the call log show which
 * level's components ran and in what order. A load request only takes effect at the end of a
 * frame, so the tests ask first, step a frame, and then look at the active scene. The call log and
 * the message log are static and are cleared before each test.
 */
#include <gtest/gtest.h>

#include "common/Probe.h"
#include "platform/engine/Engine.h"

namespace varn::test {
namespace {

// A component with a class-level instance handle, as the game's managers keep.
class Manager : public Probe {
public:
    // Each new Manager overwrites this in OnCreate, so after a scene change it refers to the new
    // scene's instance.
    static Ref<Manager> instance;
    void OnCreate() override {
        instance = this;
        Probe::OnCreate();
    }
};
Ref<Manager> Manager::instance;

// Builds a root with a Manager and a child with a Probe. Tag "1" gives the labels M1 and C1, which
// prefix their entries in the call log. Quiet frames keep per-frame updates out of that log, so
// the expected lists hold just the lifecycle calls.
void BuildLevel(Engine& engine, const char* tag) {
    SceneObject& root = engine.CreateObject(std::string("Level") + tag);
    Manager& manager = root.AddComponent<Manager>();
    manager.label = std::string("M") + tag;
    manager.quietFrames = true;
    SceneObject& child = engine.CreateObject("Child", &root);
    Probe& probe = child.AddComponent<Probe>();
    probe.label = std::string("C") + tag;
    probe.quietFrames = true;
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        CallLog::Clear();
        Log::Clear();
        BuildList list;
        list.Add(0, "First", [](Engine& e) { BuildLevel(e, "1"); });
        list.Add(1, "Second", [](Engine& e) { BuildLevel(e, "2"); });
        engine.SetBuildList(std::move(list));
    }
    void Frame() { engine.Step(1.0f / 60.0f); }
    Engine engine;
};

TEST_F(SceneTest, ReplacingAScene) {
    engine.LoadSceneNow(0);
    SceneObject& keeper = engine.CreateObject("Keeper");
    Probe& kept = keeper.AddComponent<Probe>();
    kept.label = "K";
    kept.quietFrames = true;
    int keeperUpdates = 0;
    kept.onUpdate = [&](Probe&) { ++keeperUpdates; };
    // Without this the keeper would go down with the first scene, in which it was created.
    engine.MarkPersistent(keeper);
    kept.counter = 42;
    Frame();
    // A separate copy of the handle, because the static one is reassigned when the second level is
    // built.
    Ref<Manager> firstManager = Manager::instance;
    ASSERT_TRUE(firstManager);

    // Drops the first level's entries, so the list below covers the replacement alone.
    CallLog::Clear();
    EXPECT_TRUE(engine.LoadScene("Second"));
    EXPECT_EQ(engine.ActiveSceneName(), "First") << "the load happens at the end of the frame";
    Frame();
    EXPECT_EQ(engine.ActiveSceneName(), "Second");
    EXPECT_EQ(engine.ActiveSceneIndex(), 1);
    // The old scene is torn down, then the new one is created and enabled; no first run yet.
    EXPECT_EQ(CallLog::Entries(), (std::vector<std::string>{"M1:Disable", "C1:Disable", "M1:Destroy", "C1:Destroy",
                                                            "M2:Create", "M2:Enable", "C2:Create", "C2:Enable"}));
    EXPECT_FALSE(firstManager) << "a class-level handle to a destroyed instance reads absent";
    EXPECT_TRUE(Manager::instance);
    EXPECT_NE(Manager::instance.Get(), firstManager.Get());
    CallLog::Clear();
    Frame();
    EXPECT_EQ(CallLog::Entries(), (std::vector<std::string>{"M2:Start", "C2:Start"}));
    EXPECT_EQ(kept.counter, 42);
    // One update before the request, one in the frame that ends with the load, and one after it.
    EXPECT_EQ(keeperUpdates, 3);
    EXPECT_EQ(engine.Find("Keeper"), &keeper);
    EXPECT_EQ(engine.FindIncludingInactive("Level1"), nullptr);
}

TEST_F(SceneTest, AsynchronousLoadHoldsAtNinetyPercent) {
    engine.LoadSceneNow(0);
    auto load = engine.LoadSceneAsync(1);
    ASSERT_TRUE(load);
    // Has to be cleared before the first frame, or the load could finish during the loop.
    load->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(load->progress, 0.0f);
    float last = 0.0f;
    for (int i = 0; i < 10; ++i) {
        Frame();
        // Progress may pause but must not fall; the size of its steps is left open.
        EXPECT_GE(load->progress, last);
        last = load->progress;
    }
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    EXPECT_EQ(engine.ActiveSceneName(), "First");
    load->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(engine.ActiveSceneName(), "Second");
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndChangeNothing) {
    engine.LoadSceneNow(0);
    Frame();
    EXPECT_FALSE(engine.LoadScene("Nowhere"));
    EXPECT_FALSE(engine.LoadScene(7));
    EXPECT_EQ(engine.LoadSceneAsync("Nowhere"), nullptr);
    // A wrongly queued load would show only at the end of a frame, so one is stepped before the
    // active scene is checked.
    Frame();
    EXPECT_EQ(engine.ActiveSceneName(), "First");
    EXPECT_TRUE(Log::Contains("cannot load scene 'Nowhere'"));
    EXPECT_TRUE(Log::Contains("cannot load scene 7"));
    EXPECT_NE(engine.Find("Level1"), nullptr);
}

TEST_F(SceneTest, OnlyRootsCanBePersistent) {
    engine.LoadSceneNow(0);
    // The slash separates parent and child names in the lookup.
    SceneObject* child = engine.Find("Level1/Child");
    ASSERT_NE(child, nullptr);
    engine.MarkPersistent(*child);
    EXPECT_TRUE(Log::Contains("only scene roots"));
    EXPECT_FALSE(child->IsPersistent());
}

}  // namespace
}  // namespace varn::test
