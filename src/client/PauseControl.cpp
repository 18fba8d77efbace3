#include "client/PauseControl.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiService.h"

namespace varn {

namespace {
bool MentionsPause(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"pause", "resume", "continue"}) {
        if (lowered.find(word) != std::string::npos) return true;
    }
    return false;
}

bool IsPauseButton(const Button& button) {
    if (MentionsPause(button.Object().Name())) return true;
    for (const Binding& binding : button.ClickBindings().All()) {
        if (MentionsPause(binding.operation)) return true;
    }
    return false;
}
}  // namespace

Button* PauseControl::Find(UiService& ui) {
    Button* found = nullptr;
    ui.VisitGraphics([&](const UiService::DrawItem& item) {
        Button* button = item.graphic.Object().GetComponent<Button>();
        if (button != nullptr && button->IsClickable() && IsPauseButton(*button)) found = button;
    });
    return found;
}

bool PauseControl::Press(UiService& ui) {
    Button* button = Find(ui);
    return button != nullptr && button->TryClick();
}

}  // namespace varn
