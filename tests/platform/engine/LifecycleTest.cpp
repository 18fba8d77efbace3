/*
 * Records the callbacks that components receive and compares them, in order, with the expected
 * list. Objects are built, activated, disabled, reparented, instantiated or destroyed, and each
 * Probe writes its label and the callback's name to a shared static log. Tests clear that log once
 * the setup is done, so a comparison covers just the step under test. Activation and reparenting
 * call back at once, Start waits for the next engine step, and destruction waits for the end of a
 * frame, which is why many checks step the engine first.
 */
#include <gtest/gtest.h>

#include "common/Probe.h"
#include "platform/engine/Engine.h"

namespace varn::test {
namespace {

using Log_ = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { CallLog::Clear(); }

    // Adds a labelled probe between BeginBuild and EndBuild. The callbacks are held until
    // EndBuild, so the label is set before anything is logged, and a probe added with enabled
    // false logs Create without Enable.
    Probe& AddProbe(SceneObject& object, const std::string& label, bool enabled = true) {
        engine.BeginBuild();
        Probe& probe = object.AddComponent<Probe>();
        probe.label = label;
        // Keeps the per-frame callbacks out of the log; otherwise every step would add entries and
        // break the exact comparisons.
        probe.quietFrames = true;
        probe.SetEnabled(enabled);
        engine.EndBuild();
        return probe;
    }

    Engine engine;
};

// root (A1, A2) > child (B) > inactive grandchild (C); inactive sibling (D) with a child (E).
void BuildNestedScene(Engine& engine) {
    SceneObject& root = engine.CreateObject("root");
    auto add = [](SceneObject& o, const char* label) -> Probe& {
        Probe& p = o.AddComponent<Probe>();
        p.label = label;
        p.quietFrames = true;
        return p;
    };
    add(root, "A1");
    // Disabling it right after adding is early enough, since loading holds the callbacks until the
    // builder is done. The log therefore shows A2:Create and no A2:Enable.
    add(root, "A2").SetEnabled(false);
    SceneObject& child = engine.CreateObject("child", &root);
    add(child, "B");
    SceneObject& grandchild = engine.CreateObject("grandchild", &child);
    grandchild.SetActive(false);
    add(grandchild, "C");
    SceneObject& sibling = engine.CreateObject("sibling");
    sibling.SetActive(false);
    add(sibling, "D");
    SceneObject& nephew = engine.CreateObject("nephew", &sibling);
    add(nephew, "E");
}

TEST_F(LifecycleTest, SceneLoadCreatesParentFirstAndRunsStartsNextFrame) {
    BuildList list;
    list.Add(0, "Nested", BuildNestedScene);
    engine.SetBuildList(std::move(list));
    ASSERT_TRUE(engine.LoadSceneNow(0));
    // A2 is disabled: created but not enabled. Inactive objects get nothing yet.
    EXPECT_EQ(CallLog::Entries(), (Log_{"A1:Create", "A1:Enable", "A2:Create", "B:Create", "B:Enable"}));
    CallLog::Clear();
    engine.Step(1.0f / 60.0f);
    // A2 gets no Start because it is still disabled, and C, D and E get none because their objects
    // are inactive.
    EXPECT_EQ(CallLog::Entries(), (Log_{"A1:Start", "B:Start"}));
}

TEST_F(LifecycleTest, ActivatingAnInactiveSubtreeCreatesAndEnablesParentFirst) {
    BuildList list;
    list.Add(0, "Nested", BuildNestedScene);
    engine.SetBuildList(std::move(list));
    engine.LoadSceneNow(0);
    engine.Step(1.0f / 60.0f);
    CallLog::Clear();
    engine.FindIncludingInactive("sibling")->SetActive(true);
    // Each object is finished before its children: D is created and enabled before E is created.
    // Both come from a single SetActive on the parent and need no engine step.
    EXPECT_EQ(CallLog::Entries(), (Log_{"D:Create", "D:Enable", "E:Create", "E:Enable"}));
    CallLog::Clear();
    engine.FindIncludingInactive("sibling")->SetActive(false);
    engine.FindIncludingInactive("sibling")->SetActive(true);
    // Created only once; enabled again on every activation.
    EXPECT_EQ(CallLog::Entries(), (Log_{"D:Disable", "E:Disable", "D:Enable", "E:Enable"}));
}

TEST_F(LifecycleTest, EnablingAndDisablingAComponent) {
    SceneObject& object = engine.CreateObject("o");
    Probe& probe = AddProbe(object, "P", false);
    EXPECT_EQ(CallLog::Entries(), (Log_{"P:Create"}));
    probe.SetEnabled(true);
    probe.SetEnabled(true);  // no change, no call
    engine.Step(0.01f);
    probe.SetEnabled(false);
    probe.SetEnabled(true);
    EXPECT_EQ(CallLog::Entries(), (Log_{"P:Create", "P:Enable", "P:Start", "P:Disable", "P:Enable"}));
    // Disabled on an inactive object: no calls at all.
    CallLog::Clear();
    // This is what logs the one P:Disable. The two switches after it change only the component's
    // own flag, as it is already off through its object.
    object.SetActive(false);
    probe.SetEnabled(false);
    probe.SetEnabled(true);
    EXPECT_EQ(CallLog::Entries(), (Log_{"P:Disable"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsEnabled) {
    SceneObject& object = engine.CreateObject("o");
    Probe& probe = AddProbe(object, "P", false);
    // Frames that pass while the probe is disabled must not use up its Start; it is still owed
    // after the probe is enabled.
    engine.Step(0.01f);
    engine.Step(0.01f);
    EXPECT_FALSE(probe.IsStarted());
    probe.SetEnabled(true);
    engine.Step(0.01f);
    EXPECT_EQ(CallLog::Entries(), (Log_{"P:Create", "P:Enable", "P:Start"}));
}

// The frame counts come from steps of 1/60 s: a delay of 0.5 s takes 30 frames and 1 s takes 60,
// while no delay still takes one, as destruction waits for the end of a frame.
struct DestroyCase {
    const char* name;
    float delay;
    int framesBeforeGone;  // frames stepped until the destruction has happened
};

class DestroyTest : public LifecycleTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyTest, DestroyRunsDisableThenDestroyAtTheEndOfTheFrame) {
    const DestroyCase& c = GetParam();
    SceneObject& parent = engine.CreateObject("parent");
    AddProbe(parent, "P");
    SceneObject& child = engine.CreateObject("child", &parent);
    AddProbe(child, "C");
    engine.Step(1.0f / 60.0f);
    CallLog::Clear();
    // Handles are needed because parent and child are dangling references once the loop ends. The
    // child's handle shows that destroying a parent takes its subtree along.
    ObjectRef ref = parent;
    Ref<Probe> childProbe = child.GetComponent<Probe>();
    engine.Destroy(parent, c.delay);
    EXPECT_TRUE(ref) << "nothing happens before the end of the frame";
    int frames = 0;
    // The limit of 200 frames ends the loop if the object is never destroyed, and the frame count
    // check then fails.
    while (ref && frames < 200) {
        engine.Step(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_EQ(frames, c.framesBeforeGone);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childProbe);
    // The whole subtree is disabled before any of it is destroyed, so C is still there when P gets
    // its Disable. Within each pass the parent comes first.
    EXPECT_EQ(CallLog::Only({"Disable", "Destroy"}), (Log_{"P:Disable", "C:Disable", "P:Destroy", "C:Destroy"}));
    EXPECT_EQ(engine.Find("child"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Delays, DestroyTest,
                         ::testing::Values(DestroyCase{"now", 0.0f, 1}, DestroyCase{"half_second", 0.5f, 30},
                                           DestroyCase{"one_second", 1.0f, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, DestroyingAnInactiveObjectNeverCreatedCallsNothing) {
    SceneObject& object = engine.CreateObject("o");
    object.SetActive(false);
    AddProbe(object, "P");
    // Disable and Destroy answer an earlier Enable and Create. This object was inactive from the
    // start and had neither, so its removal stays silent.
    engine.Destroy(object);
    engine.Step(0.01f);
    EXPECT_TRUE(CallLog::Entries().empty());
}

TEST_F(LifecycleTest, InstantiatingATemplateActiveAndInactive) {
    // The builder makes a fresh tree for the engine it is given. Labels are set after
    // AddComponent, yet the log shows them, so the callbacks wait until the tree is complete.
    auto prefab = MakePrefab("Crate", [](Engine& e) -> SceneObject& {
        SceneObject& root = e.CreateObject("Crate");
        Probe& outer = root.AddComponent<Probe>();
        outer.label = "outer";
        outer.quietFrames = true;
        SceneObject& lid = e.CreateObject("Lid", &root);
        Probe& inner = lid.AddComponent<Probe>();
        inner.label = "inner";
        inner.quietFrames = true;
        // Internal references are wired into this copy.
        outer.note = lid.Name();
        return root;
    });
    SceneObject& first = engine.Instantiate(*prefab, {1, 2, 3}, Quat::Identity());
    EXPECT_EQ(CallLog::Entries(), (Log_{"outer:Create", "outer:Enable", "inner:Create", "inner:Enable"}));
    EXPECT_EQ(first.GetTransform().Position(), Vec3(1, 2, 3));

    CallLog::Clear();
    auto inactive = MakePrefab("Hidden", [&](Engine& e) -> SceneObject& {
        // Nests one template in another by calling its builder. The lambda holds prefab by
        // reference, so prefab must outlive every use of this template.
        SceneObject& root = prefab->Build(e);
        root.SetActive(false);
        return root;
    });
    SceneObject& second = engine.Instantiate(*inactive, &first);
    EXPECT_TRUE(CallLog::Entries().empty());
    EXPECT_EQ(second.Parent(), &first);
    // The parent is already active, so this one switch makes the copy active in the tree and
    // brings the callbacks that instantiation left out.
    second.SetActive(true);
    EXPECT_EQ(CallLog::Entries(), (Log_{"outer:Create", "outer:Enable", "inner:Create", "inner:Enable"}));
    EXPECT_NE(first.GetComponent<Probe>(), second.GetComponent<Probe>());
}

TEST_F(LifecycleTest, DeactivatingItsOwnObjectDuringOnEnableIsHandled) {
    SceneObject& object = engine.CreateObject("o");
    // Inactive before the probes are added, so that EndBuild calls nothing and the whole sequence
    // starts at the SetActive(true) below.
    object.SetActive(false);
    engine.BeginBuild();
    Probe& first = object.AddComponent<Probe>();
    first.label = "first";
    // Runs inside the SetActive(true) below, so the deactivation lands in the middle of an
    // unfinished activation. The first probe is already enabled at that point and gets its
    // Disable.
    first.onEnable = [&](Probe&) { object.SetActive(false); };
    Probe& second = object.AddComponent<Probe>();
    second.label = "second";
    engine.EndBuild();
    object.SetActive(true);
    // The second component is created (creation follows the object's first activation
    // only when it is reached) and never enabled: the object went inactive first.
    EXPECT_EQ(CallLog::Entries(), (Log_{"first:Create", "first:Enable", "first:Disable"}));
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_FALSE(second.IsActiveAndEnabled());
}

TEST_F(LifecycleTest, DestroyAndActivateRequestedDuringUpdateAreSafe) {
    SceneObject& a = engine.CreateObject("a");
    SceneObject& b = engine.CreateObject("b");
    SceneObject& c = engine.CreateObject("c");
    c.SetActive(false);
    Probe& pa = AddProbe(a, "A");
    Probe& pb = AddProbe(b, "B");
    AddProbe(c, "C");
    // These two log their frame callbacks again, because the test needs to see Update and Late
    // beside the destruction.
    pa.quietFrames = false;
    pb.quietFrames = false;
    // Gets the Start callbacks of A and B out of the way, so the next frame holds only updates and
    // their effects.
    engine.Step(0.01f);
    CallLog::Clear();
    // A destroys B (still updates this frame: destruction is at the end) and activates C,
    // whose Update waits for its Start on the next frame.
    pa.onUpdate = [&](Probe& self) {
        engine.Destroy(b);
        c.SetActive(true);
        engine.Destroy(self.Object());
        self.onUpdate = nullptr;
    };
    engine.Step(0.01f);
    // C is created and enabled in the middle of A's Update, before B's. Destruction follows the
    // order of the requests, B before A, and each object gets its Disable and Destroy together,
    // unlike a parent and child destroyed as one.
    EXPECT_EQ(CallLog::Only({"Create", "Enable", "Start", "Update", "Late", "Disable", "Destroy"}),
              (Log_{"A:Update", "C:Create", "C:Enable", "B:Update", "A:Late", "B:Late", "B:Disable", "B:Destroy",
                    "A:Disable", "A:Destroy"}));
    CallLog::Clear();
    engine.Step(0.01f);
    // C is a quiet probe, so only its Start shows here.
    EXPECT_EQ(CallLog::Entries(), (Log_{"C:Start"}));
}

TEST_F(LifecycleTest, DestroyRequestedInsideOnDestroyRunsInTheSameFrame) {
    SceneObject& a = engine.CreateObject("a");
    SceneObject& b = engine.CreateObject("b");
    Probe& pa = AddProbe(a, "A");
    AddProbe(b, "B");
    // The request arrives while the engine is already destroying objects, so the pass has to pick
    // up entries added while it runs.
    pa.onDestroy = [&](Probe&) { engine.Destroy(b); };
    ObjectRef refB = b;
    engine.Destroy(a);
    engine.Step(0.01f);
    EXPECT_FALSE(refB);
    EXPECT_EQ(CallLog::Only({"Destroy"}), (Log_{"A:Destroy", "B:Destroy"}));
}

TEST_F(LifecycleTest, ComponentHandlesReadAbsentAfterDestruction) {
    SceneObject& o = engine.CreateObject("o");
    Probe& probe = AddProbe(o, "P");
    Ref<Probe> ref = probe;
    // A copy without the type follows the same component and reads false together with the typed
    // handle.
    ComponentRef untyped = ref;
    engine.Destroy(probe);
    // Destroy has only been requested, so the component can still be used until the frame ends.
    EXPECT_TRUE(ref);
    engine.Step(0.01f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(untyped);
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    // New components never reuse the old handle's identity.
    Probe& again = AddProbe(o, "Q");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<Probe>(again));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
    SceneObject& hidden = engine.CreateObject("hidden");
    hidden.SetActive(false);
    SceneObject& o = engine.CreateObject("o");
    AddProbe(o, "P");
    // Changing the parent changes the active state at once: the Disable and the later Enable are
    // logged without an engine step. No Start appears, since no frame is ever stepped.
    o.SetParent(&hidden);
    EXPECT_FALSE(o.ActiveInHierarchy());
    o.SetParent(nullptr);
    EXPECT_TRUE(o.ActiveInHierarchy());
    EXPECT_EQ(CallLog::Entries(), (Log_{"P:Create", "P:Enable", "P:Disable", "P:Enable"}));
}

}  // namespace
}  // namespace varn::test
