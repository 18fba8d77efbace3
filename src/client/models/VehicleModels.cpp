// The vehicles: each catalogue car with proportions of its own (a tall old-timer on
// fenders, a low wedge with a wing, an open two-seater, a long-hooded fastback, a long
// limousine, a three-box saloon, a bubble-topped special), the bikes, the bicycle, the
// helicopter, the jet and the train. Cars stand in their object's frame: the wheel centres a
// little below the origin and the ground at kCarGround.
#include <utility>

#include "client/models/ModelBuilder.h"
#include "client/models/ModelLibrary.h"

namespace varn {

namespace {
using S = KitShape;
// Used both for each car's ground height and for the wheel centres in Wheels, so the tyres rest on
// the stated ground whatever their radius.
constexpr float kCarGround = -0.45f;
constexpr Color kTyre{0.07f, 0.07f, 0.08f, 1.0f};
constexpr Color kHub{0.75f, 0.76f, 0.8f, 1.0f};
constexpr Color kGlass{0.12f, 0.16f, 0.22f, 1.0f};
constexpr Color kChrome{0.85f, 0.86f, 0.9f, 1.0f};
constexpr Color kHeadlight{1.0f, 0.97f, 0.8f, 1.0f};
constexpr Color kTaillight{0.9f, 0.08f, 0.06f, 1.0f};
constexpr Color kBlack{0.05f, 0.05f, 0.06f, 1.0f};

// Four wheels that turn on their own bones (the front pair also steers).
void Wheels(ModelBuilder& b, float x, float front, float rear, float radius, float width, Color hub = kHub) {
    // One radius above the ground puts the tyre's lowest point exactly on it: a radius of 0.36
    // gives a centre at -0.45 + 0.36 = -0.09.
    const float y = kCarGround + radius;
    // Left wheels sit at negative x. Each position serves both as the bone's pivot and as the
    // centre of the parts, which keeps a wheel turning in place instead of swinging round some
    // other point.
    const std::pair<Bone, Vec3> wheels[] = {{Bone::WheelFrontLeft, {-x, y, front}},
                                            {Bone::WheelFrontRight, {x, y, front}},
                                            {Bone::WheelRearLeft, {-x, y, rear}},
                                            {Bone::WheelRearRight, {x, y, rear}}};
    for (const auto& [bone, at] : wheels) {
        // The sign pushes hub and spoke away from the car. With a width of 0.32 the hub's outer
        // face lies 0.53 * 0.32 = 0.170 from the wheel's centre and the spoke's 0.56 * 0.32 =
        // 0.179, against 0.16 for the tyre, so each shows in front of the last. On the inner side
        // both stay buried in the tyre.
        const float outside = at.x < 0.0f ? -1.0f : 1.0f;
        // A cylinder's length runs along y, so the 90 degree turn about z lays it along the axle.
        // The spoke is a box already sized along x and needs no turn; at 1.5 radii long it crosses
        // the hub, 1.1 radii across, and still ends inside the tyre.
        b.On(bone, at)
            .Add(S::Cylinder, at, {radius * 2.0f, width, radius * 2.0f}, kTyre, {0.0f, 0.0f, 90.0f})
            .Add(S::Cylinder, at + Vec3{outside * width * 0.08f, 0.0f, 0.0f},
                 {radius * 1.1f, width * 0.9f, radius * 1.1f}, hub, {0.0f, 0.0f, 90.0f})
            // A spoke across the hub shows the wheel turning.
            .Add(S::Box, at + Vec3{outside * width * 0.1f, 0.0f, 0.0f}, {width * 0.92f, radius * 1.5f, radius * 0.22f},
                 kTyre);
    }
    // Leaves the builder on the root, so that parts added after the wheels do not turn with the
    // rear right one.
    b.Use(Bone::Root);
}

// The window box is wider than the cabin (1.4 against 1.36) but shorter (1.6 against 1.9), so
// glass shows 0.02 proud on the sides only. The tyre-coloured cylinder behind the body, turned
// about x to face backwards, is the spare wheel. Pair calls give one position for a part that
// appears on both sides.
ProceduralModel Vintage() {
    ModelBuilder b("CarVintage");
    b.Ground(kCarGround, 0.2f);
    // A narrow body, a tall cabin set back, and fenders arching over wheels that stand out.
    b.AddPainted(S::Box, {0.0f, 0.05f, 0.0f}, {1.3f, 0.55f, 4.0f})
        .AddPainted(S::Box, {0.0f, 0.72f, -0.75f}, {1.36f, 0.82f, 1.9f})
        .Add(S::Box, {0.0f, 0.82f, -0.75f}, {1.4f, 0.42f, 1.6f}, kGlass)
        .AddPainted(S::Box, {0.0f, 1.17f, -0.75f}, {1.46f, 0.08f, 2.0f}, Tint::PaintDark)
        .AddPainted(S::Box, {0.0f, 0.4f, 1.15f}, {1.1f, 0.22f, 1.7f}, Tint::PaintDark)
        .Add(S::Box, {0.0f, 0.3f, 2.02f}, {0.7f, 0.55f, 0.06f}, kChrome)
        .AddPaintedPair(S::Sphere, {0.72f, 0.05f, 1.4f}, {0.42f, 0.55f, 1.1f}, Tint::PaintDark)
        .AddPaintedPair(S::Sphere, {0.72f, 0.05f, -1.4f}, {0.42f, 0.55f, 1.1f}, Tint::PaintDark)
        .AddPair(S::Box, {0.72f, -0.22f, 0.0f}, {0.3f, 0.05f, 1.8f}, kBlack)
        .Add(S::Cylinder, {0.0f, 0.25f, -2.1f}, {0.62f, 0.16f, 0.62f}, kTyre, {90.0f, 0.0f, 0.0f})
        .Add(S::Box, {0.0f, -0.2f, 2.08f}, {1.5f, 0.08f, 0.1f}, kChrome)
        .Add(S::Box, {0.0f, -0.2f, -2.05f}, {1.5f, 0.08f, 0.1f}, kChrome)
        .AddPair(S::Sphere, {0.5f, 0.45f, 1.9f}, {0.26f, 0.26f, 0.2f}, kHeadlight)
        .AddPair(S::Box, {0.55f, 0.15f, -2.01f}, {0.14f, 0.14f, 0.06f}, kTaillight);
    // The 0.72 and the 1.4 either way repeat the fenders' centres, so wheels and fenders have to
    // be moved together.
    Wheels(b, 0.72f, 1.4f, -1.4f, 0.36f, 0.2f, {0.9f, 0.85f, 0.7f, 1.0f});
    return b.Build();
}

// Neighbouring parts overlap slightly to leave no gap: the body ends at z = 1.05 and the nose
// wedge starts at 1.0, and the struts reach y = 0.48 while the wing's underside is at 0.475. Keep
// such overlaps when resizing a part.
ProceduralModel Hypercar() {
    ModelBuilder b("CarHyper");
    b.Ground(kCarGround, 0.1f);
    // Low and wide: a sloping nose, a glass canopy, intakes, and a wing on struts.
    b.AddPainted(S::Box, {0.0f, -0.05f, -0.5f}, {1.95f, 0.5f, 3.1f})
        .AddPainted(S::Wedge, {0.0f, -0.05f, 1.6f}, {1.9f, 0.5f, 1.2f})
        .Add(S::Sphere, {0.0f, 0.28f, -0.15f}, {1.35f, 0.6f, 2.2f}, kGlass)
        .AddPainted(S::Box, {0.0f, 0.22f, -1.45f}, {1.6f, 0.2f, 1.1f}, Tint::PaintDark)
        .AddPair(S::Box, {0.98f, 0.02f, -0.6f}, {0.04f, 0.26f, 0.9f}, kBlack)
        .AddPair(S::Box, {0.5f, 0.28f, -2.05f}, {0.06f, 0.4f, 0.2f}, kBlack)
        .AddPainted(S::Box, {0.0f, 0.5f, -2.1f}, {2.0f, 0.05f, 0.45f}, Tint::PaintDark)
        .Add(S::Box, {0.0f, -0.3f, -2.06f}, {1.5f, 0.14f, 0.06f}, kBlack)
        .AddPair(S::Box, {0.72f, 0.0f, 2.14f}, {0.42f, 0.06f, 0.08f}, kHeadlight, {0.0f, 0.0f, 0.0f})
        .Add(S::Box, {0.0f, 0.08f, -2.06f}, {1.7f, 0.06f, 0.06f}, kTaillight);
    // At x = 0.88 and 0.32 wide, the tyres reach out to 1.04, a little past the body's side at
    // 0.975, so they stay visible without cut wheel arches.
    Wheels(b, 0.88f, 1.35f, -1.35f, 0.36f, 0.32f, {0.25f, 0.25f, 0.28f, 1.0f});
    return b.Build();
}

// The hood is a sphere as wide and as high as the body box, centred at z = 1.35, just behind the
// box's front face at 1.4. Its widest section is therefore hidden in the box and only the rounded
// front half emerges as the nose.
ProceduralModel Roadster() {
    ModelBuilder b("CarRoadster");
    b.Ground(kCarGround, 0.2f);
    // An open two-seater: no roof, a raked windscreen, two seats and a long rounded hood.
    b.AddPainted(S::Box, {0.0f, 0.0f, -0.2f}, {1.75f, 0.55f, 3.2f})
        .AddPainted(S::Sphere, {0.0f, 0.0f, 1.35f}, {1.75f, 0.55f, 1.5f})
        .AddPainted(S::Box, {0.0f, 0.28f, 0.9f}, {1.5f, 0.05f, 1.4f}, Tint::PaintDark)
        .Add(S::Box, {0.0f, 0.46f, 0.1f}, {1.5f, 0.36f, 0.04f}, kGlass, {-35.0f, 0.0f, 0.0f})
        .AddPair(S::Box, {0.38f, 0.35f, -0.45f}, {0.5f, 0.2f, 0.5f}, kBlack)
        .AddPair(S::Box, {0.38f, 0.6f, -0.7f}, {0.42f, 0.5f, 0.1f}, kBlack, {-10.0f, 0.0f, 0.0f})
        .AddPair(S::Sphere, {0.6f, 0.22f, 1.8f}, {0.24f, 0.2f, 0.2f}, kHeadlight)
        .AddPair(S::Box, {0.6f, 0.1f, -1.81f}, {0.26f, 0.1f, 0.06f}, kTaillight)
        .Add(S::Box, {0.0f, -0.22f, 2.05f}, {1.2f, 0.08f, 0.1f}, kChrome);
    // The axles are not symmetric here, 1.3 ahead and 1.25 behind, and the hubs take the default
    // colour.
    Wheels(b, 0.82f, 1.3f, -1.25f, 0.34f, 0.26f);
    return b.Build();
}

// An unturned wedge slopes down towards the front, so the fastback is turned 180 degrees about y
// to fall towards the tail. The body's top is at 0.02 + 0.31 = 0.33, and the stripes, 0.01 thick
// and centred at 0.335, lie right on it; a change to the body's height has to move them too, or
// they sink in or float.
ProceduralModel Muscle() {
    ModelBuilder b("CarMuscle");
    b.Ground(kCarGround, 0.2f);
    // A long hood with a scoop and twin stripes, a fastback roof sloping to a spoiler lip.
    b.AddPainted(S::Box, {0.0f, 0.02f, 0.0f}, {1.95f, 0.62f, 4.5f})
        .Add(S::Box, {0.0f, 0.6f, -0.1f}, {1.6f, 0.5f, 0.9f}, kGlass)
        .AddPainted(S::Box, {0.0f, 0.87f, -0.1f}, {1.62f, 0.06f, 0.95f})
        .AddPainted(S::Wedge, {0.0f, 0.59f, -1.0f}, {1.62f, 0.6f, 1.0f}, Tint::Paint, {0.0f, 180.0f, 0.0f})
        .AddPainted(S::Box, {0.0f, 0.4f, 1.2f}, {0.6f, 0.14f, 0.8f}, Tint::PaintDark)
        .AddPair(S::Box, {0.22f, 0.335f, 0.0f}, {0.16f, 0.01f, 4.45f}, Color::White())
        .AddPainted(S::Box, {0.0f, 0.4f, -2.22f}, {1.8f, 0.08f, 0.14f}, Tint::PaintDark)
        .Add(S::Box, {0.0f, 0.05f, 2.26f}, {1.3f, 0.22f, 0.04f}, kBlack)
        .AddPair(S::Cylinder, {0.5f, -0.28f, -2.3f}, {0.12f, 0.25f, 0.12f}, kChrome, {90.0f, 0.0f, 0.0f})
        .AddPair(S::Box, {0.72f, 0.12f, 2.26f}, {0.26f, 0.16f, 0.04f}, kHeadlight)
        .AddPair(S::Box, {0.62f, 0.15f, -2.26f}, {0.5f, 0.12f, 0.04f}, kTaillight);
    // The tyres span x = 0.69 to 1.03 and so show 0.055 beyond the body's side at 0.975.
    Wheels(b, 0.86f, 1.45f, -1.45f, 0.37f, 0.34f, {0.3f, 0.3f, 0.32f, 1.0f});
    return b.Build();
}

// The cabin's side is built in layers that each stand a little further out: painted wall at 0.9,
// glass at 0.92, pillars at 0.93. Making the glass as narrow as the wall would put both faces in
// one plane, where they flicker.
ProceduralModel Limousine() {
    ModelBuilder b("CarLimousine");
    b.Ground(kCarGround, 0.2f);
    // Long, with a long roof over a row of dark windows split by pillars, and chrome trim.
    b.AddPainted(S::Box, {0.0f, 0.05f, 0.0f}, {2.0f, 0.62f, 6.2f})
        .AddPainted(S::Box, {0.0f, 0.62f, -0.4f}, {1.8f, 0.52f, 4.0f})
        .Add(S::Box, {0.0f, 0.65f, -0.4f}, {1.84f, 0.34f, 3.8f}, kGlass)
        .AddPainted(S::Box, {0.0f, 0.9f, -0.4f}, {1.82f, 0.06f, 4.05f}, Tint::PaintLight);
    // The pillars are spaced evenly about the cabin's middle at z = -0.4 and are slightly taller
    // than the glass, so they cut it right through. The glass runs from -2.3 to 1.5, which leaves
    // three panes of 0.88 between pillars and a short one of 0.34 at each end.
    for (float z : {-1.9f, -0.9f, 0.1f, 1.1f}) b.AddPainted(S::Box, {0.0f, 0.65f, z}, {1.86f, 0.36f, 0.12f});
    // Trim and lights are thin boxes sunk partly into the body: the side strip spans x = 0.995 to
    // 1.015 around the wall at 1.0, and the lights z = 3.09 to 3.13 around the end at 3.1.
    b.AddPair(S::Box, {1.005f, 0.1f, 0.0f}, {0.02f, 0.05f, 6.0f}, kChrome)
        .Add(S::Box, {0.0f, 0.12f, 3.11f}, {1.2f, 0.3f, 0.04f}, kChrome)
        .AddPair(S::Box, {0.75f, 0.18f, 3.11f}, {0.3f, 0.14f, 0.04f}, kHeadlight)
        .AddPair(S::Box, {0.75f, 0.18f, -3.11f}, {0.3f, 0.14f, 0.04f}, kTaillight);
    Wheels(b, 0.9f, 2.2f, -2.2f, 0.36f, 0.3f);
    return b.Build();
}

// The glass box and its two wedges meet exactly, at z = 0.5 in front and -1.0 behind, so a change
// to one length must be carried to its neighbours. The burnt wreck is made from this same model,
// so a change here alters the wreck as well.
ProceduralModel Saloon() {
    ModelBuilder b("CarSaloon");
    b.Ground(kCarGround, 0.2f);
    // Three boxes: hood, cabin with raked front and rear glass, and the boot.
    b.AddPainted(S::Box, {0.0f, 0.02f, 0.0f}, {1.85f, 0.6f, 4.5f})
        .Add(S::Box, {0.0f, 0.6f, -0.25f}, {1.66f, 0.52f, 1.5f}, kGlass)
        .AddPainted(S::Box, {0.0f, 0.88f, -0.25f}, {1.68f, 0.06f, 1.55f})
        .Add(S::Wedge, {0.0f, 0.6f, 0.8f}, {1.64f, 0.52f, 0.6f}, kGlass)
        .Add(S::Wedge, {0.0f, 0.6f, -1.3f}, {1.64f, 0.52f, 0.6f}, kGlass, {0.0f, 180.0f, 0.0f})
        .AddPainted(S::Box, {0.0f, 0.6f, -0.25f}, {1.7f, 0.52f, 0.1f}, Tint::PaintDark)
        .Add(S::Box, {0.0f, 0.1f, 2.26f}, {0.9f, 0.16f, 0.04f}, kChrome)
        .AddPair(S::Box, {0.68f, 0.14f, 2.26f}, {0.36f, 0.12f, 0.04f}, kHeadlight)
        .AddPair(S::Box, {0.68f, 0.16f, -2.26f}, {0.36f, 0.14f, 0.04f}, kTaillight)
        .AddPair(S::Box, {0.94f, -0.05f, 0.0f}, {0.02f, 0.06f, 3.0f}, kChrome);
    Wheels(b, 0.82f, 1.4f, -1.4f, 0.35f, 0.28f);
    return b.Build();
}

// The glowing parts are plain bright colours of their own, not the object's paint, so they look
// the same on a car of any paint; a model part has no light setting. The flame discs end just
// behind the thrusters, at z = -2.33 against -2.3, and are narrower, which leaves a dark rim round
// each.
ProceduralModel Special() {
    ModelBuilder b("CarSpecial");
    const Color glow{0.3f, 1.0f, 0.95f, 1.0f};
    const Color flame{1.0f, 0.55f, 0.1f, 1.0f};
    b.Ground(kCarGround, 0.1f);
    // A bubble cockpit on a wedge, twin fins, glowing strips and rear thrusters.
    b.AddPainted(S::Box, {0.0f, -0.08f, -0.6f}, {1.9f, 0.46f, 3.0f})
        .AddPainted(S::Wedge, {0.0f, -0.08f, 1.5f}, {1.9f, 0.46f, 1.4f})
        .Add(S::Sphere, {0.0f, 0.35f, -0.3f}, {1.2f, 0.8f, 1.9f}, {0.2f, 0.35f, 0.45f, 1.0f})
        .AddPaintedPair(S::Box, {0.7f, 0.55f, -1.7f}, {0.08f, 0.8f, 0.9f}, Tint::PaintDark, {-25.0f, 0.0f, 10.0f})
        .AddPair(S::Box, {0.96f, -0.05f, -0.2f}, {0.02f, 0.06f, 3.6f}, glow)
        .AddPair(S::Cylinder, {0.45f, 0.0f, -2.15f}, {0.34f, 0.3f, 0.34f}, kBlack, {90.0f, 0.0f, 0.0f})
        .AddPair(S::Cylinder, {0.45f, 0.0f, -2.31f}, {0.24f, 0.04f, 0.24f}, flame, {90.0f, 0.0f, 0.0f})
        .AddPair(S::Box, {0.65f, -0.05f, 2.2f}, {0.45f, 0.05f, 0.06f}, glow);
    Wheels(b, 0.86f, 1.35f, -1.35f, 0.36f, 0.3f, {0.2f, 0.9f, 0.85f, 1.0f});
    return b.Build();
}

// Two-wheelers stand with the ground at y = -0.4; the front wheel turns on the front-left
// bone, the rear on the rear-left.
ProceduralModel Motorbike() {
    ModelBuilder b("Motorbike");
    // The wheel centres are at -0.05 and the tyres 0.7 across, so they touch -0.05 - 0.35 = -0.4.
    // A new tyre size needs a new centre height to stay on the ground.
    b.Ground(-0.4f, 0.5f);
    // Fork, bars and headlight are added before any wheel bone is chosen, so they belong to the
    // frame and do not follow the front wheel when it steers. The exhaust is a single part, on the
    // right side only.
    b.Add(S::Box, {0.0f, 0.12f, 0.0f}, {0.32f, 0.32f, 0.55f}, {0.2f, 0.2f, 0.22f, 1.0f})
        .AddPainted(S::Sphere, {0.0f, 0.48f, 0.22f}, {0.42f, 0.32f, 0.72f})
        .Add(S::Box, {0.0f, 0.5f, -0.35f}, {0.3f, 0.1f, 0.6f}, kBlack)
        .AddPainted(S::Wedge, {0.0f, 0.4f, -0.75f}, {0.26f, 0.2f, 0.4f}, Tint::Paint, {0.0f, 180.0f, 0.0f})
        .AddPair(S::Box, {0.09f, 0.35f, 0.7f}, {0.05f, 0.7f, 0.05f}, kChrome, {-25.0f, 0.0f, 0.0f})
        .Add(S::Box, {0.0f, 0.75f, 0.55f}, {0.7f, 0.04f, 0.04f}, kBlack)
        .AddPainted(S::Box, {0.0f, 0.62f, 0.62f}, {0.3f, 0.2f, 0.16f}, Tint::PaintDark, {-20.0f, 0.0f, 0.0f})
        .Add(S::Sphere, {0.0f, 0.58f, 0.72f}, {0.16f, 0.16f, 0.08f}, kHeadlight)
        .Add(S::Cylinder, {0.2f, 0.0f, -0.55f}, {0.1f, 0.7f, 0.1f}, kChrome, {90.0f, 0.0f, 0.0f})
        .Add(S::Box, {0.0f, 0.45f, -0.96f}, {0.14f, 0.06f, 0.04f}, kTaillight);
    // With the wheel on the centre line there is no outer side to favour, so hub and spoke are
    // simply wider than the tyre, 0.18 and 0.19 against 0.16, and show equally on both sides.
    for (const auto& [bone, z] : {std::pair{Bone::WheelFrontLeft, 0.8f}, std::pair{Bone::WheelRearLeft, -0.8f}}) {
        const Vec3 at{0.0f, -0.05f, z};
        b.On(bone, at)
            .Add(S::Cylinder, at, {0.7f, 0.16f, 0.7f}, kTyre, {0.0f, 0.0f, 90.0f})
            .Add(S::Cylinder, at, {0.42f, 0.18f, 0.42f}, kHub, {0.0f, 0.0f, 90.0f})
            .Add(S::Box, at, {0.19f, 0.5f, 0.08f}, kTyre);
    }
    // The builder is still on the rear wheel's bone here. A further frame part belongs before the
    // loop, or it would spin with that wheel.
    return b.Build();
}

// The wheels match the stated ground: centre -0.07 less a radius of 0.33 gives -0.4.
ProceduralModel Bicycle() {
    ModelBuilder b("Bicycle");
    b.Ground(-0.4f, 0.4f);
    // Thin tubes of the frame: top, down and seat tubes, the fork and the bars.
    b.AddPainted(S::Box, {0.0f, 0.42f, 0.05f}, {0.05f, 0.05f, 0.75f})
        .AddPainted(S::Box, {0.0f, 0.2f, 0.15f}, {0.05f, 0.05f, 0.8f}, Tint::Paint, {-30.0f, 0.0f, 0.0f})
        .AddPainted(S::Box, {0.0f, 0.2f, -0.27f}, {0.05f, 0.5f, 0.05f}, Tint::Paint, {-15.0f, 0.0f, 0.0f})
        .AddPainted(S::Box, {0.0f, -0.07f, -0.4f}, {0.05f, 0.05f, 0.3f})
        .AddPainted(S::Box, {0.0f, 0.2f, 0.5f}, {0.05f, 0.6f, 0.05f}, Tint::Paint, {-18.0f, 0.0f, 0.0f})
        .Add(S::Box, {0.0f, 0.6f, -0.33f}, {0.14f, 0.05f, 0.24f}, kBlack)
        .Add(S::Box, {0.0f, 0.58f, 0.58f}, {0.55f, 0.03f, 0.03f}, kBlack)
        .Add(S::Cylinder, {0.0f, -0.07f, -0.1f}, {0.14f, 0.06f, 0.14f}, kChrome, {0.0f, 0.0f, 90.0f});
    // Each wheel is a solid disc made to look open: the pale inner disc is a touch thicker than
    // the tyre, 0.055 against 0.05, and covers its faces except for a rim (0.66 - 0.56) / 2 = 0.05
    // wide. Two crossed bars, thicker still, stand for the spokes and make the turning visible.
    for (const auto& [bone, z] : {std::pair{Bone::WheelFrontLeft, 0.55f}, std::pair{Bone::WheelRearLeft, -0.55f}}) {
        const Vec3 at{0.0f, -0.07f, z};
        b.On(bone, at)
            .Add(S::Cylinder, at, {0.66f, 0.05f, 0.66f}, kTyre, {0.0f, 0.0f, 90.0f})
            .Add(S::Cylinder, at, {0.56f, 0.055f, 0.56f}, {0.6f, 0.6f, 0.62f, 1.0f}, {0.0f, 0.0f, 90.0f})
            .Add(S::Box, at, {0.06f, 0.56f, 0.03f}, kTyre)
            .Add(S::Box, at, {0.06f, 0.03f, 0.56f}, kTyre);
    }
    return b.Build();
}

// Unlike the cars, this model has its origin at ground level. The tail boom runs from z = -5.0 to
// -0.8 and so reaches 0.3 into the rounded cabin, whose back end is at -1.1.
ProceduralModel Helicopter() {
    ModelBuilder b("Helicopter");
    const Color dark{0.18f, 0.18f, 0.2f, 1.0f};
    b.Ground(0.0f, 1.0f);
    b.AddPainted(S::Sphere, {0.0f, 1.4f, 0.8f}, {2.5f, 2.2f, 3.8f})
        .Add(S::Sphere, {0.0f, 1.55f, 1.75f}, {2.0f, 1.5f, 1.9f}, kGlass)
        .AddPainted(S::Cylinder, {0.0f, 1.75f, -2.9f}, {0.5f, 4.2f, 0.5f}, Tint::Paint, {90.0f, 0.0f, 0.0f})
        .AddPainted(S::Box, {0.0f, 2.35f, -4.9f}, {0.1f, 1.3f, 0.8f}, Tint::PaintDark, {-20.0f, 0.0f, 0.0f})
        .AddPainted(S::Box, {0.0f, 1.75f, -4.6f}, {1.4f, 0.08f, 0.5f}, Tint::PaintDark)
        .AddPair(S::Cylinder, {1.05f, 0.08f, 0.8f}, {0.12f, 3.6f, 0.12f}, dark, {90.0f, 0.0f, 0.0f})
        .AddPair(S::Box, {0.85f, 0.35f, 1.6f}, {0.08f, 0.6f, 0.08f}, dark, {0.0f, 0.0f, 25.0f})
        .AddPair(S::Box, {0.85f, 0.35f, -0.1f}, {0.08f, 0.6f, 0.08f}, dark, {0.0f, 0.0f, 25.0f})
        .Add(S::Cylinder, {0.0f, 2.65f, 0.5f}, {0.22f, 0.5f, 0.22f}, dark)
        .AddPainted(S::Box, {0.0f, 2.45f, 0.3f}, {1.0f, 0.3f, 1.6f}, Tint::PaintDark);
    // The pivot is the top of the mast, 2.65 + 0.25 = 2.9, and shares its x and z with the blades,
    // so they spin about the mast without wobbling. Two crossed bars 10 metres long make four
    // blades of 5. The mast itself was added earlier and stays still.
    b.On(Bone::Rotor, {0.0f, 2.9f, 0.5f})
        .Add(S::Cylinder, {0.0f, 2.92f, 0.5f}, {0.4f, 0.14f, 0.4f}, dark)
        .Add(S::Box, {0.0f, 2.95f, 0.5f}, {10.0f, 0.04f, 0.32f}, dark)
        .Add(S::Box, {0.0f, 2.95f, 0.5f}, {0.32f, 0.04f, 10.0f}, dark);
    // The blades are thin along x, so this rotor's disc faces sideways. It sits at x = 0.2 to
    // clear the tail fin, whose side is at 0.05.
    b.On(Bone::TailRotor, {0.2f, 2.3f, -5.0f})
        .Add(S::Box, {0.2f, 2.3f, -5.0f}, {0.04f, 1.5f, 0.16f}, dark)
        .Add(S::Box, {0.2f, 2.3f, -5.0f}, {0.04f, 0.16f, 1.5f}, dark);
    return b.Build();
}

// The fuselage is 12 metres long about z = 0 and ends at 6.0, exactly where the nose cone begins
// (7.2 less half of 2.4), with the same width of 2.2. Changing the length or the width means
// changing the cone too. The landing wheels are given no bone of their own, so they do not roll.
ProceduralModel Jet() {
    ModelBuilder b("Jet");
    const Color glow{1.0f, 0.5f, 0.15f, 1.0f};
    b.Ground(0.0f, 1.0f);
    b.AddPainted(S::Cylinder, {0.0f, 1.4f, 0.0f}, {2.2f, 12.0f, 2.2f}, Tint::Paint, {90.0f, 0.0f, 0.0f})
        .AddPainted(S::Cone, {0.0f, 1.4f, 7.2f}, {2.2f, 2.4f, 2.2f}, Tint::PaintLight, {90.0f, 0.0f, 0.0f})
        .Add(S::Sphere, {0.0f, 2.3f, 3.8f}, {1.3f, 1.0f, 2.8f}, kGlass)
        .AddPaintedPair(S::Box, {3.7f, 1.2f, -0.9f}, {6.0f, 0.2f, 2.6f}, Tint::Paint, {0.0f, 28.0f, 0.0f})
        .AddPaintedPair(S::Box, {1.7f, 1.5f, -5.5f}, {2.6f, 0.14f, 1.3f}, Tint::PaintDark, {0.0f, 25.0f, 0.0f})
        .AddPainted(S::Box, {0.0f, 3.1f, -5.3f}, {0.2f, 2.6f, 2.0f}, Tint::PaintDark, {-25.0f, 0.0f, 0.0f})
        .Add(S::Cylinder, {0.0f, 1.4f, -6.2f}, {1.7f, 0.6f, 1.7f}, kBlack, {90.0f, 0.0f, 0.0f})
        .Add(S::Cylinder, {0.0f, 1.4f, -6.52f}, {1.2f, 0.04f, 1.2f}, glow, {90.0f, 0.0f, 0.0f})
        .AddPair(S::Box, {1.0f, 0.45f, -0.6f}, {0.12f, 0.9f, 0.12f}, kBlack)
        .Add(S::Box, {0.0f, 0.45f, 4.5f}, {0.12f, 0.9f, 0.12f}, kBlack)
        .AddPair(S::Cylinder, {1.0f, 0.2f, -0.6f}, {0.4f, 0.2f, 0.4f}, kTyre, {0.0f, 0.0f, 90.0f})
        .Add(S::Cylinder, {0.0f, 0.2f, 4.5f}, {0.36f, 0.18f, 0.36f}, kTyre, {0.0f, 0.0f, 90.0f});
    return b.Build();
}

// Engine and carriage form one rigid model with the cab at the origin: no part gets a bone of its
// own, so the wheels do not turn and the train cannot bend at the coupling. The brass bands are
// 0.06 wider than the boiler so that they show as rings around it.
ProceduralModel Train() {
    ModelBuilder b("Train");
    const Color iron{0.12f, 0.12f, 0.13f, 1.0f};
    const Color wheel{0.6f, 0.1f, 0.08f, 1.0f};
    const Color brass{0.85f, 0.7f, 0.25f, 1.0f};
    b.Ground(0.0f, 1.0f);
    // The engine: a boiler with a chimney and dome before the cab, a cowcatcher in front.
    b.Add(S::Box, {0.0f, 0.65f, 2.5f}, {2.6f, 0.5f, 8.0f}, iron)
        .AddPainted(S::Cylinder, {0.0f, 1.9f, 3.7f}, {2.4f, 5.5f, 2.4f}, Tint::Paint, {90.0f, 0.0f, 0.0f})
        .Add(S::Cylinder, {0.0f, 1.9f, 3.0f}, {2.46f, 0.2f, 2.46f}, brass, {90.0f, 0.0f, 0.0f})
        .Add(S::Cylinder, {0.0f, 1.9f, 5.0f}, {2.46f, 0.2f, 2.46f}, brass, {90.0f, 0.0f, 0.0f})
        .Add(S::Cylinder, {0.0f, 1.9f, 6.47f}, {1.9f, 0.06f, 1.9f}, iron, {90.0f, 0.0f, 0.0f})
        .Add(S::Cylinder, {0.0f, 3.5f, 5.5f}, {0.6f, 1.2f, 0.6f}, iron)
        .Add(S::Sphere, {0.0f, 3.1f, 3.3f}, {0.8f, 0.7f, 0.9f}, brass)
        .AddPainted(S::Box, {0.0f, 2.05f, 0.0f}, {3.0f, 2.9f, 2.6f}, Tint::PaintDark)
        .AddPair(S::Box, {1.51f, 2.6f, 0.0f}, {0.02f, 0.9f, 1.4f}, kGlass)
        .Add(S::Box, {0.0f, 3.55f, 0.0f}, {3.3f, 0.15f, 3.0f}, iron)
        .Add(S::Wedge, {0.0f, 0.6f, 6.9f}, {2.8f, 0.7f, 1.0f}, {0.7f, 0.12f, 0.1f, 1.0f});
    // Three wheels a side, 1.8 metres apart and 1.2 across, which leaves 0.6 between them. Their
    // lowest point is 0.65 - 0.6 = 0.05, level with the carriage's smaller wheels at 0.45 - 0.4.
    for (float z : {0.8f, 2.6f, 4.4f}) {
        b.AddPair(S::Cylinder, {1.2f, 0.65f, z}, {1.2f, 0.16f, 1.2f}, wheel, {0.0f, 0.0f, 90.0f});
    }
    // The carriage: a row of windows each side, a roof, bogies and the coupling.
    b.AddPainted(S::Box, {0.0f, 2.0f, -9.5f}, {2.9f, 2.6f, 10.6f}, Tint::PaintLight)
        .Add(S::Box, {0.0f, 3.4f, -9.5f}, {3.1f, 0.25f, 10.9f}, iron)
        .Add(S::Box, {0.0f, 1.0f, -9.5f}, {2.92f, 0.3f, 10.62f}, {0.55f, 0.1f, 0.1f, 1.0f})
        .Add(S::Box, {0.0f, 0.9f, -2.75f}, {0.4f, 0.3f, 2.5f}, iron);
    // Each box passes right through the carriage and stands 0.03 proud on both sides, so one part
    // makes two windows. The centres run from z = -5.5 to -13.5, symmetric about the carriage's
    // middle at -9.5; another count or spacing needs another start to stay centred.
    for (int w = 0; w < 5; ++w) {
        b.Add(S::Box, {0.0f, 2.35f, -5.5f - 2.0f * static_cast<float>(w)}, {2.96f, 0.8f, 1.3f}, kGlass);
    }
    // The bogies stand 3.5 metres either side of the carriage's middle, each with two axles 1.4
    // metres apart.
    for (float z : {-6.0f, -13.0f}) {
        b.Add(S::Box, {0.0f, 0.55f, z}, {2.2f, 0.4f, 2.4f}, iron)
            .AddPair(S::Cylinder, {1.15f, 0.45f, z + 0.7f}, {0.8f, 0.14f, 0.8f}, iron, {0.0f, 0.0f, 90.0f})
            .AddPair(S::Cylinder, {1.15f, 0.45f, z - 0.7f}, {0.8f, 0.14f, 0.8f}, iron, {0.0f, 0.0f, 90.0f});
    }
    return b.Build();
}
// What is left of a vehicle after the blast: the same shape, every part scorched to soot with
// a glow of embers left in the paint.
ProceduralModel Burnt(ProceduralModel model, const char* name) {
    constexpr Color kSoot{0.09f, 0.08f, 0.07f, 1.0f};
    constexpr Color kEmbers{0.13f, 0.07f, 0.05f, 1.0f};
    // The library replaces a kind when the same name is registered again, so the wreck needs a
    // name of its own or it would take the place of the intact car.
    model.name = name;
    for (ModelPart& part : model.parts) {
        // Painted parts must stop taking the object's paint, or the wreck would still be drawn in
        // the car's colour. Their tint becomes their own and they all get the one ember colour.
        if (part.tint != Tint::Own) {
            part.tint = Tint::Own;
            part.color = kEmbers;
        } else {
            // A small share of the old colour keeps glass, chrome and tyres apart under the soot.
            // Glass at (0.12, 0.16, 0.22) becomes about (0.104, 0.096, 0.088), and even pure white
            // reaches only (0.21, 0.18, 0.15). Red keeps the largest share, so the result stays
            // warm.
            part.color = {kSoot.r + part.color.r * 0.12f, kSoot.g + part.color.g * 0.1f, kSoot.b + part.color.b * 0.08f,
                          1.0f};
        }
    }
    return model;
}
}  // namespace

// The order of these calls sets the order of the vehicles in the library, while the names given to
// the builders are what a kind is found by. The returned ids are not needed here.
void VehicleModels::AddTo(ModelLibrary& library) {
    library.Register(Vintage());
    library.Register(Hypercar());
    library.Register(Roadster());
    library.Register(Muscle());
    library.Register(Limousine());
    library.Register(Saloon());
    library.Register(Special());
    library.Register(Motorbike());
    library.Register(Bicycle());
    library.Register(Helicopter());
    library.Register(Jet());
    library.Register(Train());
    // The wreck starts from a freshly built saloon, so scorching it leaves the registered one
    // untouched.
    library.Register(Burnt(Saloon(), "CarWreck"));
}

}  // namespace varn
