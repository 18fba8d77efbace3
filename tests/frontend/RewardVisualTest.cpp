#include <gtest/gtest.h>

#include <string>

#include "frontend/Varn_MMenu.h"
#include "frontend/Varn_SquirrelSelection.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"

namespace varn {
namespace {

// A reward panel shows its visual with it: the one the screen names, or its first child when
// the scene names none. The named visual need not be the first child.
class RewardVisual : public ::testing::Test {
protected:
    RewardVisual() { Prefs::Close(); }
    ~RewardVisual() override { Prefs::Close(); }

    // An inactive panel with two inactive children, "First" and "Second".
    SceneObject& Panel(const char* name) {
        SceneObject& panel = engine.CreateObject(name);
        engine.CreateObject("First", &panel).SetActive(false);
        engine.CreateObject("Second", &panel).SetActive(false);
        panel.SetActive(false);
        return panel;
    }
    // The panel is up with the named visual (its second child) or else its first child.
    static void ExpectShown(const SceneObject& panel, bool named) {
        EXPECT_TRUE(panel.ActiveSelf());
        EXPECT_EQ(panel.Child(0)->ActiveSelf(), !named);
        EXPECT_EQ(panel.Child(1)->ActiveSelf(), named);
    }

    Engine engine;
};

TEST_F(RewardVisual, TheMenusLoadingPanelShowsTheVisualItNames) {
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "named" : "first child");
        SceneObject& panel = Panel("RewardLoading");
        auto& menu = engine.CreateObject("Menu").AddComponent<Varn_MMenu>();
        menu.RewardLoading = panel.Self();
        if (named) menu.RewardLoadingVisual = panel.Child(1)->Self();
        menu.FreeCoinClick();
        ExpectShown(panel, named);
    }
}

TEST_F(RewardVisual, TheClaimOverlayShowsTheVisualItNames) {
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "named" : "first child");
        SceneObject& overlay = Panel("RewardConvas");
        auto& selection = engine.CreateObject("Selection").AddComponent<Varn_SquirrelSelection>();
        selection.RewardConvas = overlay.Self();
        if (named) selection.RewardConvasVisual = overlay.Child(1)->Self();
        selection.ClaimPlayer();
        ExpectShown(overlay, named);
    }
}

}  // namespace
}  // namespace varn
