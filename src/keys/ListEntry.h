#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "keys/PrefKeys.h"
#include "platform/engine/Ref.h"

namespace varn {

class SceneObject;

// Scene lists are indexed by saved indices ("MyPlayer", "Car", "Missions", ...). The store can
// hold any number (a damaged or hand-edited file), so every such look-up goes through these
// helpers: an index outside the list logs an error naming the list, the key and the value, and
// gives null, and the caller then leaves everything as it was. An entry the scene left empty
// (or whose object is gone) gives null without a message; callers skip it like any missing
// object.

// Logs the error for an index outside a list. `key` names where the index came from (a saved
// key, or empty for an index fixed in code).
void ReportIndexOutside(std::string_view listName, std::string_view key, int index, std::size_t size);

// The entry at `index`, or null (logged) when the index is outside the list.
template <class T>
T* ListEntry(std::vector<T>& list, int index, std::string_view listName, std::string_view key = {}) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        ReportIndexOutside(listName, key, index, list.size());
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}
template <class T>
const T* ListEntry(const std::vector<T>& list, int index, std::string_view listName, std::string_view key = {}) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        ReportIndexOutside(listName, key, index, list.size());
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)];
}

// The object at `index` of an object list: null when the index is outside (logged) or the entry
// is empty.
SceneObject* ListObject(const std::vector<ObjectRef>& list, int index, std::string_view listName,
                        std::string_view key = {});

// The object that the saved value of `key` picks from the list.
SceneObject* SavedEntry(const std::vector<ObjectRef>& list, const keys::IntKey& key, std::string_view listName);

// Whether an index fits a list (no message): for code that tests before it decides.
inline bool IndexFits(std::size_t size, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

}  // namespace varn
