/*
 * Keeps the models in one vector, where a model's position is its id, and finds them by comparing
 * names one by one.
 */
#include "client/models/ModelLibrary.h"

#include <utility>

namespace varn {

ModelLibrary& ModelLibrary::Shared() {
    static ModelLibrary library = [] {
        ModelLibrary built;
        HeroModels::AddTo(built);
        VehicleModels::AddTo(built);
        CreatureModels::AddTo(built);
        WildCreatureModels::AddTo(built);
        return built;
    }();
    return library;
}

int ModelLibrary::Register(ProceduralModel model) {
    // Looked up before the move below empties the name. Replacing in place keeps the id and leaves
    // one entry per name.
    const int existing = Find(model.name);
    if (existing >= 0) {
        models_[static_cast<std::size_t>(existing)] = std::move(model);
        return existing;
    }
    models_.push_back(std::move(model));
    return static_cast<int>(models_.size()) - 1;
}

int ModelLibrary::Find(std::string_view name) const {
    for (std::size_t i = 0; i < models_.size(); ++i) {
        if (models_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace varn
