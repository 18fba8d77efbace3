// The creatures of the survival mode: the five a player can be (wolf, bear, bison, tiger,
// lion), the wildlife they hunt (antlered deer, tusked boars) and the enemies that hunt them
// (a darker wolf and bear with glowing eyes). Each is told apart at a glance by what a person
// knows the animal by: the wolf's pointed ears and long snout, the bear's bulk and round ears,
// the bison's hump and horns, the tiger's stripes, the lion's mane. They wear their own coats,
// not the stand-in's paint. Like the dog, the arm bones are the front legs.
#include <utility>

#include "client/models/ModelBuilder.h"
#include "client/models/ModelLibrary.h"

namespace varn {

namespace {
using S = KitShape;
// Builds animals out of boxes, spheres, cones and cylinders attached to bones, and registers the
// finished models. Each species function starts a ModelBuilder, sets the ground, has FourLegs
// place the legs, adds body, head and tail, and returns Build(). The two cats go through BigCat,
// which fills the builder but leaves Build to its caller so that markings can still be added. All
// parts share one model space, with y rising from the soles at 0 and z pointing towards the nose,
// and a part's size is its full extent.
constexpr Color kEye{0.05f, 0.05f, 0.06f, 1.0f};
// Passed only to the two enemy models; the other animals use kEye.
constexpr Color kGlare{0.95f, 0.15f, 0.1f, 1.0f};
constexpr Color kNose{0.08f, 0.07f, 0.07f, 1.0f};
constexpr Color kIvory{0.92f, 0.88f, 0.78f, 1.0f};

// Filled by position at every call, and the first four members are all floats, so swapping two of
// them still compiles and only shows as misplaced legs.
struct Legs {
    // x is half the gap between left and right hips; front and rear are the z of each pair, so
    // rear is negative.
    float x, front, rear, hipY;
    // Only width (x) and depth (z) matter here. The leg's height comes from hipY, which is why
    // callers pass 0 for y.
    Vec3 size;
    Color coat, foot;
};

// Four legs, each hanging from its hip, with a darker paw or hoof.
void FourLegs(ModelBuilder& b, const Legs& legs) {
    // Left is negative x. The hip doubles as the point given to On for the bone, so it must stay
    // at the top of the leg for the leg to swing from there.
    const std::pair<Bone, Vec3> hips[] = {{Bone::ArmLeft, {-legs.x, legs.hipY, legs.front}},
                                          {Bone::ArmRight, {legs.x, legs.hipY, legs.front}},
                                          {Bone::LegLeft, {-legs.x, legs.hipY, legs.rear}},
                                          {Bone::LegRight, {legs.x, legs.hipY, legs.rear}}};
    // Paw height follows leg width, so thick legs get tall paws: 0.06 for the wolf's 0.12 and 0.13
    // for the bear's 0.26.
    const float paw = legs.size.x * 0.5f;
    for (const auto& [bone, hip] : hips) {
        // The leg box fills the space from the paw's top to the hip and the paw fills the rest
        // down to 0. For the wolf, hipY 0.58 and paw 0.06 give a box 0.52 high centred at 0.32,
        // spanning 0.06 to 0.58. The paw is deeper than the leg and shifted forward, so it juts
        // out mostly at the toes.
        b.On(bone, hip)
            .Add(S::Box, {hip.x, legs.hipY * 0.5f + paw * 0.5f, hip.z}, {legs.size.x, legs.hipY - paw, legs.size.z},
                 legs.coat)
            .Add(S::Box, {hip.x, paw * 0.5f, hip.z + legs.size.z * 0.1f},
                 {legs.size.x * 1.1f, paw, legs.size.z * 1.25f}, legs.foot);
    }
}

// Serves both the player's wolf and the enemy one, so a change of shape here alters both; only
// name, coat and eyes differ.
ProceduralModel Wolf(const char* name, Color coat, Color eyes) {
    ModelBuilder b(name);
    // The chest and snout are a lighter shade worked out from the coat, so they follow whichever
    // coat is passed: 0.52 becomes about 0.70. A red or green value above roughly 0.74 would go
    // past 1.
    const Color chest{coat.r * 1.35f, coat.g * 1.35f, coat.b * 1.3f, 1.0f};
    b.Ground(0.0f, 0.58f);
    FourLegs(b, {0.14f, 0.42f, -0.45f, 0.58f, {0.12f, 0.0f, 0.13f}, coat, {0.2f, 0.2f, 0.2f, 1.0f}});
    // The trunk's underside is at 0.56, just below the hips at 0.58, so the leg tops are sunk into
    // it and no gap shows.
    b.On(Bone::Body, {0.0f, 0.58f, 0.0f})
        .Add(S::Box, {0.0f, 0.76f, -0.05f}, {0.4f, 0.4f, 1.1f}, coat)
        .Add(S::Sphere, {0.0f, 0.76f, 0.38f}, {0.46f, 0.52f, 0.55f}, chest);
    b.On(Bone::Head, {0.0f, 0.86f, 0.6f})
        .Add(S::Box, {0.0f, 0.98f, 0.76f}, {0.32f, 0.3f, 0.32f}, coat)
        .Add(S::Box, {0.0f, 0.91f, 1.0f}, {0.16f, 0.14f, 0.28f}, chest)
        .Add(S::Box, {0.0f, 0.95f, 1.14f}, {0.08f, 0.07f, 0.04f}, kNose)
        .AddPair(S::Cone, {0.1f, 1.2f, 0.72f}, {0.1f, 0.2f, 0.07f}, coat)
        .AddPair(S::Sphere, {0.09f, 1.03f, 0.92f}, {0.06f, 0.06f, 0.03f}, eyes);
    // The tilt of -35 degrees drops the far end. The near end of the 0.6 long tail then lands at
    // about y 0.87, z -0.57, right by the bone's point, so moving or tilting one means adjusting
    // the other.
    b.On(Bone::Tail, {0.0f, 0.88f, -0.58f})
        .Add(S::Sphere, {0.0f, 0.7f, -0.82f}, {0.15f, 0.15f, 0.6f}, coat, {-35.0f, 0.0f, 0.0f});
    return b.Build();
}

// Like Wolf, shared by a player model and an enemy model.
ProceduralModel Bear(const char* name, Color coat, Color eyes) {
    ModelBuilder b(name);
    // Fixed rather than derived from the coat, so the dark enemy bear keeps the same tan muzzle.
    const Color muzzle{0.7f, 0.55f, 0.38f, 1.0f};
    b.Ground(0.0f, 0.6f);
    FourLegs(b, {0.3f, 0.55f, -0.55f, 0.62f, {0.26f, 0.0f, 0.28f}, coat, {0.12f, 0.09f, 0.07f, 1.0f}});
    // The second, smaller sphere forms the shoulders: it tops out at 1.49 against 1.42 for the
    // main bulk.
    b.On(Bone::Body, {0.0f, 0.62f, 0.0f})
        .Add(S::Sphere, {0.0f, 0.98f, -0.05f}, {0.98f, 0.88f, 1.75f}, coat)
        .Add(S::Sphere, {0.0f, 1.24f, 0.38f}, {0.72f, 0.5f, 0.62f}, coat);
    b.On(Bone::Head, {0.0f, 1.08f, 0.82f})
        .Add(S::Sphere, {0.0f, 1.12f, 1.02f}, {0.52f, 0.46f, 0.5f}, coat)
        .Add(S::Box, {0.0f, 1.04f, 1.3f}, {0.22f, 0.2f, 0.22f}, muzzle)
        .Add(S::Box, {0.0f, 1.1f, 1.42f}, {0.1f, 0.07f, 0.04f}, kNose)
        .AddPair(S::Sphere, {0.18f, 1.34f, 0.98f}, {0.14f, 0.14f, 0.07f}, coat)
        .AddPair(S::Sphere, {0.12f, 1.2f, 1.25f}, {0.06f, 0.06f, 0.03f}, eyes);
    b.On(Bone::Tail, {0.0f, 1.05f, -0.85f}).Add(S::Sphere, {0.0f, 1.05f, -0.9f}, {0.16f, 0.16f, 0.14f}, coat);
    return b.Build();
}

ProceduralModel Bison() {
    ModelBuilder b("CreatureBison");
    const Color coat{0.42f, 0.28f, 0.16f, 1.0f};
    const Color shag{0.24f, 0.15f, 0.08f, 1.0f};
    b.Ground(0.0f, 0.66f);
    FourLegs(b, {0.26f, 0.6f, -0.6f, 0.68f, {0.15f, 0.0f, 0.16f}, shag, {0.1f, 0.08f, 0.06f, 1.0f}});
    // The hump comes from the front sphere, which reaches 1.95 while the rump stops at 1.44. The
    // head's main box tops out near 1.26, so it hangs low in front of the hump.
    b.On(Bone::Body, {0.0f, 0.68f, 0.0f})
        .Add(S::Sphere, {0.0f, 1.05f, -0.35f}, {0.78f, 0.78f, 1.3f}, coat)
        .Add(S::Sphere, {0.0f, 1.3f, 0.35f}, {0.98f, 1.3f, 1.0f}, shag);
    b.On(Bone::Head, {0.0f, 1.1f, 0.85f})
        .Add(S::Box, {0.0f, 0.98f, 1.06f}, {0.5f, 0.55f, 0.42f}, shag)
        .Add(S::Box, {0.0f, 0.64f, 1.06f}, {0.2f, 0.3f, 0.2f}, shag)
        .Add(S::Box, {0.0f, 0.86f, 1.3f}, {0.26f, 0.18f, 0.1f}, kNose)
        .AddPair(S::Cone, {0.38f, 1.18f, 1.0f}, {0.13f, 0.42f, 0.13f}, kIvory, {0.0f, 0.0f, -60.0f})
        .AddPair(S::Sphere, {0.2f, 1.05f, 1.22f}, {0.06f, 0.06f, 0.03f}, kEye);
    // The tail box hangs from 1.25, its bone's point, down to 0.75, and the tuft covers that lower
    // end.
    b.On(Bone::Tail, {0.0f, 1.25f, -0.98f})
        .Add(S::Box, {0.0f, 1.0f, -1.0f}, {0.05f, 0.5f, 0.05f}, coat)
        .Add(S::Sphere, {0.0f, 0.74f, -1.0f}, {0.1f, 0.16f, 0.1f}, shag);
    return b.Build();
}

// The two big cats share a build; the tiger wears stripes, the lion a mane and a tufted tail.
void BigCat(ModelBuilder& b, Color coat, Color under) {
    b.Ground(0.0f, 0.55f);
    FourLegs(b, {0.2f, 0.55f, -0.55f, 0.56f, {0.16f, 0.0f, 0.17f}, coat, under});
    // The belly strip reaches 0.53, a little below the trunk's underside at 0.56, so it shows from
    // below and from the side.
    b.On(Bone::Body, {0.0f, 0.56f, 0.0f})
        .Add(S::Box, {0.0f, 0.78f, 0.0f}, {0.5f, 0.44f, 1.45f}, coat)
        .Add(S::Box, {0.0f, 0.58f, 0.0f}, {0.4f, 0.1f, 1.2f}, under);
    b.On(Bone::Head, {0.0f, 0.9f, 0.75f})
        .Add(S::Sphere, {0.0f, 0.96f, 0.93f}, {0.42f, 0.38f, 0.4f}, coat)
        .Add(S::Box, {0.0f, 0.87f, 1.11f}, {0.22f, 0.14f, 0.12f}, under)
        .Add(S::Box, {0.0f, 0.92f, 1.17f}, {0.08f, 0.05f, 0.03f}, kNose)
        .AddPair(S::Sphere, {0.14f, 1.14f, 0.88f}, {0.11f, 0.11f, 0.05f}, coat)
        .AddPair(S::Sphere, {0.1f, 1.01f, 1.1f}, {0.06f, 0.05f, 0.03f}, kEye);
    b.On(Bone::Tail, {0.0f, 0.88f, -0.72f})
        .Add(S::Box, {0.0f, 0.74f, -1.08f}, {0.07f, 0.07f, 0.8f}, coat, {-25.0f, 0.0f, 0.0f});
}

ProceduralModel Tiger() {
    ModelBuilder b("CreatureTiger");
    const Color coat{0.92f, 0.5f, 0.12f, 1.0f};
    BigCat(b, coat, {0.95f, 0.93f, 0.88f, 1.0f});
    const Color stripe{0.08f, 0.06f, 0.05f, 1.0f};
    // Use names a bone without giving a point, so it relies on BigCat having placed that bone with
    // On.
    b.Use(Bone::Body);
    // Six bands at z -0.6, -0.37, -0.14, 0.09, 0.32 and 0.55, all within the trunk's 0.725 either
    // way. Each is 0.52 wide on a 0.5 trunk, so it stands out 0.01 per side instead of being
    // buried in the coat, and its bottom at 0.67 leaves the belly plain.
    for (int i = 0; i < 6; ++i) {
        b.Add(S::Box, {0.0f, 0.84f, -0.6f + 0.23f * static_cast<float>(i)}, {0.52f, 0.34f, 0.06f}, stripe);
    }
    b.Use(Bone::Head).AddPair(S::Box, {0.12f, 1.1f, 0.99f}, {0.05f, 0.03f, 0.12f}, stripe);
    // Repeats the tail's -25 degree tilt and sits on its axis, about 0.33 from the tail's centre,
    // so the dark band wraps the tip.
    b.Use(Bone::Tail).Add(S::Box, {0.0f, 0.6f, -1.38f}, {0.09f, 0.09f, 0.14f}, stripe, {-25.0f, 0.0f, 0.0f});
    return b.Build();
}

ProceduralModel Lion() {
    ModelBuilder b("CreatureLion");
    const Color coat{0.8f, 0.62f, 0.36f, 1.0f};
    const Color mane{0.45f, 0.26f, 0.1f, 1.0f};
    BigCat(b, coat, {0.9f, 0.8f, 0.62f, 1.0f});
    // The mane's front ends at z 1.06, behind the eyes at 1.1 and the muzzle's front at 1.17, so
    // the face stays uncovered.
    b.Use(Bone::Head).Add(S::Sphere, {0.0f, 0.98f, 0.82f}, {0.8f, 0.8f, 0.48f}, mane);
    // Placed along the slope of BigCat's tail, close to its end; if that tail is moved, this tuft
    // and the tiger's tip must move too.
    b.Use(Bone::Tail).Add(S::Sphere, {0.0f, 0.58f, -1.42f}, {0.14f, 0.14f, 0.2f}, mane);
    return b.Build();
}

ProceduralModel Deer() {
    ModelBuilder b("Deer");
    const Color coat{0.66f, 0.45f, 0.26f, 1.0f};
    const Color antler{0.86f, 0.78f, 0.6f, 1.0f};
    b.Ground(0.0f, 0.8f);
    FourLegs(b, {0.14f, 0.42f, -0.42f, 0.82f, {0.09f, 0.0f, 0.1f}, coat, {0.15f, 0.12f, 0.1f, 1.0f}});
    b.On(Bone::Body, {0.0f, 0.82f, 0.0f})
        .Add(S::Box, {0.0f, 1.0f, 0.0f}, {0.38f, 0.42f, 1.05f}, coat)
        .Add(S::Sphere, {0.0f, 1.04f, -0.52f}, {0.28f, 0.28f, 0.1f}, Color::White());
    // The neck belongs to the Head bone, whose point is at the neck's base, so neck, head and
    // antlers move as one. Each antler is three cylinders: a main beam, a branch leaning outwards
    // and one tilted forwards.
    b.On(Bone::Head, {0.0f, 1.1f, 0.42f})
        .Add(S::Box, {0.0f, 1.36f, 0.56f}, {0.16f, 0.52f, 0.18f}, coat, {25.0f, 0.0f, 0.0f})
        .Add(S::Box, {0.0f, 1.62f, 0.74f}, {0.2f, 0.2f, 0.36f}, coat)
        .Add(S::Box, {0.0f, 1.6f, 0.93f}, {0.08f, 0.07f, 0.03f}, kNose)
        .AddPair(S::Cone, {0.14f, 1.7f, 0.64f}, {0.07f, 0.16f, 0.04f}, coat, {0.0f, 0.0f, -65.0f})
        .AddPair(S::Sphere, {0.09f, 1.67f, 0.82f}, {0.05f, 0.05f, 0.03f}, kEye)
        .AddPair(S::Cylinder, {0.1f, 1.9f, 0.66f}, {0.04f, 0.42f, 0.04f}, antler, {0.0f, 0.0f, -20.0f})
        .AddPair(S::Cylinder, {0.24f, 2.06f, 0.64f}, {0.03f, 0.26f, 0.03f}, antler, {0.0f, 0.0f, -60.0f})
        .AddPair(S::Cylinder, {0.13f, 2.0f, 0.74f}, {0.03f, 0.22f, 0.03f}, antler, {40.0f, 0.0f, -10.0f});
    b.On(Bone::Tail, {0.0f, 1.15f, -0.52f}).Add(S::Box, {0.0f, 1.12f, -0.56f}, {0.08f, 0.14f, 0.05f}, coat);
    return b.Build();
}

ProceduralModel Boar() {
    ModelBuilder b("Boar");
    const Color coat{0.3f, 0.24f, 0.2f, 1.0f};
    const Color bristle{0.12f, 0.1f, 0.08f, 1.0f};
    b.Ground(0.0f, 0.4f);
    FourLegs(b, {0.17f, 0.4f, -0.4f, 0.42f, {0.12f, 0.0f, 0.13f}, coat, bristle});
    b.On(Bone::Body, {0.0f, 0.42f, 0.0f})
        .Add(S::Sphere, {0.0f, 0.66f, 0.0f}, {0.6f, 0.6f, 1.2f}, coat)
        .Add(S::Box, {0.0f, 0.92f, 0.08f}, {0.08f, 0.1f, 0.8f}, bristle);
    // Cylinders stand along y, so 90 degrees about x lays the snout along z. It is 0.16 long
    // around 0.96 and ends at 1.04, exactly where the thin pink disc begins.
    b.On(Bone::Head, {0.0f, 0.66f, 0.52f})
        .Add(S::Box, {0.0f, 0.62f, 0.74f}, {0.38f, 0.36f, 0.36f}, coat)
        .Add(S::Cylinder, {0.0f, 0.56f, 0.96f}, {0.2f, 0.16f, 0.2f}, coat, {90.0f, 0.0f, 0.0f})
        .Add(S::Cylinder, {0.0f, 0.56f, 1.05f}, {0.17f, 0.02f, 0.17f}, {0.75f, 0.55f, 0.52f, 1.0f}, {90.0f, 0.0f, 0.0f})
        .AddPair(S::Cone, {0.15f, 0.62f, 1.0f}, {0.07f, 0.26f, 0.07f}, kIvory, {20.0f, 0.0f, -25.0f})
        .AddPair(S::Cone, {0.14f, 0.86f, 0.68f}, {0.09f, 0.16f, 0.05f}, coat)
        .AddPair(S::Sphere, {0.12f, 0.72f, 0.9f}, {0.05f, 0.05f, 0.03f}, kEye);
    b.On(Bone::Tail, {0.0f, 0.78f, -0.6f})
        .Add(S::Box, {0.0f, 0.68f, -0.62f}, {0.03f, 0.22f, 0.03f}, bristle, {-15.0f, 0.0f, 0.0f});
    return b.Build();
}
}  // namespace

// Builds every model up front, on the call itself. The enemies reuse the Wolf and Bear builders
// with darker coats and kGlare eyes.
void WildCreatureModels::AddTo(ModelLibrary& library) {
    library.Register(Wolf("CreatureWolf", {0.52f, 0.52f, 0.55f, 1.0f}, kEye));
    library.Register(Bear("CreatureBear", {0.42f, 0.27f, 0.14f, 1.0f}, kEye));
    library.Register(Bison());
    library.Register(Tiger());
    library.Register(Lion());
    library.Register(Deer());
    library.Register(Boar());
    library.Register(Wolf("EnemyWolf", {0.24f, 0.23f, 0.26f, 1.0f}, kGlare));
    library.Register(Bear("EnemyBear", {0.16f, 0.11f, 0.08f, 1.0f}, kGlare));
}

}  // namespace varn
