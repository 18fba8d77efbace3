/*
 * Alternates between showing object1 alone and showing it together with object2. Update only
 * counts time; the change happens when SwitchObjects is called, which also restarts the count.
 */
#include "frontend/ObjectVisibilityToggle.h"

#include "frontend/ScreenKit.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace varn {

void ObjectVisibilityToggle::OnStart() {
    // Looked up once, so it stays null if object1 has no Animator at this point.
    animator1 = object1 ? object1->GetComponent<Animator>() : nullptr;
    if (animator1 != nullptr) animator1->SetEnabled(true);
    screen::Show(object2, false);
}

void ObjectVisibilityToggle::Update() {
    timer += Time::DeltaTime();
}

// The flag really decides object2: object1 is shown in both branches, while object2 appears when
// the flag is set and hides when it is not. The flag then flips, so calls alternate.
void ObjectVisibilityToggle::SwitchObjects() {
    if (isObject1Active) {
        screen::Show(object1, true);
        screen::Show(object2, true);
    } else {
        screen::Show(object2, false);
        if (animator1 != nullptr) animator1->SetEnabled(true);
        screen::Show(object1, true);
    }
    timer = 0.0f;
    isObject1Active = !isObject1Active;
}

VARN_REGISTER(ObjectVisibilityToggle, Component) {
    type.Field("object1", &ObjectVisibilityToggle::object1);
    type.Field("object2", &ObjectVisibilityToggle::object2);
    type.Field("switchTime", &ObjectVisibilityToggle::switchTime);
    type.Property("timer", &ObjectVisibilityToggle::Timer);
    type.Operation("SwitchObjects", &ObjectVisibilityToggle::SwitchObjects);
}

}  // namespace varn
