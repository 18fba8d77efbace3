/*
 * Plays the open world without a player, once for each kind of vehicle, and reports what went
 * wrong. Each SoakRun has its own engine: it loads the world, boards the vehicle, drives with
 * random controls and gets out again. All stepping goes through Frames, which checks positions,
 * controls and camera after every frame once the world manager is known. Findings gather in one
 * report shared by the kinds, while seeds fixed per kind make a run repeatable.
 */
#include "scenes/VehicleSoak.h"

#include <array>
#include <cmath>
#include <random>
#include <string_view>

#include "keys/PrefKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/input/InputState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiService.h"
#include "scenes/GameScenes.h"
#include "world/VarnManager.h"
#include "world/Varn_WorldBounds.h"

namespace varn {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Below the ground's top by more than this counts as fallen through.
constexpr float kBelowGround = 0.5f;
// The longest the screen may go without a way to move (the seat scene of a car takes 5 s).
constexpr double kMoveGrace = 7.0;
// After getting out: time for the hero to come down (the aircraft are left high up).
constexpr double kAfterExitSeconds = 90.0;
// Limits the stored messages for the whole report; the count of problems goes on past it.
constexpr std::size_t kKeptProblems = 50;

enum class Family { Car, Bike, Heli, Jet };

// The index counts within the family, so "bike1" has index 1 although it stands eighth in the
// table.
struct Kind {
    const char* name;
    Family family;
    int index;
};

constexpr Kind kKinds[] = {
    {"car0", Family::Car, 0},   {"car1", Family::Car, 1},   {"car2", Family::Car, 2},   {"car3", Family::Car, 3},
    {"car4", Family::Car, 4},   {"car5", Family::Car, 5},   {"bike0", Family::Bike, 0}, {"bike1", Family::Bike, 1},
    {"heli0", Family::Heli, 0}, {"heli1", Family::Heli, 1}, {"jet", Family::Jet, 0},
};

// The controls that move the hero or what it rides, by object name.
bool IsMoveControl(std::string_view name) {
    for (const char* move : {"MovePad", "Gas", "Forward", "Up", "TrainStartBtn"}) {
        if (name == move) return true;
    }
    return false;
}

// The search minds upper and lower case: object names are searched for "Pause", the operations of
// the click bindings for "pause".
bool MentionsPause(const Button& button) {
    if (button.Object().Name().find("Pause") != std::string::npos) return true;
    for (const Binding& binding : button.ClickBindings().All()) {
        if (binding.operation.find("pause") != std::string::npos) return true;
    }
    return false;
}

// Serves for one kind and one call of Run. It keeps references to the kind, options and report,
// which must outlive it.
class SoakRun {
public:
    // Seed 7 gives car3 the seed 10. Kinds with the same index, such as car0 and heli0, start from
    // the same seed.
    SoakRun(const Kind& kind, const VehicleSoak::Options& options, VehicleSoak::Report& report)
        : kind_(kind), options_(options), report_(report), random_(options.seed + static_cast<unsigned>(kind.index)) {
        result_.name = kind.name;
    }

    void Run() {
        // The engine's own generator (traffic, street life) starts from the kind's seed too, so
        // that a kind drives the same alone (--only) as after the others or other tests.
        Random::InitState(options_.seed + static_cast<unsigned>(kind_.index));
        Prefs::Close();  // a fresh store in memory for every kind
        // Must come after the store is closed, which would discard these keys, and before the
        // world loads, so that the scene finds them from its first frame.
        WriteStartingKeys();
        engine_.SetBuildList(BuildGameScenes());
        if (!engine_.LoadSceneNow(engine_.GetBuildList().IndexOf("Varn_GamePlay"))) {
            Problem("the open world does not load");
            return;
        }
        bounds_ = engine_.FindObjectOfType<Varn_WorldBounds>();
        // These first frames run unchecked, because world_ is still null and Frames checks only
        // when it is set.
        Frames(2);
        world_ = VarnManager::instance.Get();
        if (world_ == nullptr) {
            Problem("the open world has no world manager");
            return;
        }
        // Nor does it answer ad offers: the offer stops game time while it is up.
        world_->booladspanelshow = false;
        Board();
        Drive();
        GetOut();
        // Looks the bounds up again after the drive and adds their count to the total over all
        // kinds. A kind that returned early above adds neither this nor a result.
        if (auto* bounds = engine_.FindObjectOfType<Varn_WorldBounds>()) report_.broughtBack += bounds->broughtBack;
        report_.kinds.push_back(result_);
    }

private:
    void WriteStartingKeys() {
        // Every vehicle already unlocked: the soak drives, it does not watch ads.
        for (int car = 1; car <= 5; ++car) keys::Write(keys::CarAdGateKey(car), 1);
        keys::Write(keys::BikeAdGateKey(0), 1);
        keys::Write(keys::BikeAdGateKey(1), 1);
        keys::Write(keys::Helireward, 1);
        keys::Write(keys::Jetreward, 1);
    }

    // Each family goes through the same order: create the vehicle, let game time pass, store the
    // chosen index, then enter. The index is stored before the enter call so that the call finds
    // the right choice; the jet, being the only one, has none to store.
    void Board() {
        const int i = kind_.index;
        world_->UpperPanelInstantiate(true);
        switch (kind_.family) {
            case Family::Car:
                world_->DummyInstantiate(i);
                Seconds(1.2);
                keys::Write(keys::Car, i);
                world_->EnterCarFuncation();
                break;
            case Family::Bike:
                world_->BikeInstantiate(i);
                Seconds(2.6);
                keys::Write(keys::Bike, i);
                world_->BikeSelect();
                break;
            case Family::Heli:
                world_->HeliInstantiate(i);
                Seconds(1.2);
                keys::Write(keys::Heli, i);
                world_->HeliEnter();
                break;
            case Family::Jet:
                world_->JetInstantiate(420);
                Seconds(2.6);
                world_->JetEnter();
                break;
        }
    }

    void Drive() {
        driveStart_ = Time::GameTimeExact();
        const double until = driveStart_ + options_.secondsPerKind;
        // Zero makes the first pass choose controls at once.
        double nextChange = 0.0;
        while (Time::GameTimeExact() < until) {
            if (Time::GameTimeExact() >= nextChange) {
                ChangeControls();
                nextChange = Time::GameTimeExact() + Uniform(0.5, 2.5);
            }
            Frames(1);
        }
        // Touch buttons stay set until changed, so without this the last ones would still be held
        // while getting out.
        InputState::Current().ReleaseAll();
    }

    void ChangeControls() {
        InputState& input = InputState::Current();
        // The cast cuts off the fraction, which makes the three directions equally likely: 0.4
        // gives -1, 1.7 gives 0 and 2.9 gives 1.
        const int steer = static_cast<int>(Uniform(0.0, 3.0)) - 1;  // -1, 0, 1
        if (kind_.family == Family::Car || kind_.family == Family::Bike) {
            input.SetTouchButton("CarGas", true);
            input.SetTouchButton("CarLeft", steer < 0);
            input.SetTouchButton("CarRight", steer > 0);
            // Now and then the player gives up on a crash and resets.
            if (Uniform(0.0, 1.0) < 0.04) {
                // Controls change every 1.5 s on average, so a chance of 0.04 means a reset about
                // every 37 s of driving.
                if (kind_.family == Family::Car) world_->resetcar();
                if (kind_.family == Family::Bike) world_->resetbike();
            }
            return;
        }
        const double flown = Time::GameTimeExact() - driveStart_;
        // The first 6 s go up to gain height. After that half of the choices climb, a quarter sink
        // and a quarter do neither.
        const bool climbing = flown < 6.0 || Uniform(0.0, 1.0) < 0.5;
        input.SetTouchButton("FlightUp", climbing);
        input.SetTouchButton("FlightDown", !climbing && Uniform(0.0, 1.0) < 0.5);
        input.SetTouchButton("FlightForward", Uniform(0.0, 1.0) < 0.8);
        input.SetTouchButton("FlightYawLeft", steer < 0);
        input.SetTouchButton("FlightYawRight", steer > 0);
        // Left and right are drawn separately, so both can be held at once.
        input.SetTouchButton("FlightLeft", Uniform(0.0, 1.0) < 0.15);
        input.SetTouchButton("FlightRight", Uniform(0.0, 1.0) < 0.15);
    }

    void GetOut() {
        switch (kind_.family) {
            case Family::Car:
                world_->ExitCarFuncation();
                break;
            case Family::Bike:
                world_->BikeExit();
                break;
            case Family::Heli:
                world_->HeliExit();
                break;
            case Family::Jet:
                world_->JetExit();
                break;
        }
        // On foot at once (falling or under the parachute when the aircraft was high up),
        // standing again before long.
        SceneObject* hero = world_->HeroModel[static_cast<std::size_t>(keys::Read(keys::MyPlayer))].Get();
        const double until = Time::GameTimeExact() + kAfterExitSeconds;
        // Down means standing: no longer falling (on the ground, or on a roof it came down on).
        auto falling = [&] {
            // A hero without a body counts as not falling. The speed is taken without its sign, so
            // rising counts as not yet down too.
            const auto* body = hero != nullptr ? hero->GetComponent<Rigidbody>() : nullptr;
            return body != nullptr && std::fabs(body->velocity.y) > 0.3f;
        };
        auto waiting = [&] {
            // Ends when the hero is active and steady or when the time is up, whichever comes
            // first.
            return Time::GameTimeExact() < until && hero != nullptr && (!hero->ActiveInHierarchy() || falling());
        };
        // A hero who has just left an aircraft may still have little vertical speed and would pass
        // for standing.
        Seconds(1.0);
        while (waiting()) Frames(1);
        // The verdict below comes a second later, so that one still moment, as at the top of a
        // bounce, does not settle it.
        Seconds(1.0);
        if (hero == nullptr || !hero->ActiveInHierarchy()) {
            Problem("the hero is not on foot after getting out");
        } else if (falling()) {
            Problem("the hero has not come down " + std::to_string(kAfterExitSeconds) + " s after getting out");
        }
    }

    void Seconds(double seconds) {
        // The small margin keeps a rounding error just short of the goal from costing an extra
        // frame. The wait counts game time, so the game's clock must be running for it to end.
        const double until = Time::GameTimeExact() + seconds - 1e-6;
        while (Time::GameTimeExact() < until) Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_.Step(kFrame);
            ++report_.frames;
            report_.gameSeconds += kFrame;
            // Adds the fixed frame length whatever the game clock does, so the reported seconds
            // are stepped time.
            result_.seconds += kFrame;
            if (world_ != nullptr) Check();
        }
    }

    // Looks at all vehicles, the dummies and idle ones too, not only the one being driven.
    void Check() {
        for (const std::vector<ObjectRef>* list :
             {&world_->HeroModel, &world_->CarModel, &world_->DummyCarModel, &world_->BikeModel, &world_->BikeModelOrg,
              &world_->HeliModel, &world_->CycleModel, &world_->Cycledummy}) {
            for (const ObjectRef& entry : *list) CheckInside(entry.Get());
        }
        CheckInside(world_->JetModel.Get());
        CheckInside(world_->DinoModel.Get());
        CheckControls();
        CheckCamera();
    }

    // The view is never from under the ground or from inside a vehicle's body.
    void CheckCamera() {
        const Camera* camera = Camera::Main();
        if (camera == nullptr) return;
        const Vec3 eye = camera->GetTransform().Position();
        if (eye.y < 0.0f) Problem("the camera is under the ground");
        std::array<Collider*, 8> inside{};
        // A tiny sphere round the eye finds the colliders it lies in; triggers are left out
        // because they have no solid body.
        const int count = Physics::OverlapSphereNonAlloc(eye, 0.05f, inside.data(), static_cast<int>(inside.size()),
                                                         kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
        for (int i = 0; i < count; ++i) {
            const Collider* collider = inside[static_cast<std::size_t>(i)];
            const Rigidbody* body = collider != nullptr ? collider->AttachedRigidbody() : nullptr;
            // Colliders without a rigidbody are passed over, and so is the player's own body.
            if (body != nullptr && !body->Object().CompareTag("Player")) {
                Problem("the camera is inside '" + body->Object().Name() + "'");
            }
        }
    }

    void CheckInside(SceneObject* object) {
        if (object == nullptr || !object->ActiveInHierarchy()) return;
        const Vec3 p = object->GetTransform().Position();
        const float edge = bounds_ != nullptr ? bounds_->halfSize : 150.0f;
        // Has to come before the limits: every comparison with NaN is false, so such a position
        // would pass them all.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            Problem("'" + object->Name() + "' has no finite position");
            return;
        }
        // The world is a square, so each axis is tested alone. With a half size of 150, the point
        // (120, 120) is inside though about 170 from the centre, and the farthest distance can
        // exceed the half size.
        if (std::fabs(p.x) > edge || std::fabs(p.z) > edge) Problem("'" + object->Name() + "' is outside the world");
        if (p.y < -kBelowGround) Problem("'" + object->Name() + "' is under the ground");
        const bool ridden = IsRidden(*object);
        if (!ridden) return;
        result_.highest = std::fmax(result_.highest, p.y);
        result_.lowest = std::fmin(result_.lowest, p.y);
        result_.farthest = std::fmax(result_.farthest, std::hypot(p.x, p.z));
        if (const auto* body = object->GetComponent<Rigidbody>()) {
            // Uses the whole velocity, so a fall counts towards the top speed as well.
            result_.topSpeed = std::fmax(result_.topSpeed, body->velocity.Length());
        }
    }

    // Compares addresses, not names. Cars are matched against CarModel and bikes against
    // BikeModelOrg, so their dummies are checked for position but add nothing to the kind's
    // figures.
    bool IsRidden(const SceneObject& object) const {
        const auto i = static_cast<std::size_t>(kind_.index);
        switch (kind_.family) {
            case Family::Car:
                return &object == world_->CarModel[i].Get();
            case Family::Bike:
                return &object == world_->BikeModelOrg[i].Get();
            case Family::Heli:
                return &object == world_->HeliModel[i].Get();
            case Family::Jet:
                return &object == world_->JetModel.Get();
        }
        return false;
    }

    void CheckControls() {
        bool pause = false;
        bool move = false;
        engine_.Service<UiService>().VisitGraphics([&](const UiService::DrawItem& item) {
            SceneObject& object = item.graphic.Object();
            if (IsMoveControl(object.Name())) move = true;
            const auto* button = object.GetComponent<Button>();
            if (button != nullptr && button->IsClickable() && MentionsPause(*button)) pause = true;
        });
        const double now = Time::GameTimeExact();
        // Reported on each frame it is missing: one second without it adds 60 problems.
        if (!pause) Problem("the screen has no pause control");
        if (move) {
            lastMove_ = now;
            moveReported_ = false;
        } else if (now - lastMove_ > kMoveGrace && !moveReported_) {
            // Reported once per gap. With the last control seen at 10 s, the report comes just
            // after 17 s, and the next is possible only when a control has shown up and gone
            // again.
            Problem("the screen has had no control to move for " + std::to_string(kMoveGrace) + " s");
            moveReported_ = true;
        }
    }

    void Problem(const std::string& what) {
        ++report_.problemCount;
        if (report_.problems.size() < kKeptProblems) {
            // The time is the kind's stepped seconds since its engine began, so a message can be
            // found again by running that kind with the same seed.
            report_.problems.push_back(std::string(kind_.name) + " at " + std::to_string(result_.seconds) +
                                       " s: " + what);
        }
    }

    // The upper end is excluded, which keeps the steering draw below 3. Drawing from its own
    // generator keeps the controls independent of how often the engine draws from its own.
    double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random_); }

    const Kind& kind_;
    const VehicleSoak::Options& options_;
    VehicleSoak::Report& report_;
    VehicleSoak::KindResult result_;
    std::mt19937 random_;
    // Owns the loaded world; the two pointers below lead into it and are valid only as long as its
    // scene is.
    Engine engine_;
    VarnManager* world_ = nullptr;
    Varn_WorldBounds* bounds_ = nullptr;
    double driveStart_ = 0.0;
    double lastMove_ = 0.0;
    bool moveReported_ = false;
};

}  // namespace

std::vector<std::string> VehicleSoak::KindNames() {
    std::vector<std::string> names;
    for (const Kind& kind : kKinds) names.emplace_back(kind.name);
    return names;
}

VehicleSoak::Report VehicleSoak::Run(const Options& options) {
    Report report;
    for (const Kind& kind : kKinds) {
        // The filter matches part of a name: "car" runs six kinds, "car3" one, and an empty one
        // runs them all.
        if (!options.only.empty() && std::string_view(kind.name).find(options.only) == std::string_view::npos) continue;
        // The temporary dies at the end of this statement, so one kind's engine is gone before the
        // progress call and the next kind.
        SoakRun(kind, options, report).Run();
        if (options.progress) options.progress(kind.name);
    }
    // Drops the last kind's keys, so they do not reach whatever uses the store next in this
    // process.
    Prefs::Close();
    return report;
}

}  // namespace varn
