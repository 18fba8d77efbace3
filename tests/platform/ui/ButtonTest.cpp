/*
 * Exercises what happens between a click and the code it runs. The fixture puts a button on a box
 * inside a panel and points its bindings at a recorder, which logs the operations called on it.
 * Tests bind operations by name or add plain listeners, click through TryClick, then compare the
 * recorder's log with the expected calls. Refused or skipped bindings are checked through the text
 * they leave in the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"

namespace varn::test {
namespace {

using Calls = std::vector<std::string>;

class ButtonTest : public UiTest {
protected:
    // Members are built in declaration order, and the order matters: the play box needs the panel
    // as its parent, and the button is added to the play box.
    ButtonTest()
        : panel(Box("Panel", {0, 0}, {400, 400})),
          play(Box("Play", {0, 0}, {100, 40}, &panel)),
          button(play.AddComponent<Button>()),
          manager(MakeRecorder()) {}

    SceneObject& panel;
    SceneObject& play;
    Button& button;
    Recorder& manager;
};

TEST_F(ButtonTest, AClickRunsBindingsInOrderThenListeners) {
    std::vector<std::string> order;
    button.AddClickListener([&] { order.push_back("listener"); });
    ASSERT_TRUE(button.AddClickBinding(manager, "Hit"));
    ASSERT_TRUE(button.AddClickBinding(manager, "SelectCar", Value(3)));
    // The recorder logs this call by name alone and keeps the number in levels, so the value is
    // checked there as 2.0.
    ASSERT_TRUE(button.AddClickBinding(manager, "SetLevel", Value(2)));  // an int is taken for a float
    // Added after the bindings, this listener counts the calls made so far. Reading 3 shows that
    // the bindings had finished before it ran.
    button.AddClickListener([&] { order.push_back("after " + std::to_string(manager.calls.size()) + " calls"); });

    EXPECT_TRUE(button.TryClick());
    EXPECT_EQ(manager.calls, (Calls{"Hit", "SelectCar 3", "SetLevel"}));
    EXPECT_EQ(manager.levels, (std::vector<float>{2.0f}));
    EXPECT_EQ(order, (Calls{"listener", "after 3 calls"}));
}

TEST_F(ButtonTest, OnlyAUsableButtonCanBeClicked) {
    struct Case {
        const char* what;
        bool interactable, enabled, ownActive, parentActive;
        bool clicks;
    };
    // The first row is the baseline. The others switch off one condition at a time, so a failure
    // points at the condition that was ignored.
    const Case cases[] = {
        {"usable", true, true, true, true, true},
        {"not interactable", false, true, true, true, false},
        {"component disabled", true, false, true, true, false},
        {"object hidden", true, true, false, true, false},
        {"parent hidden", true, true, true, false, false},
    };
    button.AddClickBinding(manager, "Hit");
    for (const Case& c : cases) {
        manager.calls.clear();
        button.interactable = c.interactable;
        button.SetEnabled(c.enabled);
        play.SetActive(c.ownActive);
        panel.SetActive(c.parentActive);
        EXPECT_EQ(button.IsClickable(), c.clicks) << c.what;
        EXPECT_EQ(button.TryClick(), c.clicks) << c.what;
        // The named operation is found and reports success even when the button is unusable, but
        // it obeys the same check as TryClick. A usable button therefore logs two hits per case,
        // and an unusable one none.
        EXPECT_TRUE(CallOperation(button, "Click")) << c.what;
        EXPECT_EQ(manager.calls.size(), c.clicks ? 2u : 0u) << c.what;
    }
    // The last case left the panel hidden and the call log empty, so the single hit counted here
    // comes from InvokeClick, which does not ask whether the button is clickable.
    button.InvokeClick();
    EXPECT_EQ(manager.calls.size(), 1u) << "code can invoke a button a player cannot click";
}

TEST_F(ButtonTest, BadBindingsAreRefusedWithTheirNames) {
    SceneObject& other = engine.CreateObject("Other");
    struct Case {
        const char* what;
        std::function<bool()> bind;
        const char* message;
    };
    const Case cases[] = {
        {"unknown operation", [&] { return button.AddClickBinding(manager, "MobileOn"); },
         "Button on 'Play': 'Recorder' has no operation 'MobileOn'"},
        {"wrong argument kind", [&] { return button.AddClickBinding(manager, "SelectCar", Value(std::string("3"))); },
         "Button on 'Play': 'Recorder.SelectCar' takes int, not string"},
        {"missing argument", [&] { return button.AddClickBinding(manager, "SelectCar"); },
         "Button on 'Play': 'Recorder.SelectCar' takes int but the binding gives no argument"},
        {"a click has no float to pass on", [&] { return button.AddClickBinding(manager, "SetLevel"); },
         "'Recorder.SetLevel' takes float but the binding gives no argument"},
        {"argument to an operation taking none", [&] { return button.AddClickBinding(manager, "Hit", Value(1)); },
         "'Recorder.Hit' takes nothing, not int"},
        {"missing target", [&] { return button.AddClickBinding(ComponentRef(), "Hit"); },
         "Button on 'Play': cannot bind 'Hit': the target is missing"},
        {"unknown type", [&] { return button.AddClickBinding(manager.Object(), "VarnManagr", "Hit"); },
         "cannot bind 'VarnManagr.Hit': no component type is named 'VarnManagr'"},
        {"object without the component", [&] { return button.AddClickBinding(other, "Recorder", "Hit"); },
         "cannot bind 'Recorder.Hit': 'Other' has no Recorder"},
    };
    for (const Case& c : cases) {
        // Clearing per case keeps a message from an earlier refusal from satisfying the check for
        // this one.
        Log::Clear();
        EXPECT_FALSE(c.bind()) << c.what;
        EXPECT_TRUE(Log::Contains(c.message)) << c.what << ": " << (Log::Lines().empty() ? "" : Log::Lines()[0].text);
    }
    // A refusal leaves nothing behind. The binding added next is then the sole one, and it also
    // covers naming the target by object and component type.
    EXPECT_TRUE(button.ClickBindings().Empty());
    EXPECT_TRUE(button.AddClickBinding(manager.Object(), "Recorder", "SelectCar", Value(1)));
    button.TryClick();
    EXPECT_EQ(manager.car, 1);
}

TEST_F(ButtonTest, ABindingToADestroyedTargetIsSkippedWithAWarning) {
    Recorder& gone = MakeRecorder("Gone");
    button.AddClickBinding(gone, "Hit");
    // This second binding has a live target. Its one logged hit shows that the missing target
    // before it does not stop the rest of the click.
    button.AddClickBinding(manager, "Hit");
    engine.Destroy(gone.Object());
    engine.Step(1.0f / 60);
    button.TryClick();
    EXPECT_EQ(manager.calls, (Calls{"Hit"}));
    EXPECT_TRUE(Log::Contains("Button on 'Play': the target of 'Hit' no longer exists"));
}

TEST_F(ButtonTest, AClickThatHidesItsButtonStillRunsEveryBinding) {
    // Hiding the panel makes the button unclickable halfway through its own click. Usability is
    // decided before the bindings run, so Hit still follows Hide, and the next TryClick is the one
    // that fails.
    manager.toHide = ObjectRef(panel);
    button.AddClickBinding(manager, "Hide");
    button.AddClickBinding(manager, "Hit");
    EXPECT_TRUE(button.TryClick());
    EXPECT_EQ(manager.calls, (Calls{"Hide", "Hit"}));
    EXPECT_FALSE(button.TryClick());
}

TEST_F(ButtonTest, BindingsAndListenersAddedDuringAClickJoinFromTheNextOne) {
    int added = 0;
    button.AddClickListener([&] {
        // The counter goes from 0 to 1 in this test, so the binding gets 1 as its argument and
        // later clicks add nothing more. The first click runs neither addition; the second logs
        // SelectCar 1 and then the late listener, bindings before listeners.
        if (added++ == 0) {
            button.AddClickBinding(manager, "SelectCar", Value(added));
            button.AddClickListener([&] { manager.calls.push_back("late listener"); });
        }
    });
    button.TryClick();
    EXPECT_TRUE(manager.calls.empty());
    button.TryClick();
    EXPECT_EQ(manager.calls, (Calls{"SelectCar 1", "late listener"}));
}

}  // namespace
}  // namespace varn::test
