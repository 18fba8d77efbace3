/*
 * Builds a small object tree and checks the ways to look things up in it: by name or path, by tag,
 * by component type and through cached casts. Searches from the engine and from a single object
 * share one tree that holds an inactive branch, so each group of checks shows whether inactive
 * objects count. The last two tests build objects of their own and change them between look-ups,
 * to show that remembered answers never go stale.
 */
#include <gtest/gtest.h>

#include "common/Probe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

namespace varn::test {
namespace {

class FindTest : public ::testing::Test {
protected:
    // The tree is City (Probe) with two children: Car, tagged Cars, which holds Wheel (Probe), and
    // the inactive Parked, tagged Cars (Probe). Counts below follow from it: two probes on active
    // objects, three in all.
    void SetUp() override {
        Log::Clear();
        city = &engine.CreateObject("City");
        car = &engine.CreateObject("Car", city);
        car->SetTag("Cars");
        wheel = &engine.CreateObject("Wheel", car);
        wheelProbe = &wheel->AddComponent<Probe>();
        parked = &engine.CreateObject("Parked", city);
        parked->SetTag("Cars");
        parked->SetActive(false);
        parkedProbe = &parked->AddComponent<Probe>();
        // Added after the other two probes, yet expected as the first match below, so the search
        // order follows the tree and not the order of adding.
        cityProbe = &city->AddComponent<Probe>();
    }
    Engine engine;
    // Unset until SetUp has run. They point at objects the engine created and must not be used
    // after it is gone.
    SceneObject *city, *car, *wheel, *parked;
    Probe *wheelProbe, *parkedProbe, *cityProbe;
};

TEST_F(FindTest, ByNameAndPath) {
    EXPECT_EQ(engine.Find("Wheel"), wheel);
    EXPECT_EQ(engine.Find("Car/Wheel"), wheel);
    EXPECT_EQ(engine.Find("/City/Car/Wheel"), wheel);
    EXPECT_EQ(engine.Find("Parked"), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive("Parked"), parked);
    // Car exists and is active, but it is a child of City and not a root.
    EXPECT_EQ(engine.Find("/Car"), nullptr) << "a leading slash starts at a root";
    EXPECT_EQ(city->FindChild("Car/Wheel"), wheel);
    EXPECT_EQ(city->GetTransform().Find("Parked"), &parked->GetTransform()) << "children include inactive ones";
}

TEST_F(FindTest, ByTagIsExactAndActiveOnly) {
    EXPECT_EQ(engine.FindWithTag("Cars"), car);
    EXPECT_EQ(engine.FindWithTag("cars"), nullptr);
    std::vector<SceneObject*> all;
    engine.FindAllWithTag("Cars", all);
    // Parked carries the same tag and is left out because it is inactive.
    EXPECT_EQ(all, (std::vector<SceneObject*>{car}));
    EXPECT_EQ(wheel->Tag(), "Untagged");
}

TEST_F(FindTest, ByComponentType) {
    EXPECT_EQ(engine.FindObjectOfType<Probe>(), cityProbe);
    std::vector<Probe*> active, everything;
    engine.FindObjectsOfType(active);
    engine.FindObjectsOfType(everything, true);
    EXPECT_EQ(active.size(), 2u);
    EXPECT_EQ(everything.size(), 3u);
    EXPECT_EQ(city->GetComponentInChildren<Probe>(), cityProbe);
    EXPECT_EQ(car->GetComponentInChildren<Probe>(), wheelProbe);
    // The upward search begins at the object itself: Wheel answers with its own probe, while Car
    // has none and climbs to City.
    EXPECT_EQ(wheel->GetComponentInParent<Probe>(), wheelProbe);
    EXPECT_EQ(car->GetComponentInParent<Probe>(), cityProbe);
    std::vector<Probe*> inChildren, inChildrenAll;
    city->GetComponentsInChildren(inChildren);
    city->GetComponentsInChildren(inChildrenAll, true);
    EXPECT_EQ(inChildren.size(), 2u);
    EXPECT_EQ(inChildrenAll.size(), 3u);
    // The inactive rule applies to the starting object too, so Parked does not find even its own
    // probe unless inactive ones are asked for.
    EXPECT_EQ(parked->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(parked->GetComponentInChildren<Probe>(true), parkedProbe);
    EXPECT_EQ(engine.FindComponent(Probe::StaticType()), cityProbe);
    EXPECT_EQ(wheel->GetComponent(*TypeRegistry::Find("Probe")), wheelProbe);
}

TEST_F(FindTest, NothingFoundIsLoggedWithWhatWasAsked) {
    EXPECT_EQ(engine.Find("Submarine"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Boat"), nullptr);
    EXPECT_TRUE(Log::Contains("no active object named 'Submarine'"));
    EXPECT_TRUE(Log::Contains("no active object is tagged 'Boat'"));
}

// Look-ups by type are remembered per object; each change to the object's components must
// show in the very next answer, also while its components are being destroyed one by one.
TEST_F(FindTest, ComponentLookUpsFollowEveryChange) {
    struct Marker : Component {};
    SceneObject& shelf = engine.CreateObject("Shelf");
    EXPECT_EQ(shelf.GetComponent<Probe>(), nullptr);
    Probe& first = shelf.AddComponent<Probe>();
    EXPECT_EQ(shelf.GetComponent<Probe>(), &first) << "a component added after a miss";
    // Asking for the base type matches a component of any type, so the answer is the one added
    // first. Once that is destroyed, the marker is next, ahead of the second probe.
    EXPECT_EQ(shelf.GetComponent<Component>(), &first);
    Marker& marker = shelf.AddComponent<Marker>();
    EXPECT_EQ(shelf.GetComponent<Marker>(), &marker);
    Probe& second = shelf.AddComponent<Probe>();
    EXPECT_EQ(shelf.GetComponent<Probe>(), &first) << "the first of the type";

    engine.Destroy(first);
    // Destroy only queues the removal; the step carries it out at the end of the frame.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(shelf.GetComponent<Probe>(), &second) << "the next once the first is destroyed";
    EXPECT_EQ(shelf.GetComponent<Component>(), &marker);

    // While the object goes, each OnDestroy sees the components destroyed before it as gone.
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(shelf.GetComponent<Marker>(), &marker) << "asked once more, so the answer is remembered";
    // Both variables start with the opposite of what is expected, so the test also fails if the
    // callback never runs.
    Probe* seenFromSecond = nullptr;
    Marker* markerSeen = &marker;
    second.onDestroy = [&](Probe& self) {
        seenFromSecond = self.Object().GetComponent<Probe>();
        markerSeen = self.Object().GetComponent<Marker>();
    };
    engine.Destroy(shelf);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(markerSeen, nullptr) << "the marker came before it and is destroyed";
    EXPECT_EQ(seenFromSecond, &second) << "inside its own OnDestroy a component is still there";
}

// A cast kept for a handle follows the handle: to another component, to none, or to a
// component that is gone.
TEST_F(FindTest, CastCacheFollowsItsHandle) {
    // Steering is not a Component, so reaching it from a component handle takes a cast across to
    // the other base of Driver, which can change the address.
    struct Steering {
        virtual ~Steering() = default;
        int wheels = 4;
    };
    struct Driver : Component, Steering {};
    SceneObject& car = engine.CreateObject("Driven");
    Driver& driver = car.AddComponent<Driver>();
    Probe& probe = car.AddComponent<Probe>();
    CastCache<Steering> cast;
    ComponentRef ref(&driver);
    ASSERT_EQ(cast.Get(ref), static_cast<Steering*>(&driver));
    EXPECT_EQ(cast.Get(ref)->wheels, 4);
    // The same handle variable is given a new target, so a cache that remembered only the variable
    // would return the old driver.
    ref = ComponentRef(&probe);
    EXPECT_EQ(cast.Get(ref), nullptr) << "the probe is no steering";
    ref = ComponentRef(&driver);
    EXPECT_EQ(cast.Get(ref), static_cast<Steering*>(&driver));
    engine.Destroy(driver);
    engine.Step(1.0f / 60.0f);
    // The handle was not reassigned here. The remembered pointer would now dangle, so the cache
    // has to notice that the target is gone.
    EXPECT_EQ(cast.Get(ref), nullptr);
    EXPECT_EQ(cast.Get(ComponentRef()), nullptr);
}

}  // namespace
}  // namespace varn::test
