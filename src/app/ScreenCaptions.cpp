/*
 * Resolves a caption from a player script to a control or text on a PlayerScreen. Plain strips the
 * wanted text of tags and spare blanks; Find and Shows then compare it with captions and chips as
 * they stand. FindTouch compares input names exactly instead. Listing supplies what a failed Find
 * reports.
 */
#include "app/ScreenCaptions.h"

#include <cctype>

#include "app/ScenarioLexer.h"

namespace varn {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// `<b>`, `</color>`, `<size=20>`: a tag starts with a letter or a slash right after `<`.
std::size_t TagLength(std::string_view text, std::size_t at) {
    // The shortest tag takes three characters, so with fewer left this is plain text and `at + 1`
    // is never read past the end.
    if (at + 2 >= text.size() || text[at] != '<') return 0;
    const char first = text[at + 1];
    if (first != '/' && std::isalpha(static_cast<unsigned char>(first)) == 0) return 0;
    const std::size_t end = text.find('>', at + 1);
    // A one-letter tag at 0 closes at 2, giving 3. An unclosed `<` gives 0 and stays as text.
    return end == std::string_view::npos ? 0 : end - at + 1;
}

std::string Describe(const PlayerScreen::Control& control) {
    std::string text = ScenarioLexer::Quote(control.caption);
    if (!control.chip.empty()) text += " [" + control.chip + "]";
    if (!control.usable) text += " (greyed out)";
    return text;
}

// Without the empty-chip test, an empty `wanted` would match every control that has no chip.
bool Reads(const PlayerScreen::Control& control, const std::string& wanted) {
    return control.caption == wanted || (!control.chip.empty() && control.chip == wanted);
}

}  // namespace

std::string ScreenCaptions::Plain(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    bool blank = false;
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t tag = TagLength(text, i); tag > 0) {
            i += tag;
            continue;
        }
        const char c = text[i++];
        if (IsBlank(c)) {
            // A blank is only noted here and written before the next visible character, so a run
            // becomes one space, and blanks at either end leave nothing.
            blank = !plain.empty();
            continue;
        }
        if (blank) plain += ' ';
        blank = false;
        plain += c;
    }
    return plain;
}

ScreenCaptions::Match ScreenCaptions::Find(const PlayerScreen& screen, std::string_view caption) {
    const std::string wanted = Plain(caption);
    Match match;
    int found = 0;
    for (const PlayerScreen::Control& control : screen.controls) {
        if (!Reads(control, wanted)) continue;
        // Counting goes on after the first hit to tell one from several. The pointer leads into
        // `screen.controls`, so the screen must outlive the match.
        if (++found == 1) match.control = &control;
    }
    if (found == 1) return match;
    match.control = nullptr;
    match.error = found == 0 ? "no control on the screen reads " + ScenarioLexer::Quote(wanted)
                             : std::to_string(found) + " controls read " + ScenarioLexer::Quote(wanted);
    match.error += "; on the screen: " + Listing(screen);
    return match;
}

ScreenCaptions::Match ScreenCaptions::FindTouch(const PlayerScreen& screen, std::string_view touchName) {
    Match match;
    std::string touches;
    for (const PlayerScreen::Control& control : screen.controls) {
        if (control.touchName.empty()) continue;
        // The first of equal names wins; the loop runs on to list every touch name for the error.
        if (control.touchName == touchName && match.control == nullptr) match.control = &control;
        touches += (touches.empty() ? "" : ", ") + control.touchName;
    }
    if (match.control == nullptr) {
        match.error = "no touch control '" + std::string(touchName) +
                      "' is on the screen; touch controls shown: " + (touches.empty() ? std::string("none") : touches);
    }
    return match;
}

bool ScreenCaptions::Shows(const PlayerScreen& screen, std::string_view text) {
    const std::string wanted = Plain(text);
    for (const PlayerScreen::Control& control : screen.controls) {
        // Part of a caption is enough, but a chip must match whole: `Play` is found in `Play
        // again`, `Sp` not in `Space`.
        if (Reads(control, wanted) || control.caption.find(wanted) != std::string::npos) return true;
    }
    for (const std::string& shown : screen.texts) {
        if (shown.find(wanted) != std::string::npos) return true;
    }
    return false;
}

std::string ScreenCaptions::Listing(const PlayerScreen& screen) {
    if (screen.controls.empty()) return "no controls";
    std::string list;
    for (const PlayerScreen::Control& control : screen.controls) {
        if (!list.empty()) list += ", ";
        list += Describe(control);
    }
    return list;
}

}  // namespace varn
