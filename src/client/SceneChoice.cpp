/*
 * Turns a requested scene name or number into a build index that the list confirms with Has. A
 * request that fails is an error and never falls through to the defaults.
 */
#include "client/SceneChoice.h"

#include <charconv>

#include "platform/engine/BuildList.h"

namespace varn {

bool SceneChoice::IsIndex(std::string_view text) {
    // At most eight digits, so the value fits an int; longer digit strings are looked up as names.
    return !text.empty() && text.size() < 9 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int SceneChoice::Resolve(const BuildList& scenes, std::string_view asked, std::string& error) {
    if (!asked.empty()) {
        int index = -1;
        if (IsIndex(asked)) {
            std::from_chars(asked.data(), asked.data() + asked.size(), index);
        } else {
            index = scenes.IndexOf(asked);
        }
        if (index < 0 || !scenes.Has(index)) {
            error = "no scene '" + std::string(asked) + "' in the build list";
            return -1;
        }
        return index;
    }
    // The test scene is only passed over here; the last loop can still return it.
    if (scenes.Has(0) && scenes.NameOf(0) != kRunnerTest) return 0;
    if (const int openWorld = scenes.IndexOf(kOpenWorld); openWorld >= 0 && scenes.Has(openWorld)) return openWorld;
    for (int index = 0; index < scenes.Count(); ++index) {
        if (scenes.Has(index)) return index;
    }
    error = "the build list has no scenes";
    return -1;
}

}  // namespace varn
