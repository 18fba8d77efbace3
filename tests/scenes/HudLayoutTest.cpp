/*
 * Loads the gameplay scene, switches on the ad offer, the aim marks and the phone together, and
 * compares the rectangles that the UI service reports for its graphics. One pass picks out the
 * offer's own rectangle and collects the crosshair marks, the phone and the buttons outside the
 * offer. A second loop then requires each collected rectangle to share no area with the offer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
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

// Walks up the parents to the root. An object counts as within itself.
bool Within(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

// The in-game ad offer on a 1280 x 720 screen, with the phone up and the rope aiming: the
// offer covers neither the crosshair, nor the phone, nor any control the player may need.
TEST(HudLayout, TheAdOfferLeavesTheCrosshairThePhoneAndTheControlsFree) {
    Prefs::Close();
    Engine engine;
    engine.SetBuildList(BuildGameScenes());
    ASSERT_TRUE(engine.LoadSceneNow(engine.GetBuildList().IndexOf("Varn_GamePlay")));
    engine.Step(1.0f / 60.0f);
    VarnManager* world = VarnManager::instance.Get();
    ASSERT_NE(world, nullptr);
    SceneObject& offer = world->gameAdsPanel->Object();
    offer.SetActive(true);
    engine.FindIncludingInactive("AimMarks")->SetActive(true);
    world->MobileOn();
    engine.Step(1.0f / 60.0f);

    UiService& ui = engine.Service<UiService>();
    ui.SetScreenSize({1280.0f, 720.0f});
    Rect panel;
    struct Item {
        std::string name;
        Rect rect;
    };
    std::vector<Item> others;
    ui.VisitGraphics([&](const UiService::DrawItem& item) {
        SceneObject& object = item.graphic.Object();
        // Graphics inside the offer are left out below, since they would overlap it themselves.
        if (&object == &offer) {
            panel = item.screenRect;
        } else if (!Within(object, offer)) {
            const bool control = object.GetComponent<Button>() != nullptr;
            const std::string& name = object.Name();
            if (control || name == "AimCenter" || name == "ValidTarget" || name == "MobileModel") {
                others.push_back({name, item.screenRect});
            }
        }
    });
    // An offer that was not drawn must not pass as one that covers nothing.
    ASSERT_GT(panel.width, 0.0f);
    bool sawCrosshair = false;
    bool sawPhone = false;
    for (const Item& other : others) {
        SCOPED_TRACE(other.name);
        sawCrosshair |= other.name == "AimCenter";
        sawPhone |= other.name == "MobileModel";
        const Rect overlap = Rect::Intersection(panel, other.rect);
        // Touching edges are allowed: an overlap 40 wide and 0 high has area 0.
        EXPECT_EQ(overlap.width * overlap.height, 0.0f);
    }
    // These two make sure the loop really compared the crosshair and the phone.
    EXPECT_TRUE(sawCrosshair);
    EXPECT_TRUE(sawPhone);
    Prefs::Close();
}

}  // namespace
}  // namespace varn::test
