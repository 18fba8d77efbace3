#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/BuildList.h"

namespace varn {

// Scenes that show one model alone against a plain sky, framed from the front quarter, for
// screenshots of every kind: `varn screenshot Model:Yeti yeti.png`. Each scene builds the
// same stand-in object the game would (the object's name and its first stand-in part), so
// what is pictured is what the game draws. "Model:NAME:walk" pictures it walking (or
// driven), "Model:NAME:ridden" a car with the hero at the wheel, a bike with its rider.
class ModelGallery {
public:
    static constexpr std::string_view kPrefix = "Model:";
    // The gallery's plain background.
    static constexpr std::uint8_t kBackgroundRgb[3] = {140, 158, 178};

    static bool Names(std::string_view scene) { return scene.substr(0, kPrefix.size()) == kPrefix; }
    // Every kind's scene, "Model:" followed by the kind's name (and the walking ones).
    static BuildList Scenes();
    // The kinds that have a gallery scene, in library order.
    static std::vector<std::string> Kinds();
};

}  // namespace varn
