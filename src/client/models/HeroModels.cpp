// The five hero forms and the people of the city, each with a silhouette of its own: the
// Yeti big and shaggy, the Bull broad-chested with horns, the Tiger low with a tail and
// stripes, the Zomba hunched with reaching arms and torn clothes, the Real form and the
// passers-by plain people. The paint is the form's (or the person's clothing) colour.
#include <cmath>
#include <utility>

#include "client/models/ModelBuilder.h"
#include "client/models/ModelLibrary.h"

namespace varn {

namespace {
using S = KitShape;
constexpr Color kDenim{0.16f, 0.22f, 0.4f, 1.0f};
constexpr Color kShoe{0.12f, 0.1f, 0.09f, 1.0f};
constexpr Color kSkinTone{0.9f, 0.72f, 0.56f, 1.0f};
constexpr Color kHair{0.22f, 0.14f, 0.08f, 1.0f};
// Used for more than eyes: the Yeti's mouth and the Zomba's tufts of hair take it too.
constexpr Color kEye{0.05f, 0.05f, 0.06f, 1.0f};
constexpr Color kStripe{0.08f, 0.06f, 0.05f, 1.0f};
constexpr Color kCream{0.96f, 0.92f, 0.82f, 1.0f};

// One straight leg hanging from the hip at (x, hipY), with its foot.
void Leg(ModelBuilder& b, Bone bone, float x, float hipY, Vec3 size, Color color, Tint tint, Vec3 foot,
         Color footColor) {
    // The pivot is the top of the leg, so the leg swings from the hip. The builder stays on this
    // bone afterwards, and a caller may go on adding parts to the leg, as the Tiger does with its
    // stripes.
    b.On(bone, {x, hipY, 0.0f});
    if (tint == Tint::Own) {
        b.Add(S::Box, {x, hipY - size.y * 0.5f, 0.0f}, size, color);
    } else {
        // A painted leg ignores `color`, which is why such callers pass {}.
        b.AddPainted(S::Box, {x, hipY - size.y * 0.5f, 0.0f}, size, tint);
    }
    // The foot stands on 0 whatever the leg's length, so the leg must come down to at least
    // foot.y. For the Human, 0.95 - 0.86 leaves the leg ending at 0.09, just inside a shoe 0.1
    // high. The shift of a quarter of its length puts three quarters of the foot ahead of the
    // leg's middle: a shoe 0.3 long runs from -0.075 to 0.225.
    b.Add(S::Box, {x, foot.y * 0.5f, foot.z * 0.25f}, {foot.x, foot.y, foot.z}, footColor);
}

// One arm hanging from the shoulder at (x, shoulderY): the sleeve or limb, then the hand.
void Arm(ModelBuilder& b, Bone bone, float x, float shoulderY, Vec3 size, Tint tint, Color own, float hand,
         Color handColor) {
    b.On(bone, {x, shoulderY, 0.0f});
    // The extra 0.04 lifts the limb's top above the pivot, so the joint lies inside the limb and
    // not on its end. A shoulder at 1.52 with a 0.6 arm gives a centre of 1.26 and a limb from
    // 0.96 to 1.56.
    const Vec3 center{x, shoulderY - size.y * 0.5f + 0.04f, 0.0f};
    if (tint == Tint::Own) {
        b.Add(S::Box, center, size, own);
    } else {
        b.AddPainted(S::Box, center, size, tint);
    }
    b.Add(S::Sphere, {x, shoulderY - size.y - hand * 0.3f, 0.0f}, {hand, hand * 1.1f, hand}, handColor);
}

// The plain human figure the Real form, passers-by and drivers share; the paint is the top.
ModelBuilder Human(const char* name, Color legs, Color hair, Color skin) {
    // Returned unbuilt, so that Real and Enemy can hang their own parts on the same bones before
    // calling Build. They pick a bone again with Use, as its pivot was already given here with On.
    ModelBuilder b(name);
    b.Ground(0.0f, 0.95f);
    Leg(b, Bone::LegLeft, -0.11f, 0.95f, {0.17f, 0.86f, 0.2f}, legs, Tint::Own, {0.18f, 0.1f, 0.3f}, kShoe);
    Leg(b, Bone::LegRight, 0.11f, 0.95f, {0.17f, 0.86f, 0.2f}, legs, Tint::Own, {0.18f, 0.1f, 0.3f}, kShoe);
    // The parts overlap in height so that no gap shows between them: the hips reach from 0.9 to
    // 1.1 over the legs' tops at 0.95, and the shirt starts at 1.06. The dark strip is 0.02 wider
    // than the shirt on both sides, which makes it read as shoulders.
    b.On(Bone::Body, {0.0f, 0.95f, 0.0f})
        .Add(S::Box, {0.0f, 1.0f, 0.0f}, {0.38f, 0.2f, 0.24f}, legs)
        .AddPainted(S::Box, {0.0f, 1.31f, 0.0f}, {0.46f, 0.5f, 0.27f})
        .AddPainted(S::Box, {0.0f, 1.53f, 0.0f}, {0.5f, 0.08f, 0.28f}, Tint::PaintDark);
    b.On(Bone::Head, {0.0f, 1.56f, 0.0f})
        .Add(S::Cylinder, {0.0f, 1.6f, 0.0f}, {0.12f, 0.1f, 0.12f}, skin)
        .Add(S::Sphere, {0.0f, 1.74f, 0.01f}, {0.25f, 0.29f, 0.27f}, skin)
        .Add(S::Box, {0.0f, 1.86f, -0.02f}, {0.26f, 0.1f, 0.26f}, hair)
        .AddPair(S::Sphere, {0.055f, 1.76f, 0.125f}, {0.045f, 0.045f, 0.03f}, kEye);
    Arm(b, Bone::ArmLeft, -0.3f, 1.52f, {0.12f, 0.6f, 0.13f}, Tint::Paint, {}, 0.11f, skin);
    Arm(b, Bone::ArmRight, 0.3f, 1.52f, {0.12f, 0.6f, 0.13f}, Tint::Paint, {}, 0.11f, skin);
    return b;
}

ProceduralModel Real() {
    ModelBuilder b = Human("Real", kDenim, kHair, kSkinTone);
    // A cap and trainers with a stripe: the hero among the passers-by.
    b.Use(Bone::Head)
        .AddPainted(S::Box, {0.0f, 1.9f, 0.0f}, {0.27f, 0.07f, 0.27f}, Tint::PaintDark)
        .AddPainted(S::Box, {0.0f, 1.87f, 0.17f}, {0.24f, 0.025f, 0.12f}, Tint::PaintDark);
    // The stripe is 0.01 wider than the shoe but shorter and lower, so it shows as a thin line on
    // the shoe's two sides and stays hidden inside it elsewhere.
    b.Use(Bone::LegLeft).Add(S::Box, {-0.11f, 0.06f, 0.08f}, {0.19f, 0.04f, 0.2f}, Color::White());
    b.Use(Bone::LegRight).Add(S::Box, {0.11f, 0.06f, 0.08f}, {0.19f, 0.04f, 0.2f}, Color::White());
    return b.Build();
}

// Legs, hair and skin are fixed here; the paint changes the top and the sleeves.
ProceduralModel Person() {
    return Human("Person", {0.25f, 0.25f, 0.28f, 1.0f}, {0.1f, 0.08f, 0.06f, 1.0f}, kSkinTone).Build();
}

// The near-black passed as the skin colours the neck, head and hands, which makes the balaclava
// and gloves without extra parts. The visor's front at z 0.15 lies just ahead of the eyes Human
// added, which end at 0.14. The vest stands 0.02 out from the shirt all round but is shorter, so
// the paint still shows above and below it and on the sleeves.
ProceduralModel Enemy() {
    ModelBuilder b =
        Human("Enemy", {0.1f, 0.1f, 0.12f, 1.0f}, {0.08f, 0.08f, 0.09f, 1.0f}, {0.12f, 0.12f, 0.14f, 1.0f});
    // A balaclava with a red visor slit and a vest: a figure to fight, not to greet.
    b.Use(Bone::Head).Add(S::Box, {0.0f, 1.77f, 0.13f}, {0.2f, 0.05f, 0.04f}, {0.9f, 0.1f, 0.1f, 1.0f});
    b.Use(Bone::Body).Add(S::Box, {0.0f, 1.33f, 0.0f}, {0.5f, 0.4f, 0.31f}, {0.2f, 0.22f, 0.18f, 1.0f});
    return b.Build();
}

ProceduralModel Yeti() {
    ModelBuilder b("Yeti");
    const Color face{0.45f, 0.55f, 0.7f, 1.0f};
    b.Ground(0.0f, 1.0f);
    for (const auto& [bone, x] : {std::pair{Bone::LegLeft, -0.22f}, std::pair{Bone::LegRight, 0.22f}}) {
        b.On(bone, {x, 1.0f, 0.0f})
            .AddPainted(S::Sphere, {x, 0.55f, 0.0f}, {0.4f, 1.05f, 0.42f})
            .AddPainted(S::Cone, {x, 0.3f, 0.0f}, {0.46f, 0.3f, 0.46f}, Tint::PaintDark, {180.0f, 0.0f, 0.0f})
            .Add(S::Sphere, {x, 0.07f, 0.1f}, {0.38f, 0.16f, 0.52f}, face);
    }
    b.On(Bone::Body, {0.0f, 1.0f, 0.0f})
        .AddPainted(S::Sphere, {0.0f, 1.55f, 0.0f}, {1.1f, 1.25f, 0.85f})
        .AddPainted(S::Sphere, {0.0f, 1.45f, 0.2f}, {0.75f, 0.8f, 0.5f}, Tint::PaintLight);
    // Shaggy fur: tufts hanging round the waist and off the shoulders.
    for (int i = 0; i < 8; ++i) {
        // A step of 0.785 is an eighth of a turn in radians, so eight tufts close the ring. The
        // first is in front at z 0.38, the third at the side at x 0.5; the ring is wider than
        // deep, like the body. The tints alternate, so an even count is needed to keep two equal
        // ones from meeting.
        const float a = static_cast<float>(i) * 0.785f;
        const Vec3 at{0.5f * std::sin(a), 1.02f, 0.38f * std::cos(a)};
        b.AddPainted(S::Cone, at, {0.24f, 0.36f, 0.24f}, i % 2 == 0 ? Tint::Paint : Tint::PaintDark,
                     {180.0f, 0.0f, 0.0f});
    }
    // Still on the body bone, so these shoulder tufts are not part of the arms.
    b.AddPaintedPair(S::Cone, {0.5f, 2.05f, 0.0f}, {0.3f, 0.35f, 0.3f}, Tint::Paint, {0.0f, 0.0f, -35.0f});
    // The eyes and mouth reach z 0.36, just past the face and head, which both end at 0.35. Make
    // either deeper and the features sink in.
    b.On(Bone::Head, {0.0f, 2.05f, 0.0f})
        .AddPainted(S::Sphere, {0.0f, 2.3f, 0.06f}, {0.62f, 0.58f, 0.58f})
        .Add(S::Sphere, {0.0f, 2.25f, 0.27f}, {0.42f, 0.36f, 0.16f}, face)
        .AddPaintedPair(S::Cone, {0.3f, 2.3f, 0.0f}, {0.2f, 0.3f, 0.2f}, Tint::PaintDark, {0.0f, 0.0f, -70.0f})
        .AddPair(S::Sphere, {0.09f, 2.32f, 0.34f}, {0.08f, 0.08f, 0.04f}, kEye)
        .Add(S::Box, {0.0f, 2.16f, 0.345f}, {0.2f, 0.05f, 0.03f}, kEye)
        .AddPainted(S::Cone, {0.0f, 2.62f, 0.0f}, {0.3f, 0.3f, 0.3f}, Tint::PaintLight);
    for (const auto& [bone, x] : {std::pair{Bone::ArmLeft, -0.62f}, std::pair{Bone::ArmRight, 0.62f}}) {
        b.On(bone, {x, 1.95f, 0.0f})
            .AddPainted(S::Sphere, {x, 1.42f, 0.0f}, {0.4f, 1.25f, 0.42f})
            .Add(S::Sphere, {x, 0.74f, 0.04f}, {0.32f, 0.3f, 0.34f}, face);
    }
    // The loop above leaves the builder on the right arm, so each arm is chosen again before its
    // tuft is added.
    b.Use(Bone::ArmLeft)
        .AddPainted(S::Cone, {-0.62f, 1.25f, 0.0f}, {0.36f, 0.3f, 0.36f}, Tint::PaintDark, {180.0f, 0.0f, 0.0f});
    b.Use(Bone::ArmRight)
        .AddPainted(S::Cone, {0.62f, 1.25f, 0.0f}, {0.36f, 0.3f, 0.36f}, Tint::PaintDark, {180.0f, 0.0f, 0.0f});
    // The signs differ because both arms must turn outwards. A hand hangs about 1.21 below its
    // shoulder, so 8 degrees carry it some 0.17 away from the wide body.
    b.Rest(Bone::ArmLeft, {0.0f, 0.0f, -8.0f}).Rest(Bone::ArmRight, {0.0f, 0.0f, 8.0f});
    return b.Build();
}

ProceduralModel Bull() {
    ModelBuilder b("Bull");
    const Color hoof{0.1f, 0.08f, 0.07f, 1.0f};
    const Color muzzle{0.85f, 0.65f, 0.55f, 1.0f};
    b.Ground(0.0f, 0.95f);
    Leg(b, Bone::LegLeft, -0.15f, 0.95f, {0.24f, 0.86f, 0.26f}, {}, Tint::PaintDark, {0.24f, 0.14f, 0.26f}, hoof);
    Leg(b, Bone::LegRight, 0.15f, 0.95f, {0.24f, 0.86f, 0.26f}, {}, Tint::PaintDark, {0.24f, 0.14f, 0.26f}, hoof);
    // A narrow waist under a chest twice as broad: the heavy front of a bull.
    b.On(Bone::Body, {0.0f, 0.95f, 0.0f})
        .AddPainted(S::Box, {0.0f, 1.05f, 0.0f}, {0.42f, 0.26f, 0.3f}, Tint::PaintDark)
        .AddPainted(S::Box, {0.0f, 1.45f, 0.04f}, {0.98f, 0.62f, 0.58f})
        .AddPaintedPair(S::Sphere, {0.44f, 1.72f, 0.0f}, {0.44f, 0.42f, 0.46f})
        .AddPainted(S::Sphere, {0.0f, 1.72f, -0.02f}, {0.6f, 0.36f, 0.5f});
    // Each horn is two cones that form a bend. The first, tilted 62 degrees, ends near x 0.54, y
    // 2.31; the second starts near x 0.51, y 2.31 and rises more steeply. Move or turn them
    // together. The nose ring is a thin cylinder turned 90 degrees so that its flat side faces
    // forward.
    b.On(Bone::Head, {0.0f, 1.82f, 0.06f})
        .AddPainted(S::Box, {0.0f, 2.0f, 0.14f}, {0.42f, 0.4f, 0.44f})
        .Add(S::Box, {0.0f, 1.9f, 0.4f}, {0.32f, 0.22f, 0.14f}, muzzle)
        .Add(S::Cylinder, {0.0f, 1.82f, 0.47f}, {0.12f, 0.02f, 0.12f}, {0.95f, 0.8f, 0.2f, 1.0f}, {90.0f, 0.0f, 0.0f})
        .AddPair(S::Sphere, {0.12f, 2.07f, 0.36f}, {0.06f, 0.06f, 0.03f}, kEye)
        .AddPair(S::Cone, {0.34f, 2.2f, 0.12f}, {0.12f, 0.46f, 0.12f}, kCream, {0.0f, 0.0f, -62.0f})
        .AddPair(S::Cone, {0.54f, 2.42f, 0.12f}, {0.08f, 0.22f, 0.08f}, kCream, {0.0f, 0.0f, -15.0f})
        .AddPaintedPair(S::Box, {0.25f, 2.06f, 0.02f}, {0.14f, 0.08f, 0.06f}, Tint::PaintDark);
    Arm(b, Bone::ArmLeft, -0.56f, 1.72f, {0.28f, 0.78f, 0.3f}, Tint::Paint, {}, 0.26f, hoof);
    Arm(b, Bone::ArmRight, 0.56f, 1.72f, {0.28f, 0.78f, 0.3f}, Tint::Paint, {}, 0.26f, hoof);
    b.Rest(Bone::ArmLeft, {0.0f, 0.0f, -12.0f}).Rest(Bone::ArmRight, {0.0f, 0.0f, 12.0f});
    return b.Build();
}

ProceduralModel Tiger() {
    ModelBuilder b("Tiger");
    const Color white{0.95f, 0.93f, 0.88f, 1.0f};
    b.Ground(0.0f, 0.74f);
    for (const auto& [bone, x] : {std::pair{Bone::LegLeft, -0.14f}, std::pair{Bone::LegRight, 0.14f}}) {
        Leg(b, bone, x, 0.74f, {0.2f, 0.7f, 0.24f}, {}, Tint::Paint, {0.22f, 0.1f, 0.32f}, white);
        // The bands are 0.01 wider and deeper than the leg, enough to stand out on all four sides.
        // Equal sizes would put two colours on the same plane and make them flicker.
        for (float y : {0.28f, 0.48f}) b.Add(S::Box, {x, y, 0.0f}, {0.21f, 0.05f, 0.25f}, kStripe);
    }
    // A body leaning far forward over short legs: low, ready to pounce.
    b.On(Bone::Body, {0.0f, 0.74f, 0.0f})
        .AddPainted(S::Box, {0.0f, 1.05f, 0.0f}, {0.48f, 0.6f, 0.32f})
        .Add(S::Box, {0.0f, 1.02f, 0.155f}, {0.3f, 0.46f, 0.04f}, white);
    // Set back by 0.03, the stripes show on the sides and the back but end at z 0.11, inside the
    // body's front at 0.16, and leave the white belly clear.
    for (float y : {0.85f, 1.0f, 1.15f, 1.3f}) {
        b.Add(S::Box, {0.0f, y, -0.03f}, {0.49f, 0.05f, 0.28f}, kStripe);
    }
    // The two lengths of tail tilt opposite ways to make a curve. The first runs from the pivot
    // down to about y 0.61, z -0.84; the second picks up there and climbs to about y 0.82, z
    // -1.18, where the dark tip sits.
    b.On(Bone::Tail, {0.0f, 0.8f, -0.14f})
        .AddPainted(S::Box, {0.0f, 0.7f, -0.5f}, {0.09f, 0.09f, 0.7f}, Tint::Paint, {-15.0f, 0.0f, 0.0f})
        .AddPainted(S::Box, {0.0f, 0.74f, -1.0f}, {0.08f, 0.08f, 0.4f}, Tint::Paint, {25.0f, 0.0f, 0.0f})
        .Add(S::Box, {0.0f, 0.66f, -0.4f}, {0.1f, 0.1f, 0.05f}, kStripe, {-15.0f, 0.0f, 0.0f})
        .Add(S::Box, {0.0f, 0.63f, -0.65f}, {0.1f, 0.1f, 0.05f}, kStripe, {-15.0f, 0.0f, 0.0f})
        .Add(S::Sphere, {0.0f, 0.84f, -1.2f}, {0.1f, 0.1f, 0.14f}, kStripe);
    b.On(Bone::Head, {0.0f, 1.35f, 0.02f})
        .AddPainted(S::Box, {0.0f, 1.5f, 0.06f}, {0.4f, 0.34f, 0.34f})
        .Add(S::Box, {0.0f, 1.43f, 0.25f}, {0.24f, 0.15f, 0.1f}, white)
        .Add(S::Box, {0.0f, 1.48f, 0.3f}, {0.08f, 0.05f, 0.03f}, kStripe)
        .AddPair(S::Sphere, {0.09f, 1.55f, 0.225f}, {0.07f, 0.06f, 0.03f}, {0.7f, 0.85f, 0.2f, 1.0f})
        .AddPaintedPair(S::Cone, {0.15f, 1.72f, 0.04f}, {0.12f, 0.13f, 0.06f})
        .Add(S::Box, {0.0f, 1.65f, 0.15f}, {0.05f, 0.03f, 0.15f}, kStripe)
        .AddPair(S::Box, {0.19f, 1.5f, 0.06f}, {0.03f, 0.04f, 0.2f}, kStripe);
    Arm(b, Bone::ArmLeft, -0.29f, 1.3f, {0.15f, 0.56f, 0.16f}, Tint::Paint, {}, 0.15f, white);
    Arm(b, Bone::ArmRight, 0.29f, 1.3f, {0.15f, 0.56f, 0.16f}, Tint::Paint, {}, 0.15f, white);
    b.Use(Bone::ArmLeft).Add(S::Box, {-0.29f, 1.05f, 0.0f}, {0.16f, 0.05f, 0.17f}, kStripe);
    b.Use(Bone::ArmRight).Add(S::Box, {0.29f, 1.05f, 0.0f}, {0.16f, 0.05f, 0.17f}, kStripe);
    // Positive x angles tip the top of a part forward, and negative ones swing a hanging arm
    // forward. The head turns 30 degrees against the body's 28, so that the face does not follow
    // the lean to the ground.
    b.Rest(Bone::Body, {28.0f, 0.0f, 0.0f})
        .Rest(Bone::Head, {-30.0f, 0.0f, 0.0f})
        .Rest(Bone::ArmLeft, {-40.0f, 0.0f, 0.0f})
        .Rest(Bone::ArmRight, {-40.0f, 0.0f, 0.0f})
        .Rest(Bone::Tail, {-10.0f, 0.0f, 0.0f});
    return b.Build();
}

// The paint is the flesh here, while the clothes have fixed colours: the reverse of Human. The
// patch on the chest is painted and stands 0.005 in front of the shirt, so it looks like a hole
// with skin behind it.
ProceduralModel Zomba() {
    ModelBuilder b("Zomba");
    const Color shirt{0.42f, 0.36f, 0.45f, 1.0f};
    const Color trousers{0.35f, 0.3f, 0.22f, 1.0f};
    const Color rag{0.3f, 0.26f, 0.32f, 1.0f};
    b.Ground(0.0f, 0.93f);
    // Torn trousers: one leg cut short, the green skin below it.
    b.On(Bone::LegLeft, {-0.11f, 0.93f, 0.0f})
        .Add(S::Box, {-0.11f, 0.68f, 0.0f}, {0.18f, 0.5f, 0.21f}, trousers)
        .AddPainted(S::Box, {-0.11f, 0.25f, 0.0f}, {0.13f, 0.45f, 0.15f})
        .AddPainted(S::Box, {-0.11f, 0.04f, 0.06f}, {0.15f, 0.08f, 0.26f}, Tint::PaintDark);
    // Leg makes one box in one colour, so it serves for this whole trouser leg but not for the
    // torn one above, which is put together by hand.
    Leg(b, Bone::LegRight, 0.11f, 0.93f, {0.18f, 0.84f, 0.21f}, trousers, Tint::Own, {0.19f, 0.1f, 0.3f}, kShoe);
    b.On(Bone::Body, {0.0f, 0.93f, 0.0f})
        .Add(S::Box, {0.0f, 1.28f, 0.0f}, {0.44f, 0.52f, 0.26f}, shirt)
        .AddPainted(S::Box, {0.07f, 1.2f, 0.125f}, {0.16f, 0.18f, 0.02f})
        .Add(S::Box, {-0.12f, 0.98f, 0.1f}, {0.1f, 0.16f, 0.03f}, rag, {0.0f, 0.0f, 20.0f})
        .Add(S::Box, {0.1f, 0.97f, 0.1f}, {0.08f, 0.2f, 0.03f}, rag, {0.0f, 0.0f, -15.0f})
        .Add(S::Box, {0.0f, 0.99f, -0.12f}, {0.16f, 0.14f, 0.03f}, rag, {0.0f, 0.0f, 10.0f});
    b.On(Bone::Head, {0.0f, 1.54f, 0.0f})
        .AddPainted(S::Cylinder, {0.0f, 1.58f, 0.0f}, {0.11f, 0.1f, 0.11f})
        .AddPainted(S::Sphere, {0.0f, 1.73f, 0.03f}, {0.27f, 0.3f, 0.28f})
        .AddPair(S::Sphere, {0.06f, 1.76f, 0.155f}, {0.06f, 0.05f, 0.03f}, {0.95f, 0.15f, 0.1f, 1.0f})
        .Add(S::Box, {0.0f, 1.64f, 0.16f}, {0.12f, 0.06f, 0.03f}, {0.15f, 0.05f, 0.05f, 1.0f})
        .Add(S::Cone, {-0.06f, 1.89f, 0.0f}, {0.06f, 0.1f, 0.06f}, kEye, {0.0f, 0.0f, 20.0f})
        .Add(S::Cone, {0.07f, 1.88f, -0.03f}, {0.05f, 0.08f, 0.05f}, kEye, {0.0f, 0.0f, -25.0f});
    // Short ragged sleeves, the green arms reaching out in front.
    for (const auto& [bone, x] : {std::pair{Bone::ArmLeft, -0.29f}, std::pair{Bone::ArmRight, 0.29f}}) {
        // The sleeve ends at 1.28 and the thinner arm starts at 1.33, inside it, so the joint
        // between them is hidden.
        b.On(bone, {x, 1.5f, 0.0f})
            .Add(S::Box, {x, 1.4f, 0.0f}, {0.14f, 0.24f, 0.15f}, shirt)
            .AddPainted(S::Box, {x, 1.12f, 0.0f}, {0.1f, 0.42f, 0.11f})
            .AddPainted(S::Sphere, {x, 0.88f, 0.0f}, {0.11f, 0.12f, 0.11f}, Tint::PaintDark);
    }
    // Taken alone, -90 would hold an arm level in front: -105 lifts the left hand a little above
    // that and -88 keeps the right just below. The uneven arms and the sideways tilt of body and
    // head make the stagger.
    b.Rest(Bone::Body, {22.0f, 0.0f, 4.0f})
        .Rest(Bone::Head, {-5.0f, 0.0f, -12.0f})
        .Rest(Bone::ArmLeft, {-105.0f, 0.0f, 0.0f})
        .Rest(Bone::ArmRight, {-88.0f, 0.0f, 0.0f});
    return b.Build();
}
}  // namespace

// Human is not registered, being a base for Real, Person and Enemy and no model by itself.
void HeroModels::AddTo(ModelLibrary& library) {
    library.Register(Zomba());
    library.Register(Yeti());
    library.Register(Bull());
    library.Register(Tiger());
    library.Register(Real());
    library.Register(Person());
    library.Register(Enemy());
}

}  // namespace varn
