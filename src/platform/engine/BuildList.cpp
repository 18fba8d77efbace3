/*
 * Stores scene builders in a vector addressed by build index, where an entry with an empty builder
 * counts as absent. The lookups by index go through Has, so a gap and an index out of range get
 * the same answer.
 */
#include "platform/engine/BuildList.h"

namespace varn {

void BuildList::Add(int index, std::string name, Builder builder) {
    if (index < 0) return;
    // Adding index 3 to an empty list makes four entries, and Count includes the three gaps.
    if (static_cast<std::size_t>(index) >= entries_.size()) entries_.resize(static_cast<std::size_t>(index) + 1);
    entries_[static_cast<std::size_t>(index)] = {std::move(name), std::move(builder)};
}

int BuildList::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].builder && entries_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

bool BuildList::Has(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < entries_.size() &&
           static_cast<bool>(entries_[static_cast<std::size_t>(index)].builder);
}

const std::string& BuildList::NameOf(int index) const {
    static const std::string none;
    return Has(index) ? entries_[static_cast<std::size_t>(index)].name : none;
}

const BuildList::Builder* BuildList::BuilderOf(int index) const {
    return Has(index) ? &entries_[static_cast<std::size_t>(index)].builder : nullptr;
}

}  // namespace varn
