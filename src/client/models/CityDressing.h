#pragma once

#include <string>
#include <utility>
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
    struct Street {
        Mat4 world;
        Vec3 size;
        Vec3 center;
        bool alongZ = true;
    };

    void Facade(const Mat4& world, Vec3 size, Color color);
    // The pavements, kerbs and lines of one street, broken where other streets cross it.
    void Dress(const Street& street);
    void Segment(const Street& street, float from, float to);
    void Add(const Mat4& world, Vec3 center, Vec3 size, Color color);

    std::vector<MeshInstance> boxes_;
    std::vector<Street> streets_;
    std::vector<std::pair<float, float>> gaps_;
};

}  // namespace varn
