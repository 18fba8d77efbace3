/*
 * Looks through the drawn interface for a clickable button that pauses or resumes, and clicks it.
 * Press relies on Find, which puts every visited graphic through IsPauseButton; nothing is
 * remembered between calls, so a button that has gone is never clicked from an old pointer.
 */
#include "client/PauseControl.h"

#include <cctype>
#include <string_view>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiService.h"

namespace varn {

namespace {
// Case-insensitive, without a lowered copy: the client looks for the control every frame.
bool Contains(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        // Only the text is lowered, so the word has to be in lower case already: "Pause" as the
        // word would match nothing.
        std::size_t i = 0;
        while (i < word.size() && std::tolower(static_cast<unsigned char>(text[at + i])) == word[i]) ++i;
        if (i == word.size()) return true;
    }
    return false;
}

bool MentionsPause(std::string_view text) {
    for (std::string_view word : {"pause", "resume", "continue"}) {
        if (Contains(text, word)) return true;
    }
    return false;
}

}  // namespace

bool PauseControl::IsPauseButton(const Button& button) {
    if (MentionsPause(button.Object().Name())) return true;
    for (const Binding& binding : button.ClickBindings().All()) {
        if (MentionsPause(binding.operation)) return true;
    }
    return false;
}

Button* PauseControl::Find(UiService& ui) {
    Button* found = nullptr;
    ui.VisitGraphics([&](const UiService::DrawItem& item) {
        Button* button = item.graphic.Object().GetComponent<Button>();
        // A later match replaces an earlier one, so the last button in draw order wins.
        if (button != nullptr && button->IsClickable() && IsPauseButton(*button)) found = button;
    });
    return found;
}

bool PauseControl::Press(UiService& ui) {
    Button* button = Find(ui);
    return button != nullptr && button->TryClick();
}

}  // namespace varn
