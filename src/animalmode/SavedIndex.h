#pragma once

#include <cstddef>
#include <string_view>

#include "keys/PrefKeys.h"

namespace varn {

// The saved value of `key` as an index into a scene list of `size` entries. A damaged or
// hand-edited store can hold any number: a value outside the list logs an error naming the key,
// the value and the list, and gives entry 0, so the level still dresses itself. An empty list
// gives -1 (logged the same way); callers then change nothing.
int SavedIndex(const keys::IntKey& key, std::size_t size, std::string_view listName);

}  // namespace varn
