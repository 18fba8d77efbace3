// The procedural models: the kit's shapes, posing, and which tagged scene objects are drawn
// as which model in place of their stand-in parts.
#include <gtest/gtest.h>

#include <cmath>

#include "TempStore.h"
#include "client/SceneCollector.h"
#include "client/models/HeroLook.h"
#include "client/models/KitMeshes.h"
#include "client/models/ModelBuilder.h"
#include "client/models/ModelDirector.h"
#include "client/models/ModelLibrary.h"
#include "client/models/PoseSolver.h"
#include "common/Advance.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelTag.h"
#include "platform/render/RenderWorld.h"

namespace varn {
namespace {

// Every face of a kit shape winds outward as the renderer's culling expects (the mesh
// convention: Cross(b - a, c - a) points out of the surface), and its shading normals agree.
TEST(KitMeshesTest, EveryFaceOfEveryShapeWindsOutward) {
    // Pairs each shape with a point strictly inside it. The outward test measures which side of a
    // face that point lies on, so a point in the plane of a face would give a dot product of 0 and
    // fail the strict comparison; the wedge and cone therefore use a point off the origin.
    const struct {
        KitShape shape;
        Vec3 inside;
    } shapes[] = {{KitShape::Box, {}},
                  {KitShape::Wedge, {0.0f, -0.25f, -0.25f}},
                  {KitShape::Sphere, {}},
                  {KitShape::Cylinder, {}},
                  {KitShape::Cone, {0.0f, -0.25f, 0.0f}}};
    for (const auto& [shape, inside] : shapes) {
        const Mesh& mesh = *KitMeshes::Of(shape);
        ASSERT_FALSE(mesh.triangles.empty()) << mesh.name;
        ASSERT_EQ(mesh.normals.size(), mesh.vertices.size()) << mesh.name;
        // Takes three indices at a time; the t + 2 bound keeps an incomplete triple at the end
        // from being read past the list.
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            const Vec3 a = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t])];
            const Vec3 b = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 1])];
            const Vec3 c = mesh.vertices[static_cast<std::size_t>(mesh.triangles[t + 2])];
            // Corner order sets the sign: with a at the origin, b at (1, 0, 0) and c at (0, 1, 0),
            // the cross product is (0, 0, 1), and swapping b and c would flip it. Its length
            // doesn't matter, since only signs are compared below.
            const Vec3 face = Vec3::Cross(b - a, c - a);
            const Vec3 out = (a + b + c) * (1.0f / 3.0f) - inside;
            EXPECT_GT(Vec3::Dot(face, out), 0.0f) << mesh.name << " triangle " << t / 3 << " faces inward";
            // Checks the shading normal of the triangle's first corner only. It has to lie within
            // 90 degrees of the face normal, not match it, so smooth-shaded shapes pass too.
            EXPECT_GT(Vec3::Dot(face, mesh.normals[static_cast<std::size_t>(mesh.triangles[t])]), 0.0f)
                << mesh.name << " triangle " << t / 3 << " is shaded as if seen from behind";
        }
        // Width and height have to span one unit, so that an instance's scale along those axes is
        // its size. Depth is not measured here.
        const Vec3 size = mesh.BoundsMax() - mesh.BoundsMin();
        EXPECT_NEAR(size.x, 1.0f, 1e-3f) << mesh.name;
        EXPECT_NEAR(size.y, 1.0f, 1e-3f) << mesh.name;
    }
}

// Where a point of the model hanging from `bone` ends up under a pose.
Vec3 Posed(const ProceduralModel& model, const ModelPose& pose, Bone bone, Vec3 point) {
    // The point is given in the coordinates of the unposed model, not relative to the bone's
    // pivot. Callers therefore add the pivot themselves when they want a spot near a joint, as the
    // wheel test does.
    std::array<Mat4, kBoneCount> bones;
    pose.BoneMatrices(model, bones);
    return bones[static_cast<std::size_t>(bone)].TransformPoint(point);
}

// Shares the human model and two points near its soles. The points are in the model's rest space:
// y is up, z is ahead and the left side is negative x.
class PoseSolverTest : public ::testing::Test {
protected:
    const ProceduralModel& real_ = ModelLibrary::Shared().Get(ModelLibrary::Shared().Find("Real"));
    const Vec3 leftFoot_{-0.11f, 0.05f, 0.0f};
    const Vec3 rightFoot_{0.11f, 0.05f, 0.0f};
};

// The speeds must stay in ascending order, because each spread is compared with the one before it.
// The standing case comes first and leaves a spread near zero for the 1.5 m/s case to beat.
TEST_F(PoseSolverTest, WalkingFeetAlternateAndRunningStridesAreLonger) {
    Motion motion;
    motion.stride = MathUtil::kPi * 0.5f;  // mid-stride: the legs furthest apart
    ModelPose pose;
    float previousSpread = 0.0f;
    for (float speed : {0.0f, 1.5f, 3.0f, 6.0f}) {
        motion.speed = speed;
        // The same pose object is solved again for each speed, so the test also relies on Solve
        // replacing the previous result, not adding to it.
        PoseSolver::Solve(real_, motion, pose);
        const float left = Posed(real_, pose, Bone::LegLeft, leftFoot_).z;
        const float right = Posed(real_, pose, Bone::LegRight, rightFoot_).z;
        if (speed == 0.0f) {
            EXPECT_NEAR(left, right, 1e-3f) << "standing still, the feet stand side by side";
        } else {
            // The feet rest at z = 0, so a negative product means they are on opposite sides of
            // the body: 0.2 ahead and 0.2 behind give -0.04, while two feet ahead would give a
            // positive number.
            EXPECT_LT(left * right, 0.0f) << "at " << speed << " m/s one foot is ahead, the other behind";
            EXPECT_GT(std::abs(left - right), previousSpread) << "the stride does not lengthen at " << speed;
        }
        previousSpread = std::abs(left - right);
    }
    // Half a cycle later the feet have swapped.
    motion.speed = 1.5f;
    // Solved again at 1.5 m/s because the loop left the pose at 6 m/s. Adding pi to the stride
    // then takes it from a quarter to three quarters of the cycle, where the left foot must be as
    // far behind as it was ahead, or the reverse.
    PoseSolver::Solve(real_, motion, pose);
    const float before = Posed(real_, pose, Bone::LegLeft, leftFoot_).z;
    motion.stride += MathUtil::kPi;
    PoseSolver::Solve(real_, motion, pose);
    EXPECT_NEAR(Posed(real_, pose, Bone::LegLeft, leftFoot_).z, -before, 1e-3f);
}

// Four-legged models reuse the human bones: the arm bones carry the front legs and the leg bones
// the hind legs. The stride phase stays fixed while speed changes, so the different leg pairings
// come from the gait that the speed selects.
TEST_F(PoseSolverTest, FourLeggedCreaturesTrotGallopLungeAndFall) {
    const ProceduralModel& wolf = ModelLibrary::Shared().Get(ModelLibrary::Shared().Find("CreatureWolf"));
    // Gives how far a paw has swung ahead of (positive) or behind (negative) its own hip, measured
    // at a point 0.02 above the ground. Subtracting the hip's z lets front and hind legs be
    // compared although they are attached at different places along the body.
    const auto paw = [&](const ModelPose& pose, Bone bone) {
        const Vec3 hip = wolf.pivots[static_cast<std::size_t>(bone)];
        return Posed(wolf, pose, bone, {hip.x, 0.02f, hip.z}).z - hip.z;
    };
    Motion motion;
    motion.fourLegged = true;
    motion.stride = MathUtil::kPi * 0.5f;
    ModelPose pose;
    motion.speed = 2.5f;  // a trot: diagonal pairs together
    PoseSolver::Solve(wolf, motion, pose);
    EXPECT_NEAR(paw(pose, Bone::ArmLeft), paw(pose, Bone::LegRight), 1e-3f);
    EXPECT_LT(paw(pose, Bone::ArmLeft) * paw(pose, Bone::ArmRight), 0.0f) << "trotting, the front paws alternate";
    motion.speed = 9.0f;  // a gallop: the front paws reach together
    PoseSolver::Solve(wolf, motion, pose);
    EXPECT_GT(paw(pose, Bone::ArmLeft) * paw(pose, Bone::ArmRight), 0.0f) << "galloping, the front paws go together";
    EXPECT_LT(paw(pose, Bone::ArmLeft) * paw(pose, Bone::LegLeft), 0.0f) << "and the hind paws the other way";

    // A rest-space point at the front of the head. It is first posed at speed 0 without a lunge,
    // so the later difference in z comes from the lunge alone and not from the gallop before it.
    const Vec3 nose{0.0f, 0.95f, 1.14f};
    motion.speed = 0.0f;
    PoseSolver::Solve(wolf, motion, pose);
    const Vec3 resting = Posed(wolf, pose, Bone::Head, nose);
    motion.lunge = 1.0f;
    PoseSolver::Solve(wolf, motion, pose);
    EXPECT_GT(Posed(wolf, pose, Bone::Head, nose).z, resting.z + 0.15f) << "an attack throws the jaws forward";
    EXPECT_GT(paw(pose, Bone::ArmLeft), 0.1f) << "the front legs reach out in the lunge";

    // The lunge is cleared first so that the fall is measured by itself.
    motion.lunge = 0.0f;
    motion.activity = Activity::Dead;
    PoseSolver::Solve(wolf, motion, pose);
    // The two body points are 0.96 and 0.56 high at rest. Rolled onto its side, the creature must
    // bring the upper one below 0.5 while the lower one stays no more than 0.05 under the ground;
    // together they catch both a body left upright and one dropped too far.
    const Vec3 back = Posed(wolf, pose, Bone::Body, {0.0f, 0.96f, 0.0f});
    EXPECT_LT(back.y, 0.5f) << "a dead creature lies on its side";
    EXPECT_GT(Posed(wolf, pose, Bone::Body, {0.0f, 0.56f, 0.0f}).y, -0.05f) << "not sunk into the ground";
}

// Each case starts from a fresh Motion and ModelPose, so nothing held in one activity can leak
// into the next. The hand and hip points are rest positions, with the hand hanging at 0.88, well
// below the heights expected of a raised arm.
TEST_F(PoseSolverTest, HeldPosesPlaceHandsAndFeetWhereTheActivityNeedsThem) {
    const Vec3 rightHand{0.3f, 0.88f, 0.0f};
    const Vec3 hip{0.0f, 0.95f, 0.0f};
    struct Case {
        Activity activity;
        bool phoneUp;
        const char* what;
    };
    for (const Case& c :
         {Case{Activity::Seated, false, "seated"}, Case{Activity::Jump, false, "jumping"},
          Case{Activity::RopeThrow, false, "throwing the rope"}, Case{Activity::Stand, true, "on the phone"}}) {
        Motion motion;
        motion.activity = c.activity;
        motion.phoneUp = c.phoneUp;
        ModelPose pose;
        PoseSolver::Solve(real_, motion, pose);
        const Vec3 hand = Posed(real_, pose, Bone::ArmRight, rightHand);
        const Vec3 foot = Posed(real_, pose, Bone::LegLeft, leftFoot_);
        const Vec3 hips = Posed(real_, pose, Bone::Body, hip);
        switch (c.activity) {
            case Activity::Seated:
                // The foot is measured from the posed hips, so moving the whole body to fit a seat
                // can't pass for bent legs. The hand is measured from the model's origin instead.
                EXPECT_GT(foot.z - hips.z, 0.6f) << "the legs of a seated figure reach forward";
                EXPECT_GT(hand.z, 0.3f) << "the hands reach out to the wheel";
                break;
            case Activity::Jump:
            case Activity::RopeThrow:
                EXPECT_GT(hand.y, 1.6f) << c.what << ": the arm is raised above the shoulder";
                break;
            default:
                // Reached by the Stand case, where only phoneUp raises the arm; without that flag
                // the hand would have no reason to leave its resting height.
                EXPECT_GT(hand.y, 1.5f) << c.what << ": the hand is up by the head";
                break;
        }
    }
}

// Roll and steering are tested one at a time, because a wheel given both would move a rim point
// along all three axes and hide which angle was wrong.
TEST_F(PoseSolverTest, WheelsRollAboutTheirAxleAndTheFrontPairSteers) {
    const ProceduralModel& car = ModelLibrary::Shared().Get(ModelLibrary::Shared().Find("CarSaloon"));
    const Vec3 hub = car.pivots[static_cast<std::size_t>(Bone::WheelFrontLeft)];
    const Vec3 top = hub + Vec3{0.0f, 0.3f, 0.0f};
    Motion motion;
    motion.activity = Activity::Vehicle;
    motion.wheelTurn = 90.0f;
    ModelPose pose;
    PoseSolver::Solve(car, motion, pose);
    // Follows a rim point 0.3 above the rear hub. After a 90 degree roll it should be level with
    // the hub and 0.3 ahead of it; a roll in the wrong direction would also be level, so the z
    // check is the one that settles the sign.
    const Vec3 rolled = Posed(car, pose, Bone::WheelRearLeft,
                              car.pivots[static_cast<std::size_t>(Bone::WheelRearLeft)] + Vec3{0.0f, 0.3f, 0.0f});
    EXPECT_NEAR(rolled.y, car.pivots[static_cast<std::size_t>(Bone::WheelRearLeft)].y, 1e-3f)
        << "a quarter turn takes the top of the wheel to the side";
    EXPECT_GT(rolled.z, car.pivots[static_cast<std::size_t>(Bone::WheelRearLeft)].z)
        << "rolling forward turns the top of the wheel forward";
    // The roll goes back to zero so that the point ahead of the hub moves through steering only.
    // Turned by the full 30 degrees, a point 0.3 ahead shifts sideways by 0.3 * sin(30) = 0.15,
    // which clears the 0.1 margin.
    motion.wheelTurn = 0.0f;
    motion.steer = 30.0f;
    PoseSolver::Solve(car, motion, pose);
    const Vec3 front = Posed(car, pose, Bone::WheelFrontLeft, hub + Vec3{0.0f, 0.0f, 0.3f});
    EXPECT_GT(front.x, hub.x + 0.1f) << "steering right points the front wheel right";
    // The top of the wheel lies straight above the hub, on the steering axis, so steering must
    // leave its height alone. A change here would mean the wheel is tilting or rolling.
    EXPECT_NEAR(Posed(car, pose, Bone::WheelFrontLeft, top).y, top.y, 1e-3f);
}

// The director draws models for the game's tagged objects in place of their stand-in parts.
class ModelDirectorTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture. The camera sits at z = -8 facing along positive z,
    // so objects placed near the origin are in view; tests that expect a model to be drawn depend
    // on this, since models out of view are culled.
    void SetUp() override {
        SceneObject& camera = engine_.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        camera.GetTransform().SetPosition({0.0f, 2.0f, -8.0f});
    }

    MeshRenderer& Part(const char* name, SceneObject& parent) {
        SceneObject& object = engine_.CreateObject(name, &parent);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.primitive = PrimitiveMesh::Cube;
        return renderer;
    }

    // Matches meshes by pointer, so the argument must be the shared mesh itself and not an equal
    // copy. It returns the size of the first active batch with that mesh and transparency, or 0
    // when there is none.
    std::size_t InstancesOf(const std::shared_ptr<const Mesh>& mesh, bool transparent = false) const {
        for (std::size_t i = 0; i < list_.ActiveBatchCount(); ++i) {
            const MeshBatch& batch = list_.Batches()[i];
            if (batch.mesh == mesh && batch.transparent == transparent) return batch.instances.size();
        }
        return 0;
    }

    // Draws from the current state of the world without advancing it, so tests call AdvanceFrames
    // first to let their scene changes take effect.
    void Collect() { collector_.Collect(engine_.Service<RenderWorld>(), list_); }

    // Sums the opaque batches only. The blob shadow is a transparent cylinder from the same kit,
    // and leaving it out lets the total be compared directly with a model's part count.
    std::size_t KitInstances() const {
        std::size_t count = 0;
        for (int s = 0; s < kKitShapeCount; ++s) count += InstancesOf(KitMeshes::Of(static_cast<KitShape>(s)));
        return count;
    }

    // The furthest any opaque part of the drawn models reaches along an axis (1 up, 2 ahead).
    float Reach(int axis) const {
        // The result is read from the translation column of each instance's matrix, so it is the
        // position of a part's centre and not of its outer edge. With no kit part drawn, the
        // starting value of -1e9 is returned.
        float most = -1e9f;
        for (int s = 0; s < kKitShapeCount; ++s) {
            for (std::size_t i = 0; i < list_.ActiveBatchCount(); ++i) {
                const MeshBatch& batch = list_.Batches()[i];
                if (batch.mesh != KitMeshes::Of(static_cast<KitShape>(s)) || batch.transparent) continue;
                for (const MeshInstance& instance : batch.instances) most = std::max(most, instance.model.At(axis, 3));
            }
        }
        return most;
    }

    // Members are destroyed in reverse order, so the draw list and collector go before the engine
    // whose world they were filled from.
    Engine engine_;
    SceneCollector collector_;
    SceneDrawList list_;
};

TEST_F(ModelDirectorTest, TheTaggedPartsOfAnObjectAreDrawnAsItsModel) {
    SceneObject& yeti = engine_.CreateObject("Someone");
    SceneObject& group = engine_.CreateObject("Model", &yeti);
    Part("Torso", group);
    Part("Head", group);
    // Parts the tag does not list keep being drawn: the parachute, a prop in a hand.
    Part("Parachute", yeti);
    // The tag sits on the outer object while its listed parts are two levels down, under the
    // group, so this also covers finding parts through an intermediate object.
    ModelTag::Set(yeti, "Hero", "Yeti", {"Torso", "Head"});
    // The same part names under an untagged object, or one whose tag the table has no model
    // for, are plain shapes.
    SceneObject& statue = engine_.CreateObject("Yeti");
    Part("Torso", statue);
    SceneObject& unknown = engine_.CreateObject("Unknown");
    Part("Torso", unknown);
    ModelTag::Set(unknown, "Hero", "Nobody", {"Torso"});
    test::AdvanceFrames(engine_, 1);
    Collect();

    const auto cube = Mesh::Primitive(PrimitiveMesh::Cube);
    // Five cubes are created: two yeti parts, the parachute and one torso each under the statue
    // and the unknown. Only the two listed under a tag with a model disappear, which leaves three.
    EXPECT_EQ(InstancesOf(cube), 3u) << "the parachute, the statue and the unknown stay; the yeti's stand-ins go";
    EXPECT_EQ(collector_.ModelsLastFrame(), 1u) << "one yeti, however many of its parts were seen";
    const ProceduralModel& model = ModelLibrary::Shared().Get(ModelLibrary::Shared().Find("Yeti"));
    EXPECT_EQ(KitInstances(), model.parts.size());
    EXPECT_EQ(InstancesOf(KitMeshes::Of(KitShape::Cylinder), true), 1u) << "one blob shadow under it";
}

// What each tag the scenes set is drawn as; a tag the table does not know draws nothing.
TEST_F(ModelDirectorTest, EachTagIsDrawnAsItsModel) {
    // Asks the rule table directly, with no frame drawn. The cases cover exact variants, variants
    // that fall back to a general model (a Driver is a Person), and the seat as part of the match:
    // a seated Yeti has a rule, one astride has none.
    const ModelDirector director = ModelDirector::ForGame();
    const ModelLibrary& library = ModelLibrary::Shared();
    const struct {
        const char* kind;
        const char* variant;
        const char* seat;
        const char* model;  // null: no rule
    } cases[] = {{"Hero", "Zomba", "", "Zomba"},
                 {"Hero", "Yeti", ModelTag::kSeated, "Yeti"},
                 {"Hero", "Real", "", "Real"},
                 {"Person", "", "", "Person"},
                 {"Person", "Driver", "", "Person"},
                 {"Rider", "", ModelTag::kAstride, "Person"},
                 {"Enemy", "", "", "Enemy"},
                 {"Car", "Vintage", "", "CarVintage"},
                 {"Car", "Mercedes", "", "CarSaloon"},
                 {"Car", "Wreck", "", "CarWreck"},
                 {"TrafficCar", "3_Mustang", "", "CarMuscle"},
                 {"Helicopter", "", "", "Helicopter"},
                 {"Jet", "", "", "Jet"},
                 {"Dinosaur", "", "", "Dinosaur"},
                 {"Creature", "Wolf", "", "CreatureWolf"},
                 {"StageCreature", "Tiger", "", "CreatureTiger"},
                 {"Wildlife", "Deer", "", "Deer"},
                 {"Predator", "EnemyBear", "", "EnemyBear"},
                 {"Hero", "Yeti", ModelTag::kAstride, nullptr},
                 {"Car", "", "", nullptr},
                 {"Statue", "", "", nullptr}};
    // One tag component is rewritten for each case, so all three fields have to be set each time
    // or a value from the previous case would decide the match.
    SceneObject& object = engine_.CreateObject("Tagged");
    auto& tag = object.AddComponent<ModelTag>();
    for (const auto& c : cases) {
        tag.kind = c.kind;
        tag.variant = c.variant;
        tag.seat = c.seat;
        const ModelDirector::Rule* rule = director.RuleFor(tag);
        const std::string what = std::string(c.kind) + "/" + c.variant + "/" + c.seat;
        if (c.model == nullptr) {
            EXPECT_EQ(rule, nullptr) << what;
            continue;
        }
        ASSERT_NE(rule, nullptr) << what;
        EXPECT_EQ(library.Get(rule->model).name, c.model) << what;
    }
    tag.kind = "Hero";
    tag.variant = "Bull";
    tag.seat = "";
    // This rule pointer is kept while the same tag is changed to seated and looked up again. That
    // works because the rule belongs to the director, which outlives both lookups, and not to the
    // tag.
    const ModelDirector::Rule* standing = director.RuleFor(tag);
    tag.seat = ModelTag::kSeated;
    const ModelDirector::Rule* seated = director.RuleFor(tag);
    ASSERT_TRUE(standing != nullptr && seated != nullptr);
    EXPECT_EQ(standing->model, seated->model) << "the seated copy looks the same";
    EXPECT_LT(seated->scale, standing->scale) << "but is fitted to the seat";
}

TEST_F(ModelDirectorTest, ThePlayerAnimalsFlatShadowGivesWayToItsModelsOwn) {
    SceneObject& animal = engine_.CreateObject("PlayerAnimal");
    Part("Shadow", animal);
    ModelTag::Set(animal, "Shadow", "", {"Shadow"});
    SceneObject& models = engine_.CreateObject("Models", &animal);
    SceneObject& wolf = engine_.CreateObject("CreatureWolf", &models);
    Part("Body", wolf);
    ModelTag::Set(wolf, "Creature", "Wolf", {"Body"});
    test::AdvanceFrames(engine_, 1);
    Collect();
    EXPECT_EQ(InstancesOf(Mesh::Primitive(PrimitiveMesh::Cube)), 0u) << "neither stand-in is drawn";
    EXPECT_EQ(collector_.ModelsLastFrame(), 1u) << "the shadow rule draws no model of its own";
    EXPECT_EQ(InstancesOf(KitMeshes::Of(KitShape::Cylinder), true), 1u) << "one blob shadow, the wolf's";
}

// A figure is posed by its animator state's pose, whatever the state is called.
TEST_F(ModelDirectorTest, AFigureTakesThePoseItsStateGivesNotOneItsNameSuggests) {
    // Names and poses are crossed on purpose. A state called Resting must lie down because its
    // pose is Dead, while two states called Dead must stay upright because their poses are not.
    const struct {
        const char* state;
        AnimatorPose pose;
        bool lying;
    } cases[] = {{"Resting", AnimatorPose::Dead, true},
                 {"Dead", AnimatorPose::None, false},
                 {"Dead", AnimatorPose::Locomotion, false}};
    for (const auto& c : cases) {
        // Each case builds its own engine and collector, so no figure or animation state from an
        // earlier case is in view. Only the fixture's draw list is reused, and Reach reads from
        // it.
        Engine engine;
        SceneObject& camera = engine.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        camera.GetTransform().SetPosition({0.0f, 2.0f, -8.0f});
        SceneObject& hero = engine.CreateObject("Hero");
        engine.CreateObject("Torso", &hero).AddComponent<MeshRenderer>().primitive = PrimitiveMesh::Cube;
        ModelTag::Set(hero, "Hero", "Real", {"Torso"});
        hero.AddComponent<Animator>().SetController(
            AnimatorControllerBuilder("Figure").Layer("Base Layer").State(c.state, 1.0f, true).Pose(c.pose).Build());
        SceneCollector collector;
        test::AdvanceFrames(engine, 2);
        collector.Collect(engine.Service<RenderWorld>(), list_);
        // The height of the highest part centre tells the postures apart: above 1.4 the figure is
        // standing, below 1.0 it is lying.
        const float top = Reach(1);
        const std::string what = std::string(c.state) + " with pose " + std::to_string(static_cast<int>(c.pose));
        if (c.lying) {
            EXPECT_LT(top, 1.0f) << what;
        } else {
            EXPECT_GT(top, 1.4f) << what;
        }
    }
}

// The player's creature is one of several models under the animal that owns the animator:
// the attack mode it sets throws the model forward, and its death state lays it down.
TEST_F(ModelDirectorTest, ACreatureLungesWhileItsAnimalAttacksAndLiesDownDead) {
    // Builds a controller with a single state and an integer Mode that no transition uses. Setting
    // Mode therefore leaves the state as it is, and a lunge can only come from the parameter's
    // value.
    const auto controller = [](AnimatorPose pose) {
        return AnimatorControllerBuilder("Animal")
            .Int("Mode")
            .Layer("Base Layer")
            .State("S", 1.0f, true)
            .Pose(pose)
            .Build();
    };
    SceneObject& animal = engine_.CreateObject("Animal");
    animal.GetTransform().SetPosition({0.0f, 0.5f, 4.0f});
    Animator& animator = animal.AddComponent<Animator>();
    animator.SetController(controller(AnimatorPose::Idle));
    SceneObject& models = engine_.CreateObject("Models", &animal);
    SceneObject& wolf = engine_.CreateObject("CreatureWolf", &models);
    Part("Body", wolf);
    ModelTag::Set(wolf, "Creature", "Wolf", {"Body"});
    const auto reach = [&](int axis) { return Reach(axis); };
    test::AdvanceFrames(engine_, 5);
    Collect();
    // The animal stands at height 0.5 and depth 4, so raw reach values include that offset. Later
    // checks compare with these resting values, not with fixed numbers.
    const float front = reach(2), top = reach(1);
    animator.SetInteger("Mode", ModelDirector::kBiteMode);
    for (int frame = 0; frame < 15; ++frame) {  // a quarter of a second: the lunge at its furthest
        test::AdvanceFrames(engine_, 1);
        Collect();
    }
    EXPECT_GT(reach(2), front + 0.15f) << "biting, the creature springs forward";
    animator.SetInteger("Mode", 0);
    test::AdvanceFrames(engine_, 2);
    Collect();
    EXPECT_NEAR(reach(2), front, 0.05f) << "the attack over, it stands where it stood";

    // Mode is already back at 0 and the reach has settled, so swapping in a controller whose state
    // has the Dead pose is the only change that can lower the creature.
    animator.SetController(controller(AnimatorPose::Dead));
    test::AdvanceFrames(engine_, 2);
    Collect();
    EXPECT_LT(reach(1), top - 0.2f) << "dead, it lies on the ground";
}

TEST_F(ModelDirectorTest, AModelLeavesTheFrameWithItsObject) {
    SceneObject& dog = engine_.CreateObject("Dog");
    Part("Body", dog);
    ModelTag::Set(dog, "Dog", "", {"Body"});
    test::AdvanceFrames(engine_, 1);
    Collect();
    EXPECT_EQ(collector_.ModelsLastFrame(), 1u);
    dog.GetTransform().SetPosition({0.0f, 0.0f, -50.0f});  // behind the camera
    test::AdvanceFrames(engine_, 1);
    Collect();
    EXPECT_EQ(collector_.ModelsLastFrame(), 0u) << "a model out of view is culled as a whole";
    // Hidden first and then moved back in front of the camera, so the zero below can't be
    // explained by culling.
    dog.SetActive(false);
    dog.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    test::AdvanceFrames(engine_, 1);
    Collect();
    EXPECT_EQ(collector_.ModelsLastFrame(), 0u) << "a hidden object's model is not drawn";
}

TEST_F(ModelDirectorTest, WheelsRollAsTheCarMovesAndRestWhenItStops) {
    SceneObject& car = engine_.CreateObject("Bicycle");
    Part("Frame", car);
    ModelTag::Set(car, "Bicycle", "", {"Frame"});
    car.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
    // Picks out the spokes by the length of the matrix's y column, which is the part's height
    // after scaling. Rotation doesn't change that length, so the same parts are found whatever
    // angle the wheel has reached.
    const auto wheelSpokes = [&] {
        // The bicycle's only boxes of this size are its spokes.
        std::vector<Mat4> spokes;
        for (std::size_t i = 0; i < list_.ActiveBatchCount(); ++i) {
            const MeshBatch& batch = list_.Batches()[i];
            if (batch.mesh != KitMeshes::Of(KitShape::Box)) continue;
            for (const MeshInstance& instance : batch.instances) {
                const float height =
                    Vec3(instance.model.At(0, 1), instance.model.At(1, 1), instance.model.At(2, 1)).Length();
                if (std::abs(height - 0.56f) < 0.01f || std::abs(height - 0.03f) < 0.005f)
                    spokes.push_back(instance.model);
            }
        }
        return spokes;
    };
    // Returns the largest change in the y and z components of the spokes' up axes. A 0.56 spoke
    // rolled from upright through 90 degrees scores 0.56 + 0.56 = 1.12. Spokes are paired by
    // index, so both lists must come from frames that list them in the same order.
    const auto turned = [](const std::vector<Mat4>& a, const std::vector<Mat4>& b) {
        float most = 0.0f;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            most = std::max(most, std::abs(a[i].At(1, 1) - b[i].At(1, 1)) + std::abs(a[i].At(2, 1) - b[i].At(2, 1)));
        }
        return most;
    };
    test::AdvanceFrames(engine_, 1);
    Collect();
    const std::vector<Mat4> before = wheelSpokes();
    // With no spokes found, turned would return 0 and the final stillness check would pass without
    // testing anything.
    ASSERT_FALSE(before.empty());
    for (int frame = 0; frame < 10; ++frame) {
        // Ten steps of 0.05 make the half metre. Moving a little on each frame and collecting each
        // time gives the wheels a travelled distance to follow, in place of one jump.
        car.GetTransform().SetPosition(car.GetTransform().Position() + Vec3{0.0f, 0.0f, 0.05f});
        test::AdvanceFrames(engine_, 1);
        Collect();
    }
    const std::vector<Mat4> rolling = wheelSpokes();
    EXPECT_GT(turned(before, rolling), 0.3f) << "half a metre rolled turns the wheels";
    // Thirty frames without movement let any leftover roll from the last step die away before the
    // sample; the ten that follow must then leave the spokes where they are.
    test::AdvanceFrames(engine_, 30);
    Collect();
    const std::vector<Mat4> slowed = wheelSpokes();
    test::AdvanceFrames(engine_, 10);
    Collect();
    EXPECT_LT(turned(slowed, wheelSpokes()), 1e-3f) << "a car standing still keeps its wheels still";
}

TEST_F(ModelDirectorTest, ARiderIsDrawnAsTheFormLastSeenOnFoot) {
    SceneObject& yeti = engine_.CreateObject("Yeti");
    Part("Torso", yeti);
    ModelTag::Set(yeti, "Hero", "Yeti", {"Torso"});
    SceneObject& bike = engine_.CreateObject("RiddenBike1");
    bike.GetTransform().SetPosition({2.0f, 0.0f, 3.0f});
    SceneObject& rider = engine_.CreateObject("Rider", &bike);
    Part("Torso", rider);
    // The rider's tag names no form, and by the rule table alone it would be drawn as a Person.
    // The yeti's part count below therefore shows that the form came from the hero seen on foot.
    ModelTag::Set(rider, "Rider", "", {"Torso"}, ModelTag::kAstride);
    const std::size_t yetiParts = ModelLibrary::Shared().Get(ModelLibrary::Shared().Find("Yeti")).parts.size();
    const auto kitInstances = [&] { return KitInstances(); };
    // This frame has to be collected while the yeti is still active, as it is when the form is
    // seen. Both bodies are drawn here, hence twice the part count.
    test::AdvanceFrames(engine_, 1);
    Collect();
    EXPECT_EQ(kitInstances(), 2 * yetiParts);
    // The hero mounts: its body goes, the rider stays a yeti.
    yeti.SetActive(false);
    test::AdvanceFrames(engine_, 1);
    Collect();
    EXPECT_EQ(kitInstances(), yetiParts);
}

TEST(HeroLookTest, EachFormWearsWhatWasChosenForItAndItsSkin) {
    test::TempStore store("hero-look");
    Prefs::SetInt("EvilHatYeti", 1);
    Prefs::SetInt("CoolHat", 0);
    // A skin needs two entries: the chosen number, here 3, and an ownership flag with that number
    // in its key, here hero3Bull. Without the flag the form falls back to skin 0, as the Yeti's
    // choice of 2 does below.
    Prefs::SetInt("HeroTextureBull", 3);
    Prefs::SetInt("hero3Bull", 1);
    // Chosen but never owned (an older save): not shown.
    Prefs::SetInt("HeroTextureYeti", 2);
    // The two keys for this form end differently, Tiger2 for the choice and Tiger4 for ownership.
    // Both spellings have to stay as they are for the saved skin to be found.
    Prefs::SetInt("HeroTextureTiger2", 4);
    Prefs::SetInt("hero4Tiger4", 1);
    HeroLook look;
    look.Refresh(0.0f);
    EXPECT_EQ(look.AccessoryOf(1), HeroLook::EvilHat);
    EXPECT_EQ(look.AccessoryOf(0), -1) << "a worn flag of 0 is not worn";
    EXPECT_EQ(look.SkinOf(2), 3);
    EXPECT_EQ(look.SkinOf(0), 0);
    EXPECT_EQ(look.SkinOf(1), 0);
    EXPECT_EQ(look.SkinOf(4), 4);
    const Color paint{0.5f, 0.3f, 0.1f, 1.0f};
    EXPECT_EQ(HeroLook::SkinPaint(paint, 0), paint);
    EXPECT_NE(HeroLook::SkinPaint(paint, 3), paint);
    // A new choice shows once the look is read again, not every frame.
    Prefs::SetInt("EvilHatYeti", 0);
    Prefs::SetInt("FaceMaskYeti", 1);
    // Half a second after the first read is still inside the refresh interval, so the old hat
    // remains although the saved values have changed. The next call is a full interval later and
    // picks up the mask.
    look.Refresh(0.5f);
    EXPECT_EQ(look.AccessoryOf(1), HeroLook::EvilHat);
    look.Refresh(0.5f + HeroLook::kRefreshSeconds);
    EXPECT_EQ(look.AccessoryOf(1), HeroLook::FaceMask);
}

TEST_F(ModelDirectorTest, AWornHatIsDrawnOnTheFormThatWearsIt) {
    // Opened before the first frame is collected, so the bare count is taken before any hat is
    // saved in it.
    test::TempStore store("hero-hat");
    SceneObject& yeti = engine_.CreateObject("Yeti");
    Part("Torso", yeti);
    ModelTag::Set(yeti, "Hero", "Yeti", {"Torso"});
    const auto kitInstances = [&] { return KitInstances(); };
    test::AdvanceFrames(engine_, 1);
    Collect();
    const std::size_t bare = kitInstances();
    Prefs::SetInt("RoundHatYeti", 1);
    // The fixture's collector may still hold the choices it read a moment ago. The engine isn't
    // advanced between the two counts, so the scene is the same and the difference is exactly the
    // hat's parts.
    SceneCollector fresh;  // reads the saved choices on its first frame
    fresh.Collect(engine_.Service<RenderWorld>(), list_);
    EXPECT_EQ(kitInstances(), bare + HeroLook::AccessoryModel(HeroLook::RoundHat).parts.size());
}

}  // namespace
}  // namespace varn
