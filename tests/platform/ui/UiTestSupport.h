#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"

namespace varn::test {

// A binding target that records every call made to it, in order.
class Recorder : public Component {
    VARN_COMPONENT(Recorder)

    std::vector<std::string> calls;
    std::vector<float> levels;
    int car = -1;
    // Hide() deactivates this object.
    ObjectRef toHide;

    void Hit() { calls.push_back("Hit"); }
    void SetLevel(float level) {
        calls.push_back("SetLevel");
        levels.push_back(level);
    }
    void SelectCar(int index) {
        car = index;
        calls.push_back("SelectCar " + std::to_string(index));
    }
    void Hide() {
        calls.push_back("Hide");
        if (SceneObject* o = toHide.Get()) o->SetActive(false);
    }
};

// An engine with one 1280 x 720 canvas on a screen of the same size, so canvas units and
// screen pixels coincide until a test changes the screen.
class UiTest : public ::testing::Test {
protected:
    UiTest() : canvasObject(engine.CreateObject("Canvas")), canvas(canvasObject.AddComponent<Canvas>()) {
        canvasObject.AddComponent<RectTransform>();
        Log::Clear();
    }

    UiService& Ui() { return engine.Service<UiService>(); }

    // An object with a RectTransform centred at `center` (from its parent's centre) and,
    // unless told otherwise, an image that catches the pointer.
    SceneObject& Box(std::string_view name, Vec2 center, Vec2 size, SceneObject* parent = nullptr,
                     bool withImage = true) {
        SceneObject& o = engine.CreateObject(name, parent != nullptr ? parent : &canvasObject);
        o.AddComponent<RectTransform>().SetCentered(center, size);
        if (withImage) o.AddComponent<Image>();
        return o;
    }

    // The screen point at the centre of an object's rectangle.
    static Vec2 CenterOf(const SceneObject& o) { return o.GetComponent<RectTransform>()->ScreenRect().Center(); }

    Recorder& MakeRecorder(std::string_view name = "Manager") {
        return engine.CreateObject(name).AddComponent<Recorder>();
    }

    Engine engine;
    SceneObject& canvasObject;
    Canvas& canvas;
};

}  // namespace varn::test
