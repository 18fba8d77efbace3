/*
 * Checks a stored number against a list's length before it serves as an index.
 */
#include "animalmode/SavedIndex.h"

#include <string>

#include "platform/engine/Log.h"

namespace varn {

int SavedIndex(const keys::IntKey& key, std::size_t size, std::string_view listName) {
    const int value = keys::Read(key);
    if (value >= 0 && static_cast<std::size_t>(value) < size) return value;
    // With 3 entries a stored 7 gives 0; with none, even a stored 0 gives -1.
    const int fallback = size > 0 ? 0 : -1;
    Log::Error(std::string(listName) + ": saved \"" + key.name + "\" = " + std::to_string(value) +
               " is outside the list (" + std::to_string(size) + " entries); " +
               (fallback == 0 ? "entry 0 is used" : "nothing changed"));
    return fallback;
}

}  // namespace varn
