/*
 * Keeps a process-wide list of reset functions, without duplicates, and runs them in the order
 * they were added.
 */
#include "platform/engine/ClassStateRegistry.h"

#include <algorithm>
#include <vector>

namespace varn {
namespace {

std::vector<ClassStateRegistry::Reset>& Resets() {
    // Built on first use, so Add works even during static initialisation.
    static std::vector<ClassStateRegistry::Reset> resets;
    return resets;
}

}  // namespace

void ClassStateRegistry::Add(Reset reset) {
    if (reset == nullptr) return;
    std::vector<Reset>& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}

void ClassStateRegistry::ResetAll() {
    // A reset must not add a new one, since growing the vector would invalidate this loop.
    for (Reset reset : Resets()) reset();
}

std::size_t ClassStateRegistry::Count() {
    return Resets().size();
}

}  // namespace varn
