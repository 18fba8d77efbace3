/*
 * Checks that the engine's look-ups by tag and by component type agree with a plain walk of the
 * scene, in content and in order. One test makes 1500 seeded random changes to a single engine and
 * compares both answers after every one of them, so a stale index entry shows up at the round that
 * caused it. The other two fix the expected order by hand and use the engine's walk counter to
 * prove that the look-ups do not fall back to walking. The random test keeps its objects as
 * ObjectRef, since raw pointers would dangle once objects are destroyed.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/Probe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/TypeRegistry.h"

namespace varn::test {

// Two component types under one base: a look-up by the base merges two buckets of the index.
class IndexedBase : public Component {
    VARN_COMPONENT(IndexedBase)
};
class IndexedLeft : public IndexedBase {
    VARN_COMPONENT(IndexedLeft)
};
class IndexedRight : public IndexedBase {
    VARN_COMPONENT(IndexedRight)
};
VARN_REGISTER(IndexedBase, Component) {}
VARN_REGISTER(IndexedLeft, IndexedBase) {}
VARN_REGISTER(IndexedRight, IndexedBase) {}

namespace {

// The random changes pick with random() % 3, so a tag added here is not picked until that divisor
// grows too.
const char* const kTags[] = {"Untagged", "Cars", "Player"};

// The engine's index must answer exactly what a walk of the scene finds, in the same order,
// after any mix of creations, destructions, tag and activity changes, re-parenting and
// sibling moves.
class SceneIndexTest : public ::testing::Test {
protected:
    void SetUp() override { Log::Clear(); }

    // Reference answer for a type. The same vector is handed to GetComponents for each visited
    // object, so this relies on that call appending to it; returning true keeps the visit going.
    template <class T>
    std::vector<T*> WalkComponents(bool includeInactive) const {
        std::vector<T*> found;
        engine.VisitObjects(includeInactive, [&](SceneObject& o) {
            o.GetComponents<T>(found);
            return true;
        });
        return found;
    }
    // Passes false for inactive objects, so the tag look-ups are held to finding active objects
    // alone.
    std::vector<SceneObject*> WalkTagged(const std::string& tag) const {
        std::vector<SceneObject*> found;
        engine.VisitObjects(false, [&](SceneObject& o) {
            if (o.CompareTag(tag)) found.push_back(&o);
            return true;
        });
        return found;
    }
    // Compares the list, the templated single look-up and the one taking a runtime type, with and
    // without inactive objects. Comparing whole vectors checks order as well as membership, and
    // the single look-ups must give the front of the walk, or null when it found nothing.
    template <class T>
    void ExpectTypeMatchesWalk(const std::string& when) const {
        for (bool includeInactive : {false, true}) {
            std::vector<T*> indexed;
            engine.FindObjectsOfType(indexed, includeInactive);
            const std::vector<T*> walked = WalkComponents<T>(includeInactive);
            ASSERT_EQ(indexed, walked) << T::StaticType().name << " inactive=" << includeInactive << " " << when;
            T* first = walked.empty() ? nullptr : walked.front();
            ASSERT_EQ(engine.FindObjectOfType<T>(includeInactive), first) << T::StaticType().name << " " << when;
            ASSERT_EQ(engine.FindComponent(T::StaticType(), includeInactive), first) << when;
        }
    }
    // IndexedRight has no check of its own; its components are covered through IndexedBase. A
    // failed ASSERT leaves just the helper it stands in, so the calling test goes on to its next
    // round.
    void ExpectIndexMatchesWalk(const std::string& when) const {
        for (const char* tag : kTags) {
            std::vector<SceneObject*> indexed;
            engine.FindAllWithTag(tag, indexed);
            const std::vector<SceneObject*> walked = WalkTagged(tag);
            ASSERT_EQ(indexed, walked) << "tag " << tag << " " << when;
            if (!walked.empty()) {
                ASSERT_EQ(engine.FindWithTag(tag), walked.front()) << when;
            }
        }
        ExpectTypeMatchesWalk<IndexedBase>(when);
        ExpectTypeMatchesWalk<IndexedLeft>(when);
        ExpectTypeMatchesWalk<Probe>(when);
    }

    // Drops references to destroyed objects first, so a pick is live and the modulo is not taken
    // by zero. Returns null when nothing is left.
    SceneObject* Pick(std::vector<ObjectRef>& objects) {
        std::erase_if(objects, [](const ObjectRef& ref) { return ref.Get() == nullptr; });
        if (objects.empty()) return nullptr;
        return objects[random() % objects.size()].Get();
    }
    void AddSomeComponent(SceneObject& object) {
        switch (random() % 3) {
            case 0:
                object.AddComponent<IndexedLeft>();
                break;
            case 1:
                object.AddComponent<IndexedRight>();
                break;
            default:
                object.AddComponent<Probe>();
                break;
        }
    }
    // Makes one change chosen from 0 to 8, where 8 falls to the default and steps a frame. An
    // empty list forces a creation. Creation comes up in at least 1 of 9 calls, but destroying a
    // whole object in about 1 of 36 (1/9 * 1/4), which lets the scene grow as the rounds go on.
    void RandomChange(std::vector<ObjectRef>& objects) {
        SceneObject* object = Pick(objects);
        const unsigned choice = random() % 9;
        if (object == nullptr || choice == 0) {
            // When no object was picked, both branches give null and the new object becomes a
            // root.
            SceneObject* parent = random() % 2 == 0 ? object : nullptr;
            SceneObject& made = engine.CreateObject("Made", parent);
            if (random() % 2 == 0) made.SetTag(kTags[random() % 3]);
            AddSomeComponent(made);
            objects.push_back(made.Self());
            return;
        }
        switch (choice) {
            case 1:
                object->SetTag(kTags[random() % 3]);
                break;
            case 2:
                object->SetActive(!object->ActiveSelf());
                break;
            case 3:
                AddSomeComponent(*object);
                break;
            case 4:
                // The count is tested first because the modulo below it would divide by zero on an
                // object without components.
                if (object->ComponentCount() > 0)
                    engine.Destroy(*object->ComponentAt(random() % object->ComponentCount()));
                break;
            case 5:
                if (random() % 4 == 0) engine.Destroy(*object);
                break;
            case 6: {
                SceneObject* parent = random() % 3 == 0 ? nullptr : Pick(objects);
                // Hanging an object beneath one of its own descendants would close a loop in the
                // tree, so such a pick is skipped.
                if (parent == nullptr || !parent->IsDescendantOf(*object)) object->SetParent(parent);
                break;
            }
            case 7:
                // The index can exceed the number of siblings, so moves past the end are exercised
                // too.
                object->GetTransform().SetSiblingIndex(static_cast<int>(random() % 3));
                break;
            default:
                engine.Step(1.0f / 60.0f);
                break;
        }
    }

    Engine engine;
    // The fixed seed repeats the same sequence on each run, so the round number in a failure
    // message leads back to the same change.
    std::mt19937 random{7};
};

TEST_F(SceneIndexTest, AnswersWhatAWalkFindsThroughEveryKindOfChange) {
    std::vector<ObjectRef> objects;
    for (int round = 0; round < 1500; ++round) {
        RandomChange(objects);
        ExpectIndexMatchesWalk("after change " + std::to_string(round));
    }
    // One more step carries out destructions still waiting from the last rounds before the final
    // comparison.
    engine.Step(1.0f / 60.0f);
    ExpectIndexMatchesWalk("after the last destructions");
}

TEST_F(SceneIndexTest, ObjectsBuiltOutOfOrderAreFoundInSceneOrder) {
    // Children created after a later root still come before it.
    SceneObject& first = engine.CreateObject("First");
    SceneObject& second = engine.CreateObject("Second");
    SceneObject& late = engine.CreateObject("LateChild", &first);
    // Tagged in the order second, late, first and created in the order first, second, late.
    // Neither matches the expected first, late, second, so an index that kept insertion order
    // would fail.
    for (SceneObject* o : {&second, &late, &first}) {
        o->SetTag("Cars");
        o->AddComponent<IndexedRight>();
    }
    std::vector<SceneObject*> tagged;
    engine.FindAllWithTag("Cars", tagged);
    EXPECT_EQ(tagged, (std::vector<SceneObject*>{&first, &late, &second}));
    EXPECT_EQ(engine.FindObjectOfType<IndexedBase>(), first.GetComponent<IndexedBase>());
    ExpectIndexMatchesWalk("built out of order");
}

TEST_F(SceneIndexTest, IndexedLookUpsMakeNoWalk) {
    SceneObject& car = engine.CreateObject("Car");
    car.SetTag("Cars");
    car.AddComponent<IndexedLeft>();
    // Read after the set-up, so walks made while building the scene do not count.
    const std::uint64_t before = engine.WholeTreeWalks();
    std::vector<SceneObject*> tagged;
    engine.FindAllWithTag("Cars", tagged);
    EXPECT_EQ(engine.FindWithTag("Cars"), &car);
    std::vector<IndexedBase*> typed;
    engine.FindObjectsOfType(typed, true);
    EXPECT_NE(engine.FindObjectOfType<IndexedLeft>(), nullptr);
    EXPECT_EQ(engine.WholeTreeWalks(), before);
    // Shows that the counter really moves; without this the equality above could hold for a
    // counter that stays at zero.
    engine.Find("Car");
    EXPECT_EQ(engine.WholeTreeWalks(), before + 1) << "finding by name walks, and is counted";
}

}  // namespace
}  // namespace varn::test
