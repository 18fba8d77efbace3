/*
 * Swaps tagged groups of simple shapes for posed procedural models and hands them to the renderer
 * as instanced batches. A table of rules links a tag's kind, variant and seat to a model and a way
 * of moving. Each frame runs in order: Begin clears the last frame's lists, Claim is asked about
 * renderers and collects the tagged objects behind them, and Emit poses and stages one model per
 * claimed object. Per-object tracks outlive the frame, so speed, stride, wheels and rotor can be
 * worked out from how an object moved since it was last seen. The rider's look also carries over
 * between frames.
 */
#include "client/models/ModelDirector.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/Frustum.h"
#include "client/SceneCollector.h"
#include "client/models/ModelLibrary.h"
#include "packages/car/CarController.h"
#include "packages/flight/HelicopterController.h"
#include "packages/traffic/TrafficCarTemplate.h"
#include "platform/animation/Animator.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelTag.h"
#include "scenes/GamePlaySceneLayout.h"

namespace varn {

namespace {
// Degrees in one radian, for turning rolled distance over radius into a wheel angle.
constexpr float kDegrees = 57.29578f;
// In metres, and shared by all vehicles: one full wheel turn covers 2 * pi * 0.35, about 2.2 m of
// road.
constexpr float kWheelRadius = 0.35f;
// Frames further apart than this (a pause, a model out of view) do not animate the gap.
constexpr float kLongGap = 0.25f;
// The rotor's full speed in degrees per second, and how fast it spins up or down.
constexpr float kRotorSpeed = 1100.0f;
// A share of full speed gained per second, so the rotor needs 1 / 0.6, about 1.7 seconds, from
// rest to full speed or back.
constexpr float kRotorSpinUp = 0.6f;
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.32f};

Color Shade(Color paint, Tint tint, Color own) {
    switch (tint) {
        case Tint::Paint:
            return paint;
        case Tint::PaintDark:
            return {paint.r * 0.6f, paint.g * 0.6f, paint.b * 0.6f, 1.0f};
        case Tint::PaintLight:
            return Color::Lerp(paint, Color::White(), 0.35f);
        case Tint::Own:
            break;
    }
    return own;
}

// The object's frame without its scale: models are built to size in metres.
Mat4 Unscaled(const Mat4& m) {
    // Starting from a copy keeps the translation column, so the object stays where it is and loses
    // just its stretch.
    Mat4 out = m;
    for (int c = 0; c < 3; ++c) {
        const Vec3 axis(m.At(0, c), m.At(1, c), m.At(2, c));
        const float length = axis.Length();
        // An axis scaled to nothing has no direction to restore; it is left as it is instead of
        // being divided by zero.
        if (length < 1e-6f) continue;
        for (int r = 0; r < 3; ++r) out.At(r, c) = m.At(r, c) / length;
    }
    return out;
}
}  // namespace

ModelDirector::ModelDirector(const ModelLibrary& library) : library_(library) {}

// Rules live in one vector, and byKind_ holds their indices, so a lookup compares just the rules
// of one kind. A replacement is written into the old slot, which keeps its index and its place in
// the order.
void ModelDirector::AddRule(Rule rule) {
    std::vector<int>& ofKind = byKind_[rule.kind];
    for (int index : ofKind) {
        Rule& existing = rules_[static_cast<std::size_t>(index)];
        if (existing.variant == rule.variant && existing.seat == rule.seat) {
            existing = std::move(rule);
            return;
        }
    }
    // The index is taken before the push, when the size is still the new rule's position. The rule
    // is moved from after that, so its kind must be read first, as it is above.
    ofKind.push_back(static_cast<int>(rules_.size()));
    rules_.push_back(std::move(rule));
}

// The survival mode's creatures. Its stand-ins are boxes centred on the object, so the
// model's feet go down by half the box: the player's creature and the wildlife stand on
// their colliders' bottoms, the selection's display models on the stage.
void ModelDirector::AddWildRules(ModelDirector& director) {
    const ModelLibrary& library = director.library_;
    const auto add = [&](std::string kind, std::string variant, const char* model, float lift) {
        Rule rule;
        rule.kind = std::move(kind);
        rule.variant = std::move(variant);
        rule.model = library.Find(model);
        rule.animation = Animation::Creature;
        rule.lift = lift;
        director.AddRule(std::move(rule));
    };
    // Each name gives two rules for one model: "Wolf" draws "CreatureWolf" half a metre down for
    // the kind "Creature", and at the object's own height for "StageCreature".
    for (const char* kind : {"Wolf", "Bear", "Bison", "Tiger", "Lion"}) {
        const std::string model = std::string("Creature") + kind;
        add("Creature", kind, model.c_str(), -0.5f);
        add("StageCreature", kind, model.c_str(), 0.0f);
    }
    add("Wildlife", "Deer", "Deer", -0.45f);
    add("Wildlife", "Boar", "Boar", -0.45f);
    add("Predator", "EnemyWolf", "EnemyWolf", -0.5f);
    add("Predator", "EnemyBear", "EnemyBear", -0.7f);
    // This rule keeps model at -1. RuleIndexFor accepts it because of hideOnly, and Emit skips it
    // before it looks up a model.
    Rule shadow;
    shadow.kind = "Shadow";
    shadow.hideOnly = true;
    director.AddRule(std::move(shadow));
}

// Builds the whole table. Tags must match a rule's three strings exactly, so an empty variant here
// is a value of its own and not a fallback for unknown variants. The order matters to
// FirstRuleFor, which returns the earliest rule of a model.
ModelDirector ModelDirector::ForGame() {
    using namespace gameplay_layout;
    const ModelLibrary& library = ModelLibrary::Shared();
    ModelDirector director(library);
    const auto add = [&](std::string kind, std::string variant, const char* model, Animation animation,
                         float scale = 1.0f, std::string seat = {}) -> Rule& {
        Rule rule;
        rule.kind = std::move(kind);
        rule.variant = std::move(variant);
        rule.seat = std::move(seat);
        rule.model = library.Find(model);
        rule.animation = animation;
        rule.scale = scale;
        director.AddRule(std::move(rule));
        // This is the rule just added as long as its kind, variant and seat are new; a replacement
        // would sit elsewhere in the vector. Use the reference before the next add, which may move
        // the rules in memory.
        return director.rules_.back();
    };
    // Each form fitted to the seat: the tall Yeti and the horned Bull sit smaller and lower, so
    // no head or horn comes through a roof.
    struct SeatFit {
        float scale;
        float lift;
    };
    // Entries follow the order of kFormNames. The assertion below compares just the lengths, so
    // reordering the names means reordering these too.
    constexpr SeatFit kSeatFits[] = {{0.8f, 0.0f}, {0.66f, -0.12f}, {0.7f, -0.08f}, {0.78f, 0.0f}, {0.8f, 0.0f}};
    static_assert(std::size(kSeatFits) == kFormNames.size());
    for (std::size_t f = 0; f < kFormNames.size(); ++f) {
        // Both rules of a form share kind and variant and differ in the seat. The form index is
        // what later asks the hero's look for its skin and accessory.
        add("Hero", kFormNames[f], kFormNames[f], Animation::Free).form = static_cast<int>(f);
        Rule& seated =
            add("Hero", kFormNames[f], kFormNames[f], Animation::Seated, kSeatFits[f].scale, ModelTag::kSeated);
        seated.form = static_cast<int>(f);
        seated.lift = kSeatFits[f].lift;
    }
    // The pool's passers-by, walking as they go, and the driver thrown out of a taken car.
    add("Person", "", "Person", Animation::Free);
    add("Person", "Driver", "Person", Animation::Free, 0.9f);
    // Riders of bikes and of the dinosaur (drawn as the hero form last seen on foot).
    add("Rider", "", "Person", Animation::Astride, 0.85f, ModelTag::kAstride);
    add("Rider", "Dino", "Person", Animation::Astride, 1.0f, ModelTag::kAstride);
    add("Enemy", "", "Enemy", Animation::Free);
    // The shooting level's helicopter target hovers over its pad; a shot car leaves a burnt
    // wreck (tilted by the scene), a shot figure its remains (an "Enemy").
    add("Helicopter", "Target", "Helicopter", Animation::Vehicle).lift = 2.75f;
    add("Car", "Wreck", "CarWreck", Animation::Vehicle);

    // Paired by position with kCarNames, and below with the traffic names. A change of order in
    // one list would put the wrong body on a car without failing the assertion.
    static const char* const kCarModels[] = {"CarVintage",   "CarHyper",  "CarRoadster", "CarMuscle",
                                             "CarLimousine", "CarSaloon", "CarSpecial"};
    static_assert(std::size(kCarModels) == kCarNames.size());
    for (std::size_t i = 0; i < kCarNames.size(); ++i) add("Car", kCarNames[i], kCarModels[i], Animation::Vehicle);
    const auto& traffic = TrafficCarModelNames();
    for (std::size_t i = 0; i < traffic.size() && i < std::size(kCarModels); ++i) {
        // The traffic car's origin is on the road; the driver sits behind the wheel.
        Rule& rule = add("TrafficCar", traffic[i], kCarModels[i], Animation::Vehicle);
        rule.lift = 0.45f;
        rule.passenger = library.Find("Person");
        // Measured from the lifted model, not from the road: with the lift of 0.45, the figure's
        // origin ends up 0.45 - 0.3 = 0.15 above the object's.
        rule.passengerAt = {-0.4f, -0.3f, -0.1f};
    }
    add("Motorbike", "", "Motorbike", Animation::Vehicle);
    add("Bicycle", "", "Bicycle", Animation::Vehicle);
    add("Helicopter", "", "Helicopter", Animation::Vehicle);
    add("Jet", "", "Jet", Animation::Vehicle);
    add("Train", "", "Train", Animation::Vehicle);
    add("Dinosaur", "", "Dinosaur", Animation::Creature);
    add("Dog", "", "Dog", Animation::Creature);
    AddWildRules(director);
    return director;
}

// Must run before the frame's first Claim, or models of the last frame would be drawn again.
// riderModel_ and riderPaint_ are left alone on purpose of the lookup in Emit: a rider keeps the
// hero's look while no hero is on foot.
void ModelDirector::Begin(float time) {
    time_ = time;
    look_.Refresh(time);
    claimed_.clear();
    for (auto& list : staged_) list.clear();
    shadows_.clear();
    drawn_ = 0;
    // Objects come and go; a bounded map forgets the ones gone instead of growing forever.
    if (tracks_.size() > 4096) tracks_.clear();
}

int ModelDirector::RuleIndexFor(const ModelTag& tag) const {
    const auto found = byKind_.find(tag.kind);
    if (found == byKind_.end()) return -1;
    for (int index : found->second) {
        const Rule& rule = rules_[static_cast<std::size_t>(index)];
        if (rule.variant == tag.variant && rule.seat == tag.seat && (rule.model >= 0 || rule.hideOnly)) return index;
    }
    return -1;
}

const ModelDirector::Rule* ModelDirector::RuleFor(const ModelTag& tag) const {
    const int index = RuleIndexFor(tag);
    return index >= 0 ? &rules_[static_cast<std::size_t>(index)] : nullptr;
}

// Goes through the table in the order of adding. A model used by several rules gives the earliest:
// "Helicopter" yields the "Target" rule, and a car body its "Car" rule before the "TrafficCar"
// one. The test on model keeps -1 from matching the rules that have none.
const ModelDirector::Rule* ModelDirector::FirstRuleFor(int model) const {
    for (const Rule& rule : rules_) {
        if (rule.model == model && model >= 0) return &rule;
    }
    return nullptr;
}

// Climbs from the part's parent through at most kRootSearchDepth ancestors to the first enabled
// tag that lists this part. Other tags on the way are passed over, so a figure inside a vehicle is
// claimed by its own tag and not by the vehicle's.
bool ModelDirector::Claim(const MeshRenderer& renderer) {
    const SceneObject& part = renderer.Object();
    const SceneObject* root = part.Parent();
    for (int depth = 0; root != nullptr && depth < kRootSearchDepth; ++depth, root = root->Parent()) {
        const ModelTag* tag = root->GetComponent<ModelTag>();
        if (tag == nullptr || !tag->Enabled() || !tag->IsPart(part)) continue;
        const int index = RuleIndexFor(*tag);
        // The part belongs to this tag, so the search ends here even without a rule, and the
        // caller draws the part itself.
        if (index < 0) return false;
        // Several parts share one root; the first to arrive makes the entry and the others find
        // it, so each object is drawn once.
        auto claimed = std::find_if(claimed_.begin(), claimed_.end(), [&](const Claimed& c) { return c.root == root; });
        if (claimed == claimed_.end()) {
            claimed_.push_back({root, index, Color::White()});
            claimed = claimed_.end() - 1;
        }
        // Just the first listed part sets the paint, so the result does not depend on the order in
        // which renderers are offered. Without a material there, the model stays white.
        if (tag->parts.front().Get() == &part && renderer.GetMaterial() != nullptr) {
            claimed->paint = renderer.GetMaterial()->color;
        }
        return true;
    }
    return false;
}

// Layer 0 decides what the whole body does, and the layers above it are searched for a raised
// phone. Both can hold at once, which is why the phone comes back separately.
Activity ModelDirector::ActivityOf(const SceneObject& root, bool& phoneUp) {
    phoneUp = false;
    const Animator* animator = root.GetComponent<Animator>();
    if (animator == nullptr || !animator->HasController()) return Activity::Stand;
    for (int layer = 1; layer < animator->LayerCount(); ++layer) {
        if (animator->CurrentPose(layer) == AnimatorPose::PhoneUp) phoneUp = true;
    }
    switch (animator->CurrentPose(0)) {
        case AnimatorPose::Dead:
            return Activity::Dead;
        case AnimatorPose::RopeAim:
            return Activity::RopeAim;
        case AnimatorPose::RopeThrow:
            return Activity::RopeThrow;
        case AnimatorPose::RopePull:
            return Activity::RopePull;
        case AnimatorPose::Parachute:
            return Activity::Parachute;
        case AnimatorPose::Ladder:
            return Activity::Ladder;
        case AnimatorPose::Roll:
            return Activity::Roll;
        case AnimatorPose::Crouch:
            return Activity::Crouch;
        case AnimatorPose::Jump:
            return Activity::Jump;
        // One airborne pose covers both halves of a jump. Above 0.5 upward the body is still
        // rising; at 0.3, or with no such parameter, it falls.
        case AnimatorPose::Airborne: {
            const bool rising =
                animator->HasParameter("VerticalVelocity") && animator->GetFloat("VerticalVelocity") > 0.5f;
            return rising ? Activity::Jump : Activity::Fall;
        }
        // Walking and running land here as well: the pace reaches the pose solver through the
        // motion's speed, not through an activity.
        default:
            return Activity::Stand;
    }
}

Activity ModelDirector::CreatureActivity(const SceneObject& root, Track& track, float& lunge) const {
    lunge = 0.0f;
    // The player's creature is one of several models under the animal that owns the animator.
    const Animator* animator = nullptr;
    const SceneObject* at = &root;
    // Unlike Claim, this starts at the object itself, so it looks at the root and at most two
    // ancestors.
    for (int depth = 0; at != nullptr && depth < kRootSearchDepth; ++depth, at = at->Parent()) {
        animator = at->GetComponent<Animator>();
        if (animator != nullptr) break;
    }
    if (animator == nullptr || !animator->HasController()) return Activity::Stand;
    const AnimatorPose pose = animator->CurrentPose(0);
    if (pose == AnimatorPose::Dead) return Activity::Dead;
    const int mode = animator->HasParameter("Mode") ? animator->GetInteger("Mode") : 0;
    const bool attacking = pose == AnimatorPose::Attack || mode == kBiteMode || mode == kPawMode;
    if (!attacking) {
        // Forgetting the start makes the next attack begin its lunge from rest instead of
        // somewhere in the middle.
        track.attackStart = -1.0f;
        return Activity::Stand;
    }
    // Each lunge goes out and back; held attacks lunge again and again.
    if (track.attackStart < 0.0f) track.attackStart = time_;
    // The phase runs from 0 to 1 every half second, and the sine turns it into out and back: 0.125
    // s in gives 0.71, 0.25 s gives the full 1, and 0.5 s is back at 0.
    const float phase = std::fmod(time_ - track.attackStart, kLungeSeconds) / kLungeSeconds;
    lunge = std::sin(phase * MathUtil::kPi);
    return Activity::Stand;
}

// Measures how the object moved since its track was last updated, advances the track, and fills a
// Motion from it. It changes the track, so it is meant to run once per object and frame.
Motion ModelDirector::MotionOf(const SceneObject& root, const Rule& rule, const ProceduralModel& model,
                               Track& track) const {
    const Transform& transform = root.GetTransform();
    const Vec3 position = transform.Position();
    const Vec3 forward = transform.Forward();
    // A new track has a time of -1, so with a clock at zero or later this is at least 1 second.
    // That counts as a long gap, and nothing below advances on first sight.
    const float dt = time_ - track.time;
    float speed = track.speed;
    if (track.time < 0.0f) {
        // Seen for the first time: the stride starts where the place puts it (so a crowd does
        // not step in step) and the body's velocity, when it has one, gives the pace.
        track.stride = std::fmod(std::abs(position.x + position.z) / std::max(model.hipY, 0.3f), 2.0f * MathUtil::kPi);
        const Rigidbody* body = root.GetComponent<Rigidbody>();
        speed = body != nullptr && !body->isKinematic ? Vec3::Dot(body->velocity, forward) : 0.0f;
    } else if (dt > 1e-4f) {
        const Vec3 moved = position - track.position;
        // Height is left out, so falling or climbing straight up does not make the legs run. The
        // sign comes from the heading: moving against it counts as reversing.
        const float flat = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
        const float measured = Vec3::Dot(moved, forward) < 0.0f ? -flat : flat;
        // Smoothed over a few frames against jitter; after a long gap, the new pace as is.
        speed = dt < kLongGap ? MathUtil::Lerp(track.speed, measured, 1.0f - std::exp(-dt * 20.0f)) : measured;
        if (std::abs(speed) < 0.02f) speed = 0.0f;
    }
    const float step = dt > 0.0f && dt < kLongGap ? dt : 0.0f;
    const float strideLength = std::max(model.hipY, 0.3f) * 1.8f;
    // One full cycle covers 1.8 hip heights: with hips at 0.9 m that is 1.62 m of ground. The wrap
    // comes at 64 whole cycles, so a swing taken from the sine of this angle does not jump.
    track.stride = std::fmod(track.stride + std::abs(speed) * step / strideLength * 2.0f * MathUtil::kPi,
                             2.0f * MathUtil::kPi * 64.0f);
    // Uses the signed speed, so wheels turn backwards in reverse. At 10 m/s, a frame of 1/60 s
    // rolls 0.167 m, or about 27 degrees.
    track.wheel = std::fmod(track.wheel + speed * step / kWheelRadius * kDegrees, 360.0f);
    const HelicopterController* heli = root.GetComponent<HelicopterController>();
    const float rotorTarget = heli != nullptr && heli->IsActiveAndEnabled() ? kRotorSpeed : 0.0f;
    track.rotorSpeed = MathUtil::MoveTowards(track.rotorSpeed, rotorTarget, kRotorSpeed * kRotorSpinUp * step);
    // A helicopter already running when first seen starts at full speed, since step is zero then
    // and the line above cannot spin it up.
    if (heli != nullptr && heli->IsActiveAndEnabled() && track.time < 0.0f) track.rotorSpeed = kRotorSpeed;
    track.rotor = std::fmod(track.rotor + track.rotorSpeed * step, 360.0f);
    // Stored last, because the old speed, position and time were needed for the measurements
    // above.
    track.speed = speed;
    track.position = position;
    track.time = time_;

    Motion motion;
    motion.speed = std::abs(speed);
    motion.stride = track.stride;
    motion.time = time_;
    motion.wheelTurn = track.wheel;
    motion.rotor = track.rotor;
    if (const CarController* car = root.GetComponent<CarController>()) {
        motion.steer = MathUtil::Clamp(car->steerInput, -1.0f, 1.0f) * car->maxSteerAngle;
    }
    switch (rule.animation) {
        case Animation::Free:
            motion.activity = ActivityOf(root, motion.phoneUp);
            break;
        case Animation::Seated:
            motion.activity = Activity::Seated;
            break;
        case Animation::Astride:
            motion.activity = Activity::Astride;
            break;
        case Animation::Vehicle:
            motion.activity = Activity::Vehicle;
            break;
        case Animation::Creature:
            motion.activity = CreatureActivity(root, track, motion.lunge);
            motion.fourLegged = true;
            break;
    }
    return motion;
}

// For models without a skeleton of their own, such as accessories: every part hangs rigidly from
// the one frame given.
void ModelDirector::EmitParts(const ProceduralModel& parts, const Mat4& frame, Color paint) {
    for (const ModelPart& part : parts.parts) {
        MeshInstance instance;
        instance.model = frame * part.local;
        instance.color = Shade(paint, part.tint, part.color);
        staged_[static_cast<std::size_t>(part.shape)].push_back(instance);
    }
}

// Solves the pose once, then stages each part under its shape's list, where the parts of other
// models already wait.
void ModelDirector::EmitModel(const ProceduralModel& model, const Motion& motion, const Mat4& world, Color paint,
                              bool shadow, int accessory) {
    ModelPose pose;
    PoseSolver::Solve(model, motion, pose);
    std::array<Mat4, kBoneCount> bones;
    pose.BoneMatrices(model, bones);
    for (const ModelPart& part : model.parts) {
        MeshInstance instance;
        // Read from right to left: the part is placed in the model, moved by its bone, then
        // carried into the world.
        instance.model = world * bones[static_cast<std::size_t>(part.bone)] * part.local;
        instance.color = Shade(paint, part.tint, part.color);
        staged_[static_cast<std::size_t>(part.shape)].push_back(instance);
    }
    if (accessory == HeroLook::EvilShoe) {
        // On both feet, sized to the form's foot.
        for (Bone leg : {Bone::LegLeft, Bone::LegRight}) {
            const Vec3 hip = model.pivots[static_cast<std::size_t>(leg)];
            EmitParts(HeroLook::AccessoryModel(accessory),
                      world * bones[static_cast<std::size_t>(leg)] *
                          Mat4::TRS({hip.x, model.groundY, 0.0f}, Quat::Identity(), Vec3::One() * model.footWidth),
                      paint);
        }
    } else if (accessory >= 0 && model.headWidth > 0.0f) {
        EmitParts(HeroLook::AccessoryModel(accessory),
                  world * bones[static_cast<std::size_t>(Bone::Head)] *
                      Mat4::TRS({0.0f, model.headTop, model.headZ}, Quat::Identity(), Vec3::One() * model.headWidth),
                  paint);
    }
    if (!shadow) return;
    MeshInstance blob;
    // Uses the world matrix without any bone, so the blob does not swing with the pose. The 3 cm
    // of height keep it from flickering against the ground.
    blob.model = world * Mat4::TRS({0.0f, model.groundY + 0.03f, 0.0f}, Quat::Identity(),
                                   {model.halfWidth * 2.3f, 0.01f, model.halfLength * 2.2f});
    blob.color = kShadow;
    shadows_.push_back(blob);
}

void ModelDirector::Emit(const Frustum& frustum, SceneDrawList& out) {
    // A pass of its own, since a rider may have been claimed before the hero on foot. If several
    // heroes are on foot, the last one claimed gives the look.
    for (const Claimed& claimed : claimed_) {
        const Rule& rule = rules_[static_cast<std::size_t>(claimed.rule)];
        if (rule.form >= 0 && rule.animation == Animation::Free) {
            riderModel_ = rule.model;
            riderPaint_ = HeroLook::SkinPaint(claimed.paint, look_.SkinOf(rule.form));
        }
    }
    for (const Claimed& claimed : claimed_) {
        const Rule& rule = rules_[static_cast<std::size_t>(claimed.rule)];
        if (rule.hideOnly) continue;
        // A rider is the hero: drawn as the form last seen on foot, when there was one.
        const bool heroRider = rule.animation == Animation::Astride && riderModel_ >= 0;
        const ProceduralModel& model = library_.Get(heroRider ? riderModel_ : rule.model);
        // The scale applies first and the lift after it, so the lift stays in metres: hips at 0.9
        // with scale 0.66 and lift -0.12 end up at 0.9 * 0.66 - 0.12 = 0.474.
        const Mat4 world = Unscaled(SceneCollector::WorldMatrix(claimed.root->GetTransform())) *
                           Mat4::Translation({0.0f, rule.lift, 0.0f}) * Mat4::Scale(Vec3::One() * rule.scale);
        const Vec3 center = world.TransformPoint({0.0f, model.hipY, 0.0f});
        Track& track = tracks_[claimed.root];
        // Runs before the culling test, so tracks of claimed objects stay current off screen and a
        // model coming into view does not start from stale values.
        const Motion motion = MotionOf(*claimed.root, rule, model, track);
        if (!frustum.IntersectsSphere(center, model.radius * rule.scale)) continue;
        // Anything seated or astride gets no blob of its own.
        const bool rides = rule.animation == Animation::Seated || rule.animation == Animation::Astride;
        Color paint = heroRider ? riderPaint_ : claimed.paint;
        // Riders' rules have no form, so the paint chosen above stays for them, and they get no
        // accessory below.
        if (rule.form >= 0) paint = HeroLook::SkinPaint(claimed.paint, look_.SkinOf(rule.form));
        EmitModel(model, motion, world, paint, !rides, rule.form >= 0 ? look_.AccessoryOf(rule.form) : -1);
        if (rule.passenger >= 0) {
            // A fresh motion with just the time set: the driver sits still and does not inherit
            // the car's speed or stride.
            Motion seated;
            seated.activity = Activity::Seated;
            seated.time = time_;
            EmitModel(library_.Get(rule.passenger), seated,
                      world * Mat4::Translation(rule.passengerAt) * Mat4::Scale(Vec3::One() * 0.8f),
                      Color{0.3f, 0.45f, 0.7f, 1.0f}, false);
        }
        ++drawn_;
    }
    for (int s = 0; s < kKitShapeCount; ++s) {
        auto& staged = staged_[static_cast<std::size_t>(s)];
        if (staged.empty()) continue;
        // Appends, so instances already in the batch are kept. One batch per shape is what keeps
        // the draw calls few, however many models were staged.
        auto& batch = out.Batch(KitMeshes::Of(static_cast<KitShape>(s)), nullptr, false, false).instances;
        batch.insert(batch.end(), staged.begin(), staged.end());
    }
    if (!shadows_.empty()) {
        // Shadows stay apart from the solid cylinders above, because their translucent colour
        // needs a batch with a different flag.
        auto& batch = out.Batch(KitMeshes::Of(KitShape::Cylinder), nullptr, true, false).instances;
        batch.insert(batch.end(), shadows_.begin(), shadows_.end());
    }
}

}  // namespace varn
