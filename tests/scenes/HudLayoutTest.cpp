/*
 * Loads the open-world scene in a full engine and brings the ad offer up through the world's own
 * flag and counter. It then compares the game clock before and after half a second of frames. The
 * button rectangles come from the UI service's drawn graphics, so they are read before the cross
 * click answers the offer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Rect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiService.h"
#include "scenes/GameScenes.h"
#include "world/VarnManager.h"

namespace varn::test {
namespace {

// The walk starts at the object itself, so an object counts as within itself, and it ends at a
// root, whose parent is null.
bool Within(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

// The in-game ad offer is a panel that asks: the game stands still while it is up and goes
// on at the pace it had once it is answered, and its own buttons lie clear of each other.
TEST(HudLayout, TheAdOfferStopsTheGameWhileItIsUpAndItsButtonsLieApart) {
    Prefs::Close();
    Engine engine;
    engine.SetBuildList(BuildGameScenes());
    ASSERT_TRUE(engine.LoadSceneNow(engine.GetBuildList().IndexOf("Varn_GamePlay")));
    engine.Step(1.0f / 60.0f);
    VarnManager* world = VarnManager::instance.Get();
    ASSERT_NE(world, nullptr);
    SceneObject& offer = world->gameAdsPanel->Object();
    // Sets a known pace first, because the last check expects the cross click to bring back
    // exactly 1.
    Time::SetTimeScale(1.0f);
    world->booladspanelshow = true;
    // Less than one frame (0.01 s against about 0.0167 s), so the single step below is enough to
    // bring the offer up.
    world->counter = 0.01f;
    engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(offer.ActiveInHierarchy());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    const double frozen = Time::GameTimeExact();
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Time::GameTimeExact(), frozen);

    UiService& ui = engine.Service<UiService>();
    ui.SetScreenSize({1280.0f, 720.0f});
    struct Item {
        std::string name;
        Rect rect;
    };
    std::vector<Item> buttons;
    // Only graphics whose own object has a Button are kept, so a label on a child object is not
    // taken for a button.
    ui.VisitGraphics([&](const UiService::DrawItem& item) {
        SceneObject& object = item.graphic.Object();
        if (Within(object, offer) && object.GetComponent<Button>() != nullptr)
            buttons.push_back({object.Name(), item.screenRect});
    });
    ASSERT_EQ(buttons.size(), 3u) << "the car, the aircraft and the cross";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            SCOPED_TRACE(buttons[i].name + " and " + buttons[j].name);
            const Rect overlap = Rect::Intersection(buttons[i].rect, buttons[j].rect);
            // A zero width or height makes the product 0, so buttons that merely share an edge
            // pass.
            EXPECT_EQ(overlap.width * overlap.height, 0.0f);
        }
    }
    world->GameAdsCrossClick();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    Prefs::Close();
}

}  // namespace
}  // namespace varn::test
