/*
 * Words the error for an index outside a list and turns a list plus a fixed or saved index into an
 * object or null.
 */
#include "keys/ListEntry.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

namespace varn {

void ReportIndexOutside(std::string_view listName, std::string_view key, int index, std::size_t size) {
    std::string text(listName);
    if (key.empty()) {
        text += ": entry " + std::to_string(index);
    } else {
        // With a key the text reads like: Cars: saved "Car" = 7 is outside the list (5 entries).
        text += ": saved \"" + std::string(key) + "\" = " + std::to_string(index);
    }
    text += " is outside the list (" + std::to_string(size) + " entries); nothing changed";
    Log::Error(text);
}

SceneObject* ListObject(const std::vector<ObjectRef>& list, int index, std::string_view listName,
                        std::string_view key) {
    const ObjectRef* entry = ListEntry(list, index, listName, key);
    return entry != nullptr ? entry->Get() : nullptr;
}

SceneObject* SavedEntry(const std::vector<ObjectRef>& list, const keys::IntKey& key, std::string_view listName) {
    // The name becomes a string_view, so `key` must have one.
    return ListObject(list, keys::Read(key), listName, key.name);
}

}  // namespace varn
