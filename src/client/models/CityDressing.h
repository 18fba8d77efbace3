#pragma once

#include <string>
#include <vector>

#include "client/Mat4.h"
#include "client/SceneDrawList.h"
#include "platform/engine/Color.h"

namespace varn {

// Detail the city's plain blocks lack, added where they are drawn: rows of windows between
// pillars on every building's walls, and pavements with kerbs and white edge lines along
// every street. It only adds copies of the kit's box; the scene is not changed.
class CityDressing {
public:
    void Begin();
    // Dresses a drawn box (its world matrix, unit cube scaled) when its name says what it is.
    void Dress(const std::string& name, const Mat4& world, Color color);
    void Emit(SceneDrawList& out);

    static constexpr float kStoreyHeight = 3.2f;
    static constexpr float kBayWidth = 3.5f;
    static constexpr float kPavementWidth = 2.5f;

private:
    void Facade(const Mat4& world, Vec3 size, Color color);
    void Street(const Mat4& world, Vec3 size);
    void Add(const Mat4& world, Vec3 center, Vec3 size, Color color);

    std::vector<MeshInstance> boxes_;
};

}  // namespace varn
