// The creatures: the ridden dinosaur (a long neck, plates along the back, a long tail) and
// the dog. Four-legged kinds walk with the arm bones as front legs and the leg bones as hind
// legs. New kinds (the animals of other modes) are added here the same way.
#include <utility>

#include "client/models/ModelBuilder.h"
#include "client/models/ModelLibrary.h"

namespace varn {

namespace {
using S = KitShape;
// Also the colour of the dog's nose, so a change here shows on more than the eyes.
constexpr Color kEye{0.05f, 0.05f, 0.06f, 1.0f};

// Four legs, each a box hanging from its hip at `hipY`.
void FourLegs(ModelBuilder& b, float x, float front, float rear, float hipY, Vec3 size, Tint tint, Color foot) {
    const std::pair<Bone, Vec3> legs[] = {{Bone::ArmLeft, {-x, hipY, front}},
                                          {Bone::ArmRight, {x, hipY, front}},
                                          {Bone::LegLeft, {-x, hipY, rear}},
                                          {Bone::LegRight, {x, hipY, rear}}};
    for (const auto& [bone, hip] : legs) {
        // Part positions are measured from the model's origin, not from the hip. The box runs from
        // the hip down to hipY - size.y, so a leg meets the ground when the two are equal: the
        // dinosaur's 1.6 and 1.6 put its centre at 0.8. The foot's height comes from size.x
        // instead: 0.55 gives a slab 0.22 high centred at 0.11, resting on 0.
        b.On(bone, hip)
            .AddPainted(S::Box, {hip.x, hipY - size.y * 0.5f, hip.z}, size, tint)
            .Add(S::Box, {hip.x, size.x * 0.2f, hip.z + size.z * 0.1f}, {size.x * 1.1f, size.x * 0.4f, size.z * 1.3f},
                 foot);
    }
}

ProceduralModel Dinosaur() {
    ModelBuilder b("Dinosaur");
    const Color plate{0.85f, 0.45f, 0.15f, 1.0f};
    const Color belly{0.75f, 0.8f, 0.5f, 1.0f};
    b.Ground(0.0f, 1.5f);
    FourLegs(b, 0.72f, 1.0f, -0.9f, 1.6f, {0.55f, 1.6f, 0.6f}, Tint::PaintDark, {0.3f, 0.3f, 0.25f, 1.0f});
    // The neck, the last part here, belongs to the body bone. Tilted 35 degrees about x, its upper
    // end lies near y 4.08, z 2.79, beside the head's pivot; move one and the other must follow.
    b.On(Bone::Body, {0.0f, 1.6f, 0.0f})
        .AddPainted(S::Sphere, {0.0f, 2.0f, 0.0f}, {2.1f, 1.8f, 3.8f})
        .Add(S::Sphere, {0.0f, 1.7f, 0.2f}, {1.7f, 1.2f, 3.0f}, belly)
        .AddPainted(S::Box, {0.0f, 3.1f, 2.1f}, {0.7f, 2.4f, 0.7f}, Tint::Paint, {35.0f, 0.0f, 0.0f});
    for (int i = 0; i < 5; ++i) {
        const float z = 1.2f - 0.6f * static_cast<float>(i);
        // The square makes the row drop faster towards the tail, following the curve of the back:
        // heights 3.0, 2.95, 2.8, 2.55 and 2.2 as z goes from 1.2 to -1.2.
        b.Add(S::Cone, {0.0f, 3.0f - 0.05f * static_cast<float>(i * i), z}, {0.12f, 0.6f, 0.5f}, plate);
    }
    b.On(Bone::Head, {0.0f, 4.0f, 2.75f})
        .AddPainted(S::Box, {0.0f, 4.3f, 3.0f}, {0.85f, 0.7f, 1.3f})
        .AddPainted(S::Box, {0.0f, 4.05f, 3.2f}, {0.75f, 0.2f, 1.0f}, Tint::PaintDark)
        .AddPair(S::Sphere, {0.4f, 4.45f, 3.2f}, {0.1f, 0.14f, 0.14f}, kEye)
        .AddPair(S::Cone, {0.3f, 4.1f, 3.62f}, {0.06f, 0.12f, 0.06f}, Color::White(), {180.0f, 0.0f, 0.0f});
    // Turned -97 degrees, the cone points backwards and slightly down. Its wide end lies near y
    // 2.07, z -1.61, at the pivot, so the tail turns about its root.
    b.On(Bone::Tail, {0.0f, 2.0f, -1.6f})
        .AddPainted(S::Cone, {0.0f, 1.85f, -3.4f}, {1.1f, 3.6f, 0.9f}, Tint::Paint, {-97.0f, 0.0f, 0.0f})
        .Add(S::Cone, {0.0f, 2.35f, -2.6f}, {0.1f, 0.5f, 0.4f}, plate);
    return b.Build();
}

ProceduralModel Dog() {
    ModelBuilder b("Dog");
    b.Ground(0.0f, 0.42f);
    FourLegs(b, 0.13f, 0.34f, -0.34f, 0.44f, {0.11f, 0.44f, 0.12f}, Tint::Paint, {0.95f, 0.92f, 0.88f, 1.0f});
    b.On(Bone::Body, {0.0f, 0.44f, 0.0f})
        .AddPainted(S::Box, {0.0f, 0.56f, 0.0f}, {0.38f, 0.34f, 0.9f})
        .Add(S::Box, {0.0f, 0.5f, 0.32f}, {0.3f, 0.26f, 0.3f}, {0.95f, 0.92f, 0.88f, 1.0f})
        .Add(S::Box, {0.0f, 0.73f, 0.3f}, {0.3f, 0.05f, 0.06f}, {0.8f, 0.1f, 0.1f, 1.0f});
    b.On(Bone::Head, {0.0f, 0.72f, 0.42f})
        .AddPainted(S::Box, {0.0f, 0.84f, 0.55f}, {0.3f, 0.28f, 0.3f})
        .Add(S::Box, {0.0f, 0.78f, 0.76f}, {0.17f, 0.14f, 0.18f}, {0.95f, 0.92f, 0.88f, 1.0f})
        .Add(S::Box, {0.0f, 0.82f, 0.86f}, {0.08f, 0.06f, 0.04f}, kEye)
        .AddPair(S::Sphere, {0.08f, 0.9f, 0.7f}, {0.05f, 0.05f, 0.03f}, kEye)
        .AddPaintedPair(S::Box, {0.16f, 0.86f, 0.5f}, {0.05f, 0.22f, 0.12f}, Tint::PaintDark, {0.0f, 0.0f, -12.0f});
    // Leaning back 35 degrees, the tail has its lower end near y 0.67, z -0.43, at the pivot.
    b.On(Bone::Tail, {0.0f, 0.66f, -0.44f})
        .AddPainted(S::Box, {0.0f, 0.8f, -0.52f}, {0.06f, 0.32f, 0.06f}, Tint::Paint, {-35.0f, 0.0f, 0.0f});
    return b.Build();
}
}  // namespace

void CreatureModels::AddTo(ModelLibrary& library) {
    library.Register(Dinosaur());
    library.Register(Dog());
}

}  // namespace varn
