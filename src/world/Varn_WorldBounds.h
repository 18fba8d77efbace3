#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vec3.h"

namespace varn {

class Rigidbody;

// Keeps every body of the scene inside the play area: a square of `halfSize` round the
// origin on x and z, from the ground up to `ceiling`. The scene's walls stop what drives into
// the edge; this catches whatever gets past them or through the ground anyway (a body
// teleported by the game, a collider tunnelling at speed). A body that crossed a side is put
// back `inset` inside it with its outward motion taken away; a body that sank below the
// ground is set down upright on whatever surface is under it, stopped. It runs after all
// other updates, so nothing is left outside for a whole frame. It reads the bodies the physics
// world holds, and looks closer only at those whose transform was written since it last did.
class Varn_WorldBounds : public Component {
    VARN_COMPONENT(Varn_WorldBounds)

    // The bounds of the loaded world (the one created last).
    static Ref<Varn_WorldBounds> instance;

    float halfSize = 150.0f;
    float inset = 6.0f;
    // Height of the ground's top, how far below it a body counts as fallen through, the
    // highest a body may go, and how high above the surface a fallen body is set down.
    float groundHeight = 0.0f;
    float fallDepth = 0.5f;
    float ceiling = 200.0f;
    float setDownHeight = 1.0f;
    // Bodies brought back so far (a count for the log and for tests).
    int broughtBack = 0;
    // The streets' centre lines (the scene's): the hero who crossed a side is brought back to
    // the nearest point of one, not to the edge, so a bail-out over the country lands on a
    // street of the city.
    struct Street {
        Vec3 from;
        Vec3 to;
    };
    std::vector<Street> streets;

    void OnCreate() override;
    void LateUpdate() override;

    // True when the point lies inside the play area (sides, ground and ceiling).
    bool Contains(Vec3 point) const;
    // Brings one body back when it is outside; true when it moved it.
    bool Keep(Rigidbody& body);

private:
    // The point of the streets nearest to `point` on the ground plane (`point` without streets).
    Vec3 NearestStreet(Vec3 point) const;
    // A body as last checked: one whose transform was not written since cannot have left.
    struct Checked {
        const Rigidbody* body = nullptr;
        std::uint64_t version = 0;
    };

    Vec3 SurfaceBelow(Vec3 point) const;
    bool MovedSinceChecked(std::size_t slot, const Rigidbody& body);

    std::vector<Checked> checked_;
};

}  // namespace varn
