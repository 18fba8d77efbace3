#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class SceneObject;

// What a client with models draws an object as. The scene builds its heroes, people, vehicles
// and creatures from a few simple shapes (the parts); this tag says which model of the client's
// table stands for them: `kind` names the model's family ("Hero", "Car", "Creature"), `variant`
// the one of the family ("Yeti", "Vintage", "Wolf"; empty when the family has one), and `seat`
// how a figure holds itself when it is not on its own feet ("Seated" in a car, "Astride" on a
// bike or the dinosaur; empty otherwise). The listed parts are hidden and the model is drawn
// in their place, painted in the first part's colour. An empty kind says the object is drawn as
// the shapes it is built of, on purpose (a check of the scenes takes an untagged figure or
// vehicle for a forgotten tag). Headless runs draw nothing and read none of it; the game's
// rules never do.
class ModelTag : public Component {
    VARN_COMPONENT(ModelTag)

    static constexpr const char* kSeated = "Seated";
    static constexpr const char* kAstride = "Astride";

    std::string kind;
    std::string variant;
    std::string seat;
    std::vector<ObjectRef> parts;

    // Tags `root` (once: a second call changes the tag it has) with the parts named, each the
    // nearest object of that name under `root`. A name with no such object is logged as an
    // error naming the object and the part, and left out.
    static ModelTag& Set(SceneObject& root, std::string kind, std::string variant,
                         std::initializer_list<std::string_view> partNames, std::string seat = {});
    // Adds the nearest object of this name under the tagged object to the parts.
    void AddPart(std::string_view name);
    bool IsPart(const SceneObject& object) const;
};

}  // namespace varn
