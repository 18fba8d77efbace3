#include "client/models/CityDressing.h"

#include <algorithm>
#include <cmath>

#include "client/models/KitMeshes.h"

namespace varn {

namespace {
constexpr Color kGlass{0.16f, 0.22f, 0.32f, 1.0f};
constexpr Color kLitGlass{0.85f, 0.78f, 0.5f, 1.0f};
constexpr Color kPavement{0.62f, 0.6f, 0.57f, 1.0f};
constexpr Color kKerb{0.8f, 0.79f, 0.76f, 1.0f};
constexpr Color kEdgeLine{0.92f, 0.92f, 0.9f, 1.0f};
// How far detail stands off the wall it is on, so it never flickers into it.
constexpr float kStandOff = 0.04f;

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

float AxisLength(const Mat4& m, int column) {
    return Vec3(m.At(0, column), m.At(1, column), m.At(2, column)).Length();
}

// A repeatable 0..1 value per window, so lit windows stay lit from frame to frame.
float Hash(int a, int b, int c) {
    std::uint32_t h = static_cast<std::uint32_t>(a * 73856093) ^ static_cast<std::uint32_t>(b * 19349663) ^
                      static_cast<std::uint32_t>(c * 83492791);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}
}  // namespace

void CityDressing::Begin() {
    boxes_.clear();
    streets_.clear();
}

void CityDressing::Add(const Mat4& world, Vec3 center, Vec3 size, Color color) {
    MeshInstance instance;
    instance.model = world * Mat4::TRS(center, Quat::Identity(), size);
    instance.color = color;
    boxes_.push_back(instance);
}

void CityDressing::Dress(const std::string& name, const Mat4& world, Color color) {
    const Vec3 size{AxisLength(world, 0), AxisLength(world, 1), AxisLength(world, 2)};
    if (size.x < 1e-3f || size.y < 1e-3f || size.z < 1e-3f) return;
    if (StartsWith(name, "Tower") || StartsWith(name, "Building")) {
        Facade(world, size, color);
    } else if (StartsWith(name, "StreetNS") || StartsWith(name, "StreetEW")) {
        // Dressed once every street of the frame is known, to leave the crossings open.
        streets_.push_back({world, size, world.TransformPoint({}), size.z >= size.x});
    }
}

// Works in the box's own unit frame: a length of L metres along an axis of size S is L / S.
void CityDressing::Facade(const Mat4& world, Vec3 size, Color color) {
    if (size.y < kStoreyHeight * 1.5f) return;
    const int storeys = static_cast<int>((size.y - 1.0f) / kStoreyHeight);
    const Color pillar{color.r * 0.85f, color.g * 0.85f, color.b * 0.85f, 1.0f};
    const Vec3 unit{1.0f / size.x, 1.0f / size.y, 1.0f / size.z};
    // Four walls: along x at both ends of z, along z at both ends of x.
    for (int wall = 0; wall < 4; ++wall) {
        const bool alongX = wall < 2;
        const float side = wall % 2 == 0 ? 1.0f : -1.0f;
        const float width = alongX ? size.x : size.z;
        const float out = 0.5f + kStandOff * (alongX ? unit.z : unit.x);
        const float thin = 0.04f * (alongX ? unit.z : unit.x);
        const auto place = [&](float along, float y, float w, float h, Color c, float depth) {
            const Vec3 center = alongX ? Vec3{along, y, side * (out + depth)} : Vec3{side * (out + depth), y, along};
            const Vec3 extent = alongX ? Vec3{w, h, thin} : Vec3{thin, h, w};
            Add(world, center, extent, c);
        };
        for (int s = 0; s < storeys; ++s) {
            const float y = (1.4f + kStoreyHeight * static_cast<float>(s) + 0.6f) * unit.y - 0.5f;
            // One band of glass a storey, some of it lit.
            const bool lit = Hash(wall, s, static_cast<int>(size.x * 10.0f + size.z)) > 0.82f;
            place(0.0f, y, 0.92f, 1.4f * unit.y, lit ? kLitGlass : kGlass, 0.0f);
        }
        const int bays = std::max(1, static_cast<int>(width / kBayWidth));
        const float bay = 1.0f / static_cast<float>(bays);
        const float pillarWidth = 0.45f / width;
        for (int p = 1; p < bays; ++p) {
            place(-0.5f + bay * static_cast<float>(p), 0.0f, pillarWidth, 0.98f, pillar, thin);
        }
        // A ledge under the roof.
        place(0.0f, 0.5f - 0.3f * unit.y, 1.0f, 0.6f * unit.y, pillar, thin);
    }
}

// A stretch of the street from `from` to `to` along it (in the street's unit frame).
void CityDressing::Segment(const Street& street, float from, float to) {
    if (to - from < 1e-4f) return;
    const Vec3 size = street.size;
    const float across = street.alongZ ? size.x : size.z;
    const float pavement = kPavementWidth / across;
    const float height = 0.16f / size.y;
    const float kerb = 0.25f / across;
    const float mid = (from + to) * 0.5f;
    const float length = to - from;
    for (float side : {-1.0f, 1.0f}) {
        const float y = -0.5f + height * 0.5f;
        const struct {
            float at, y, width, height;
            Color color;
        } strips[] = {
            {side * (0.5f + pavement * 0.5f), y, pavement, height, kPavement},
            {side * (0.5f + kerb * 0.5f), y + 0.01f / size.y, kerb, height, kKerb},
            {side * (0.5f - 0.6f / across), 0.5f + 0.006f / size.y, 0.15f / across, 0.01f / size.y, kEdgeLine}};
        for (const auto& strip : strips) {
            if (street.alongZ) {
                Add(street.world, {strip.at, strip.y, mid}, {strip.width, strip.height, length}, strip.color);
            } else {
                Add(street.world, {mid, strip.y, strip.at}, {length, strip.height, strip.width}, strip.color);
            }
        }
    }
}

void CityDressing::Dress(const Street& street) {
    // Where each crossing street (with its pavements) lies along this one, in unit lengths.
    gaps_.clear();
    const float length = street.alongZ ? street.size.z : street.size.x;
    for (const Street& other : streets_) {
        if (other.alongZ == street.alongZ) continue;
        const float at = street.alongZ ? other.center.z - street.center.z : other.center.x - street.center.x;
        const float half = (street.alongZ ? other.size.z : other.size.x) * 0.5f + kPavementWidth;
        gaps_.emplace_back((at - half) / length, (at + half) / length);
    }
    std::sort(gaps_.begin(), gaps_.end());
    float from = -0.5f;
    for (const auto& [start, end] : gaps_) {
        Segment(street, from, std::min(start, 0.5f));
        from = std::max(from, end);
        if (from >= 0.5f) return;
    }
    Segment(street, from, 0.5f);
}

void CityDressing::Emit(SceneDrawList& out) {
    for (const Street& street : streets_) Dress(street);
    if (boxes_.empty()) return;
    auto& batch = out.Batch(KitMeshes::Of(KitShape::Box), nullptr, false, false).instances;
    batch.insert(batch.end(), boxes_.begin(), boxes_.end());
}

}  // namespace varn
