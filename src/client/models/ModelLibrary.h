#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "client/models/ProceduralModel.h"

namespace varn {

// The procedural models the client can draw, one per kind, found by kind name. The shared
// library holds every built-in kind (the hero forms, people, vehicles and creatures); a new
// kind is one Register call with a model assembled by ModelBuilder.
class ModelLibrary {
public:
    // The library with every built-in kind, built on first use.
    static ModelLibrary& Shared();

    // Adds a kind (or replaces the kind of that name); returns its id.
    int Register(ProceduralModel model);
    // The id of a kind, or -1.
    int Find(std::string_view name) const;
    const ProceduralModel& Get(int id) const { return models_[static_cast<std::size_t>(id)]; }
    std::size_t Size() const { return models_.size(); }

private:
    std::vector<ProceduralModel> models_;
};

// The built-in kinds, by family (each adds its kinds to the library).
namespace HeroModels {
void AddTo(ModelLibrary& library);
}
namespace VehicleModels {
void AddTo(ModelLibrary& library);
}
namespace CreatureModels {
void AddTo(ModelLibrary& library);
}
namespace WildCreatureModels {
void AddTo(ModelLibrary& library);
}

}  // namespace varn
