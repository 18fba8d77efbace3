#include <memory>
#include <string>

#include "packages/ai/MeleeAIController.h"
#include "packages/car/CarChaseCamera.h"
#include "packages/car/CarController.h"
#include "packages/car/CarPhysicsRig.h"
#include "packages/flight/HelicopterController.h"
#include "packages/spline/SplineMover.h"
#include "packages/spline/SplinePath.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerBuilder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelTag.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlaySceneChaseView.h"
#include "scenes/GamePlaySceneControllers.h"
#include "scenes/GamePlaySceneLayout.h"
#include "scenes/GamePlayScenePilot.h"
#include "scenes/GamePlaySceneRiderLook.h"
#include "vehicles/IKHandlers.h"
#include "vehicles/IKHandlersBike.h"
#include "vehicles/Jump.h"
#include "vehicles/RunHitt.h"
#include "vehicles/Varn_CamFollow.h"
#include "vehicles/Varn_CarDoorSystem.h"
#include "vehicles/Varn_CarEnExit.h"
#include "vehicles/Varn_CarRotation.h"
#include "vehicles/Varn_HeliRotor.h"
#include "vehicles/Varn_PeopleIntial.h"
#include "vehicles/Varn_TraficManage.h"
#include "vehicles/Varn_TrigerManager.h"
#include "vehicles/Varn_VehicleDamage.h"
#include "vehicles/Varn_civilian.h"
#include "world/VarnManager.h"

namespace varn {

using namespace gameplay_layout;

namespace {

constexpr Color kTyre{0.08f, 0.08f, 0.08f, 1.0f};
constexpr Color kWindow{0.15f, 0.2f, 0.3f, 1.0f};
constexpr Color kDoorLining{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kMarker{1.0f, 0.9f, 0.1f, 1.0f};
constexpr Color kRider{0.2f, 0.2f, 0.25f, 1.0f};

// The child layout of a driven car. The nitro finds its flames as children 10 and 11, and a
// car whose seat names no driver's seat falls back on children 6 and 7, so the order is kept.
enum CarChild {
    // The numbers hold because BuildDrivenCar creates the children in exactly this order:
    // AddCarLook makes two, each AddDoor one, AddWheels one, and so on. Anything that runs before
    // AddCarLook there must add no child to the car, and a new child belongs after the two nitro
    // flames, from index 12 up.
    kBodyChild = 0,
    kCabinChild = 1,
    kLeftDoorChild = 2,
    kRightDoorChild = 3,
    kWheelsChild = 4,
    kEnterPointChild = 5,
    kDriverSeatChild = 6,  // the seventh child: where the seated figure takes the wheel
    kSeatChild = 7,        // the eighth child: the seat component
    kEnterCamChild = 8,
    kCenterOfMassChild = 9,
    kNitroLeftChild = 10,
    kNitroRightChild = 11,
};

// Index 4 is the one long car. The driven and the parked builder both take their size from here,
// which keeps the two copies of a car equal in size when one replaces the other.
Vec3 CarSizeOf(int car) {
    return car == 4 ? kLimousineSize : kCarSize;
}

// A car's look, on an object whose origin is the middle of the car at wheel height.
void AddCarLook(GamePlaySceneKit& kit, SceneObject& car, Vec3 size, Color paint) {
    // The two boxes meet without a gap: the body fills the lower 60 percent of the height and the
    // cabin the upper 40, both lifted by 0.05. With a height of 1.4 the body runs from 0.05 to
    // 0.89 and the cabin from 0.89 to 1.45. Exactly two children are added, body first, as
    // CarChild expects.
    kit.Shape("Body", &car, PrimitiveMesh::Cube, {0.0f, 0.05f + size.y * 0.3f, 0.0f}, {size.x, size.y * 0.6f, size.z},
              paint);
    kit.Shape("Cabin", &car, PrimitiveMesh::Cube, {0.0f, 0.05f + size.y * 0.8f, -0.2f},
              {size.x * 0.88f, size.y * 0.4f, size.z * 0.5f}, kWindow);
}

// The wheels hang under one group, so a car gains a single child here however many wheels it has;
// four loose wheels would shift every later CarChild index.
SceneObject& AddWheels(GamePlaySceneKit& kit, SceneObject& car, Vec3 size) {
    SceneObject& wheels = kit.Group("Wheels", &car);
    // Wheel centres sit 0.1 inside the flanks and 30 percent of the length from the middle. A car
    // 2.0 wide and 4.4 long gets x = 0.9 and z = 1.32.
    const float x = size.x * 0.5f - 0.1f;
    const float z = size.z * 0.3f;
    const Vec3 corners[] = {{-x, -0.1f, z}, {x, -0.1f, z}, {-x, -0.1f, -z}, {x, -0.1f, -z}};
    int index = 0;
    for (const Vec3& corner : corners) {
        // Names run from Wheel0 to Wheel3 in the order of the corners: front left, front right,
        // rear left, rear right, with +z as forward and -x as left.
        SceneObject& wheel = kit.Shape("Wheel" + std::to_string(index++), &wheels, PrimitiveMesh::Cylinder, corner,
                                       {0.7f, 0.15f, 0.7f}, kTyre);
        // A cylinder stands along its y axis; a quarter turn about z lays that axis along x, where
        // the axle runs.
        wheel.GetTransform().SetLocalRotation(Quat::Euler(0.0f, 0.0f, 90.0f));
    }
    return wheels;
}

SceneObject& AddDoor(GamePlaySceneKit& kit, SceneObject& car, const char* name, float side, Vec3 size, Color paint) {
    SceneObject& door = kit.Group(name, &car, {side * size.x * 0.5f, 0.55f, 0.3f});
    // Bulging out of the body's side over the door's rear half, where a side impact or a
    // scrape along a wall meets it first (the door's own body never collides with the car's).
    auto& touch = door.AddComponent<SphereCollider>();
    touch.radius = 0.4f;
    touch.center = {side * 0.25f, 0.0f, -0.2f};
    touch.SetFriction(CarPhysicsRig::kBodyFriction);
    auto& body = door.AddComponent<Rigidbody>();
    body.mass = 25.0f;
    body.angularDrag = 0.5f;
    // On its front edge; the axis is turned per side so that opening is a positive angle on both.
    auto& hinge = door.AddComponent<HingeJoint>();
    hinge.connectedBody = Ref<Rigidbody>(car.GetComponent<Rigidbody>());
    hinge.anchor = {0.0f, 0.0f, 0.6f};
    hinge.axis = {0.0f, -side, 0.0f};
    hinge.useLimits = true;
    door.AddComponent<Varn_CarDoorSystem>();
    kit.Shape("Panel", &door, PrimitiveMesh::Cube, {side * 0.03f, 0.0f, 0.0f}, {0.06f, 0.6f, 1.2f}, paint);
    // The trim inside, and the window frame above: what shows of a door swung open.
    kit.Shape("Lining", &door, PrimitiveMesh::Cube, {-side * 0.01f, 0.0f, 0.0f}, {0.03f, 0.56f, 1.14f}, kDoorLining);
    kit.Shape("Frame", &door, PrimitiveMesh::Cube, {side * 0.02f, 0.45f, -0.1f}, {0.04f, 0.3f, 0.9f}, kWindow);
    return door;
}

// The rear-view mirrors, out of the cabin's sides and over the windscreen: put out while the
// brake assist is held, so the driver sees behind while slowing down.
void AddMirror(GamePlaySceneKit& kit, SceneObject& car, Vec3 size) {
    SceneObject& mirror = kit.Group("Mirror", &car, {0.0f, 0.05f + size.y * 0.8f, 0.9f}, 0.0f, false);
    constexpr Color kHousing{0.12f, 0.12f, 0.14f, 1.0f};
    constexpr Color kGlass{0.75f, 0.9f, 1.0f, 1.0f};
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (size.x * 0.5f + 0.2f);
        kit.Shape(side < 0.0f ? "LeftHousing" : "RightHousing", &mirror, PrimitiveMesh::Cube, {x, -0.15f, 0.0f},
                  {0.35f, 0.25f, 0.12f}, kHousing);
        kit.Shape(side < 0.0f ? "LeftGlass" : "RightGlass", &mirror, PrimitiveMesh::Cube, {x, -0.15f, -0.07f},
                  {0.3f, 0.2f, 0.02f}, kGlass);
    }
    kit.Shape("CentreGlass", &mirror, PrimitiveMesh::Cube, {0.0f, 0.12f, 0.05f}, {0.6f, 0.14f, 0.03f}, kGlass);
}

// A nitro flame out of an exhaust at the car's tail: a long blue tongue blown back and up
// (so the chase camera sees it along its length) round a short white-hot core; hidden until
// the nitro lights it.
void AddNitroFlame(GamePlaySceneKit& kit, SceneObject& car, const char* name, Vec3 exhaust) {
    SceneObject& flame = kit.Group(name, &car, exhaust, 0.0f, false);
    constexpr Color kTongue{0.25f, 0.55f, 1.0f, 1.0f};
    constexpr Color kCore{0.9f, 0.97f, 1.0f, 1.0f};
    const Quat blownBack = Quat::Euler(55.0f, 0.0f, 0.0f);
    kit.Shape("Tongue", &flame, PrimitiveMesh::Capsule, {0.0f, 0.3f, -0.55f}, {0.3f, 0.55f, 0.3f}, kTongue)
        .GetTransform()
        .SetLocalRotation(blownBack);
    kit.Shape("Core", &flame, PrimitiveMesh::Capsule, {0.0f, 0.12f, -0.25f}, {0.18f, 0.3f, 0.18f}, kCore)
        .GetTransform()
        .SetLocalRotation(blownBack);
}

// The target is given in the parent's space, because it is compared with the object's local
// position. Place the object first, since a later move would leave the rotation aimed from the old
// spot, and keep the target apart from that position or there is no direction to look along.
void FaceTowards(SceneObject& object, Vec3 localTarget) {
    const Vec3 from = object.GetTransform().LocalPosition();
    object.GetTransform().SetLocalRotation(Quat::LookRotation(localTarget - from));
}

// A solid box standing on the ground beneath an object whose origin rests `height` above it.
void AddRestingBox(SceneObject& object, Vec3 size, float height) {
    // The box is stretched downwards by height and its centre lowered to match, so it spans from
    // -height to size.y around the origin. For a bike of height 1.0 resting at 0.45 the box is
    // 1.45 tall with its centre at 0.275, which gives -0.45 to 1.0.
    auto& box = object.AddComponent<BoxCollider>();
    box.size = {size.x, size.y + height, size.z};
    box.center = {0.0f, (size.y + height) * 0.5f - height, 0.0f};
}

// A rider copy; its torso takes the colour of the hero's current form whenever it shows.
SceneObject& AddRider(GamePlaySceneKit& kit, SceneObject& parent, const char* name, Vec3 seat, bool active) {
    // Pass active as true for a rider who belongs to the vehicle, as on the bikes, who then shows
    // and hides with it. Figures that must appear separately, such as the pilot or the train's
    // passenger, are built inactive and need switching on themselves.
    SceneObject& rider = kit.Group(name, &parent, seat, 0.0f, active);
    SceneObject& torso =
        kit.Shape("Torso", &rider, PrimitiveMesh::Capsule, {0.0f, 0.5f, 0.0f}, {0.6f, 0.5f, 0.6f}, kRider);
    // Just the torso is handed to the look component, so the head keeps its skin tone; kRider is
    // no more than the colour the torso is built with.
    rider.AddComponent<GamePlaySceneRiderLook>().parts.push_back(torso.Self());
    kit.Shape("Head", &rider, PrimitiveMesh::Sphere, {0.0f, 1.15f, 0.0f}, {0.45f, 0.45f, 0.45f},
              {0.9f, 0.75f, 0.6f, 1.0f});
    return rider;
}

// Every camera made here carries the same "MainCamera" tag, so the choice of view rests on which
// object is active. Cameras left active by default sit beneath an inactive parent and come on with
// it, while those without such a parent are created with active set to false.
SceneObject& AddCamera(GamePlaySceneKit& kit, SceneObject* parent, const char* name, Vec3 position,
                       bool active = true) {
    SceneObject& object = kit.Group(name, parent, position, 0.0f, active);
    object.SetTag("MainCamera");
    object.AddComponent<Camera>();
    return object;
}

// Call this before any other child is added to the vehicle: the helicopters and the jet count on
// the marker being child 0, so that it can be hidden by index.
SceneObject& AddMarker(GamePlaySceneKit& kit, SceneObject& vehicle, float height) {
    SceneObject& marker =
        kit.Shape("EnterMarker", &vehicle, PrimitiveMesh::Cube, {0.0f, height, 0.0f}, {0.8f, 0.8f, 0.8f}, kMarker);
    // Tilting the cube about two axes stands it on a corner, so it reads as a floating diamond and
    // not as a crate.
    marker.GetTransform().SetLocalRotation(Quat::Euler(45.0f, 0.0f, 45.0f));
    return marker;
}

// The stunt touches every vehicle that can hit a ramp carries: the barrel roll (its exit
// button is wired with the driving controls), hit points and the ramp's cheer.
void AddStuntKit(SceneObject& vehicle) {
    // Driven cars and ridden motorbikes get this kit. The components go on the vehicle's root and
    // create no children, so the CarChild numbering is untouched.
    vehicle.AddComponent<Varn_CarRotation>();
    vehicle.AddComponent<Varn_VehicleDamage>();
    auto& cheer = vehicle.AddComponent<AudioSource>();
    cheer.clip = AudioClip::Create("ramp_cheer", 1.2f);
}

// Hands (and on a bike the feet) of a rider pinned to grips and pegs on the vehicle.
template <class Handlers>
Handlers& AddRiderIK(GamePlaySceneKit& kit, SceneObject& vehicle, SceneObject& rider, float gripHeight,
                     float gripAhead) {
    auto& animator = rider.AddComponent<Animator>();
    animator.SetController(GamePlaySceneControllers::Rider());
    auto& ik = rider.AddComponent<Handlers>();
    ik.ikActive = true;
    ik.animator = Ref<Animator>(&animator);
    ik.rightHand = kit.Group("RightGrip", &vehicle, {0.35f, gripHeight, gripAhead}).Self();
    ik.leftHand = kit.Group("LeftGrip", &vehicle, {-0.35f, gripHeight, gripAhead}).Self();
    return ik;
}

// A jump ramp on the street: a wedge to drive up and the "Climb" volume that pays out and
// starts the roll.
void AddRamp(GamePlaySceneKit& kit, SceneObject& parent, const std::string& name, Vec3 at, float yaw) {
    SceneObject& ramp = kit.Group(name, &parent, at, yaw);
    SceneObject& wedge = kit.Block("Wedge", &ramp, {0.0f, 0.45f, 0.0f}, {6.0f, 0.3f, 7.0f}, {0.95f, 0.55f, 0.1f, 1.0f});
    wedge.GetTransform().SetLocalRotation(Quat::Euler(-8.0f, 0.0f, 0.0f));
    wedge.SetTag("Climb");
    SceneObject& volume = kit.Volume("JumpVolume", &ramp, {0.0f, 1.2f, 2.5f}, {6.0f, 2.0f, 2.0f}, "Climb");
    volume.AddComponent<Jump>();
}

// One layer is set aside for the pavement nodes. AddPavementNodes and the detector's mask in
// AddStreetLife must agree on it, and as a bit position it has to stay below 32.
constexpr int kPavementLayer = 12;
// Measured from the middle of the street: half the road's width plus 1.5 puts the line of nodes
// just beyond the kerb.
constexpr float kPavementOffset = kRoadWidth * 0.5f + 1.5f;
constexpr int kPassersby = 10;

// The spline route of the street's own traffic: round the south-east block in the right-hand
// lane, clockwise seen from above.
std::vector<Vec3> SplineRoute() {
    // The block lies between 0 and kGridSpacing in x and between 0 and -kGridSpacing in z. Pulling
    // each corner inwards by the lane offset puts the cars on the right: the first leg heads
    // towards +x at z = -near, and the right-hand side of that heading is -z. Reversing the points
    // would send the cars down the wrong lane.
    const float near = kLaneOffset;
    const float far = kGridSpacing - kLaneOffset;
    return {{near, 0.0f, -near}, {far, 0.0f, -near}, {far, 0.0f, -far}, {near, 0.0f, -far}};
}

SceneObject& AddSplineCar(GamePlaySceneKit& kit, SceneObject& parent, SplinePath& route, int index, Color paint) {
    SceneObject& car = kit.Group("SplineCar" + std::to_string(index), &parent);
    car.SetTag("Traffic");
    const Vec3 size{2.0f, 1.4f, 4.4f};
    AddCarLook(kit, car, size, paint);
    AddWheels(kit, car, size);
    auto& body = car.AddComponent<BoxCollider>();
    body.size = size;
    body.center = {0.0f, size.y * 0.5f, 0.0f};
    auto& rigid = car.AddComponent<Rigidbody>();
    rigid.isKinematic = true;
    rigid.useGravity = false;
    // The space ahead in which the hero (or a parked car's entry point) stops it.
    GamePlaySceneKit::AddTriggerBox(car, {0.0f, 1.0f, size.z * 0.5f + 2.0f}, {size.x + 1.0f, 2.0f, 4.0f});
    auto& mover = car.AddComponent<SplineMover>();
    mover.spline = Ref<SplinePath>(&route);
    mover.speed = Varn_TraficManage::kDriveOnSpeed;
    mover.startPoint = index * 2;
    mover.heightOffset = 0.25f;
    car.AddComponent<Varn_TraficManage>();
    car.AddComponent<Varn_VehicleDamage>();
    // The route's own cars are drawn as the shapes they are built of.
    ModelTag::Set(car, "", "", {});
    return car;
}

// A passer-by of the pool: the AI package's walker (hit points included), a body to be hit, the
// traffic tag the hit volumes know.
PrefabRef PasserbyTemplate(int index) {
    static constexpr Color kClothes[] = {{0.7f, 0.2f, 0.2f, 1.0f},
                                         {0.2f, 0.4f, 0.7f, 1.0f},
                                         {0.3f, 0.6f, 0.3f, 1.0f},
                                         {0.6f, 0.5f, 0.2f, 1.0f},
                                         {0.5f, 0.3f, 0.6f, 1.0f}};
    const Color clothes = kClothes[index % 5];
    return MakePrefab("Passerby" + std::to_string(index), [index, clothes](Engine& engine) -> SceneObject& {
        GamePlaySceneKit kit(engine);
        SceneObject& person = kit.Group("Passerby" + std::to_string(index), nullptr, {}, 0.0f, false);
        person.SetTag("Traffic");
        auto& body = person.AddComponent<CapsuleCollider>();
        body.radius = 0.35f;
        body.height = 1.8f;
        body.center = {0.0f, 0.9f, 0.0f};
        // A volume, not a wall: cars drive through a passer-by (their bumpers' hit volumes
        // feel it) rather than stopping dead against an immovable walker.
        body.isTrigger = true;
        // A moving collider belongs on a kinematic body: the physics world moves those cheaply.
        auto& rigid = person.AddComponent<Rigidbody>();
        rigid.isKinematic = true;
        rigid.useGravity = false;
        // They walk the pavements and fight nobody.
        auto& ai = person.AddComponent<MeleeAIController>();
        ai.targetTag = "Passerby";
        ai.patrolSpeed = 1.3f;
        ai.waypointRadius = 1.0f;
        kit.Shape("Body", &person, PrimitiveMesh::Capsule, {0.0f, 0.85f, 0.0f}, {0.6f, 0.7f, 0.6f}, clothes);
        kit.Shape("Head", &person, PrimitiveMesh::Sphere, {0.0f, 1.65f, 0.0f}, {0.35f, 0.35f, 0.35f},
                  {0.9f, 0.75f, 0.6f, 1.0f});
        ModelTag::Set(person, "Person", "", {"Body", "Head"});
        return person;
    });
}

// Nodes along both pavements of every street, between the crossings; they answer only the
// detector's query (their layer collides with nothing).
void AddPavementNodes(GamePlaySceneKit& kit, SceneObject& parent) {
    // Switches off contacts between this layer and all 32 layers, its own included. The setting
    // belongs to the physics world and not to the nodes, so anything else put on this layer would
    // stop colliding too.
    for (int other = 0; other < 32; ++other) Physics::IgnoreLayerCollision(kPavementLayer, other);
    // The counter runs on across all pavements, so node names are unique and follow the order of
    // creation.
    int count = 0;
    // Pavement by pavement, each walked end to end, so that the nodes in order make the
    // passers-by's waypoints.
    for (int line = 0; line < kGridLines; ++line) {
        const float street = -kGridSpacing + kGridSpacing * static_cast<float>(line);
        for (bool alongX : {true, false}) {
            for (float side : {-kPavementOffset, kPavementOffset}) {
                // Starting 10 before the outer crossing with a step of 20 makes the nodes straddle
                // the crossings instead of landing on them. With a spacing of 100, for instance,
                // they fall at -110, -90 and so on up to 110, twelve to a pavement, with the
                // crossing at 0 between -10 and 10.
                for (float along = -kGridSpacing - 10.0f; along <= kGridSpacing + 10.0f; along += 20.0f) {
                    const Vec3 at = alongX ? Vec3{along, 0.0f, street + side} : Vec3{street + side, 0.0f, along};
                    SceneObject& node = kit.Group("Node" + std::to_string(count++), &parent, at);
                    node.SetLayer(kPavementLayer);
                    auto& sphere = node.AddComponent<SphereCollider>();
                    sphere.radius = 0.5f;
                    // A trigger answers overlap queries without being an obstacle, and the 0.5
                    // radius gives the detector something to find.
                    sphere.isTrigger = true;
                }
            }
        }
    }
}

// The street life: jump ramps on the streets, the spline route with its traffic cars that stop
// for the hero, the pavement nodes, their detector riding on the traffic anchor, and the pool
// of passers-by moved onto the nodes out of the hero's sight.
void AddStreetLife(GamePlaySceneKit& kit, SceneObject& anchor) {
    SceneObject& life = kit.Group("StreetLife");
    SceneObject& ramps = kit.Group("Ramps", &life);
    static const char* const kRampNames[] = {"RampEast", "RampWest", "RampNorth", "RampSouth"};
    for (std::size_t i = 0; i < kRamps.size(); ++i) AddRamp(kit, ramps, kRampNames[i], kRamps[i].at, kRamps[i].yaw);

    SceneObject& routeObject = kit.Group("SplineRoute", &life);
    auto& route = routeObject.AddComponent<SplinePath>();
    route.closed = true;
    GamePlayScene::SetSplineRoute(route);
    AddSplineCar(kit, life, route, 0, {0.85f, 0.85f, 0.2f, 1.0f});
    AddSplineCar(kit, life, route, 1, {0.9f, 0.9f, 0.9f, 1.0f});

    SceneObject& nodes = kit.Group("PavementNodes", &life);
    AddPavementNodes(kit, nodes);
    SceneObject& hub = kit.Group("Spawnerhub", &life);
    SceneObject& spawnerObject = kit.Group("PeopleSpawner", &life, {0.0f, 0.0f, -300.0f});
    auto& spawner = spawnerObject.AddComponent<Varn_PeopleIntial>();
    spawner.spawnerhub = hub.Self();
    spawner.Waypoint_Area = nodes.Self();
    GamePlayScene::AddPasserbyTemplates(spawner);
    auto& detector = kit.Group("NodeDetector", &anchor).AddComponent<Varn_civilian>();
    detector.radius = 60.0f;
    detector.mask = 1 << kPavementLayer;
}

}  // namespace

void GamePlayScene::SetSplineRoute(SplinePath& route) {
    route.SetPoints(SplineRoute());
}

void GamePlayScene::AddPasserbyTemplates(Varn_PeopleIntial& spawner) {
    for (int i = 0; i < kPassersby; ++i) spawner.land_enemies.push_back(PasserbyTemplate(i));
}

// The order matters at both ends: the group comes first because the builders parent their vehicles
// to it, and the street life comes last and dereferences trafficAnchor_, which must already exist.
void GamePlayScene::BuildVehicles() {
    vehicles_ = &kit_.Group("Vehicles");
    // The six lists grow in step, one entry per pass, so a car's number is its index in each of
    // them. An early exit or a skipped push would pair one car's doors with another car's seat.
    // The upper bound is inclusive here, unlike the loop for the parked copies.
    for (int car = 0; car <= kSpecialCar; ++car) {
        SceneObject& driven = BuildDrivenCar(car);
        world_->CarModel.push_back(driven.Self());
        world_->CarEnterModel.push_back(driven.Child(kSeatChild)->Self());
        world_->LeftDoorModel.push_back(driven.Child(kLeftDoorChild)->Self());
        world_->RightDoorModel.push_back(driven.Child(kRightDoorChild)->Self());
        world_->EnterCamPos.push_back(driven.Child(kEnterCamChild)->Self());
        world_->EnterPoint.push_back(driven.Child(kEnterPointChild)->Self());
    }
    // Parked copies are pushed in the same numbering, so DummyCarModel[n] and CarModel[n] are the
    // two forms of one car.
    for (int car = 0; car < kCars; ++car) world_->DummyCarModel.push_back(BuildParkedCar(car).Self());
    BuildCarCameras();
    BuildBikes();
    BuildHelicopters();
    BuildJet();
    BuildTrain();
    BuildBicycle();
    BuildDinosaur();
    BuildDog();
    AddStreetLife(kit_, *trafficAnchor_);
}

// A drivable car, inactive until the hero gets in: the car package's physics (kinematic and
// switched off until the seat sequence hands it over), the door animator, and the children
// the seat sequence and the driving aids address by index (CarChild).
SceneObject& GamePlayScene::BuildDrivenCar(int car) {
    const auto c = static_cast<std::size_t>(car);
    const Vec3 size = CarSizeOf(car);
    SceneObject& root =
        kit_.Group(kCarNames[c], vehicles_, kParkedVintage + Vec3{0.0f, kParkedCarHeight, 0.0f}, 0.0f, false);
    root.SetTag("Cars");
    CarController& controller = CarPhysicsRig::Fit(root, size, car == 4 ? 1800.0f : 1200.0f);
    controller.SetEnabled(false);
    root.GetComponent<Rigidbody>()->isKinematic = true;
    root.AddComponent<Animator>().SetController(GamePlaySceneControllers::CarDoors());

    AddCarLook(kit_, root, size, kCarColors[c]);                                               // 0 body, 1 cabin
    AddDoor(kit_, root, "LeftDoor", -1.0f, size, kCarColors[c]);                               // 2
    AddDoor(kit_, root, "RightDoor", 1.0f, size, kCarColors[c]);                               // 3
    AddWheels(kit_, root, size);                                                               // 4
    kit_.Group("EnterPoint", &root, {-size.x * 0.5f - 1.4f, -kParkedCarHeight, 0.3f}, 90.0f);  // 5
    SceneObject& driverSeat = kit_.Group("DriverSeat", &root, {-0.4f, 0.25f, 0.2f});           // 6
    SceneObject& seat = kit_.Group("Seat", &root);                                             // 7
    auto& seatSequence = seat.AddComponent<Varn_CarEnExit>();
    seatSequence.DriverSeat = driverSeat.Self();
    seatSequence.driver = snatchedDriver_;
    seatSequence.player = seatFigures_;
    GamePlaySceneKit::AddTriggerBox(seat, {-size.x * 0.5f + 0.3f, 0.8f, 0.3f}, {0.8f, 1.2f, 1.4f});
    SceneObject& enterCam = kit_.Group("EnterCamPos", &root, {-5.5f, 2.0f, 4.5f});  // 8
    FaceTowards(enterCam, {-size.x * 0.5f, 0.8f, 0.3f});
    SceneObject& centre = kit_.Group("CenterOfMass", &root, {0.0f, 0.1f, 0.3f});  // 9
    controller.centerOfMass = centre.Self();
    const float rear = -size.z * 0.5f;
    AddNitroFlame(kit_, root, "NitroLeft", {-0.5f, 0.35f, rear});  // 10
    AddNitroFlame(kit_, root, "NitroRight", {0.5f, 0.35f, rear});  // 11
    kit_.Volume("BarrierSensor", &root, {0.0f, 0.6f, 0.0f}, {size.x, 1.2f, size.z}, "GameController");
    AddMirror(kit_, root, size);
    AddStuntKit(root);
    // The bumper: passers-by and enemies the car runs into are hurt.
    kit_.Volume("HitVolume", &root, {0.0f, 0.8f, size.z * 0.5f + 0.3f}, {size.x, 1.4f, 0.8f}, "Untagged")
        .AddComponent<RunHitt>();
    ModelTag::Set(root, "Car", kCarNames[c], {"Body", "Cabin", "Wheel0", "Wheel1", "Wheel2", "Wheel3"});
    return root;
}

// A parked copy: named as the trigger rules read it, tagged "EnterPoint", frozen where it
// stands (the spawns let it drop for a moment), with a volume that offers the car.
SceneObject& GamePlayScene::BuildParkedCar(int car) {
    const auto c = static_cast<std::size_t>(car);
    const Vec3 size = CarSizeOf(car);
    Vec3 spot = kParkedVintage;
    if (car == 3) spot = kParkedMustang;
    if (car == 1 || car == 2) spot = kShowroomSlots[c - 1];
    if (car == 4 || car == 5) spot = kShowroomSlots[c - 2];
    SceneObject& parked = kit_.Group(kParkedCarNames[c], vehicles_, spot + Vec3{0.0f, kParkedCarHeight, 0.0f});
    parked.SetTag("EnterPoint");
    AddRestingBox(parked, {size.x, size.y + 0.05f, size.z}, kParkedCarHeight);
    GamePlaySceneKit::AddTriggerBox(parked, {0.0f, 0.6f, 0.0f}, size + Vec3{3.0f, 1.0f, 2.0f});
    auto& body = parked.AddComponent<Rigidbody>();
    body.mass = 1200.0f;
    body.isKinematic = true;
    AddCarLook(kit_, parked, size, kCarColors[c]);
    AddWheels(kit_, parked, size);
    ModelTag::Set(parked, "Car", kCarNames[c], {"Body", "Cabin", "Wheel0", "Wheel1", "Wheel2", "Wheel3"});
    return parked;
}

// One boarding camera and one chase camera serve all the cars. The boarding camera has no place of
// its own and starts at the origin; the cars' EnterCamPos children hold the poses meant for it.
void GamePlayScene::BuildCarCameras() {
    SceneObject& enter = AddCamera(kit_, nullptr, "EnterCamera", {}, false);
    world_->EnterCamera = enter.Self();

    SceneObject& chase = kit_.Group("CarCamera", nullptr, {}, 0.0f, false);
    auto& follow = chase.AddComponent<CarChaseCamera>();
    follow.distance = 7.0f;
    follow.height = 2.8f;
    // The camera sits at zero offset under the chasing object, so the chase moves the parent and
    // the child stays free for local movement of its own.
    SceneObject& view = AddCamera(kit_, &chase, "CarCamerachild", {});
    world_->CarCamera = chase.Self();
    world_->CarCamerachild = view.Self();
}

void GamePlayScene::BuildBikes() {
    static const char* const kParked[] = {"HeroBike1", "HeroBike2"};
    static const char* const kRidden[] = {"RiddenBike1", "RiddenBike2"};
    constexpr Color kBikePaint[] = {{0.1f, 0.7f, 0.9f, 1.0f}, {0.9f, 0.15f, 0.6f, 1.0f}};
    const Vec3 size{1.0f, 1.0f, 2.1f};
    for (int b = 0; b < kBikes; ++b) {
        const auto i = static_cast<std::size_t>(b);
        SceneObject& parked = kit_.Group(kParked[i], vehicles_, kParkedBikes[i] + Vec3{0.0f, 0.45f, 0.0f});
        parked.SetTag("Bike");
        AddRestingBox(parked, size, 0.45f);
        GamePlaySceneKit::AddTriggerBox(parked, {0.0f, 0.5f, 0.0f}, {3.0f, 2.0f, 4.0f});
        auto& body = parked.AddComponent<Rigidbody>();
        body.mass = 250.0f;
        body.isKinematic = true;
        kit_.Shape("Frame", &parked, PrimitiveMesh::Cube, {0.0f, 0.3f, 0.0f}, {0.35f, 0.5f, 1.8f}, kBikePaint[i]);
        kit_.Shape("Tank", &parked, PrimitiveMesh::Sphere, {0.0f, 0.65f, 0.3f}, {0.5f, 0.4f, 0.8f}, kBikePaint[i]);
        ModelTag::Set(parked, "Motorbike", "", {"Frame", "Tank"});
        world_->BikeModel.push_back(parked.Self());

        SceneObject& ridden = kit_.Group(kRidden[i], vehicles_, parked.GetTransform().Position(), 0.0f, false);
        ridden.SetTag("Bike");
        CarController& controller = CarPhysicsRig::Fit(ridden, {1.1f, 0.9f, 2.1f}, 260.0f);
        controller.maxSpeed = 120.0f;
        controller.engineRunning = true;
        kit_.Shape("Frame", &ridden, PrimitiveMesh::Cube, {0.0f, 0.45f, 0.0f}, {0.35f, 0.5f, 1.8f}, kBikePaint[i]);
        SceneObject& rider = AddRider(kit_, ridden, "Rider", {0.0f, 0.6f, -0.2f}, true);
        auto& ik = AddRiderIK<IKHandlersBike>(kit_, ridden, rider, 1.0f, 0.55f);
        ik.rightfoot = kit_.Group("RightPeg", &ridden, {0.3f, 0.25f, -0.1f}).Self();
        ik.leftfoot = kit_.Group("LeftPeg", &ridden, {-0.3f, 0.25f, -0.1f}).Self();
        AddStuntKit(ridden);
        for (const char* wheelName : {"FrontWheel", "RearWheel"}) {
            const float z = wheelName[0] == 'F' ? 0.8f : -0.8f;
            SceneObject& wheel =
                kit_.Shape(wheelName, &ridden, PrimitiveMesh::Cylinder, {0.0f, -0.05f, z}, {0.7f, 0.1f, 0.7f}, kTyre);
            wheel.GetTransform().SetLocalRotation(Quat::Euler(0.0f, 0.0f, 90.0f));
            auto& spin = wheel.AddComponent<Animator>();
            spin.SetController(GamePlaySceneControllers::BikeWheel());
            spin.SetEnabled(false);
            world_->BikeTire.push_back(wheel.Self());
        }
        ModelTag::Set(ridden, "Motorbike", "", {"Frame", "FrontWheel", "RearWheel"});
        ModelTag::Set(rider, "Rider", "", {"Torso", "Head"}, ModelTag::kAstride);
        world_->BikeModelOrg.push_back(ridden.Self());
    }
    SceneObject& camera = kit_.Group("BikeCamera", nullptr, {}, 0.0f, false);
    auto& chase = camera.AddComponent<GamePlaySceneChaseView>();
    chase.rides = world_->BikeModelOrg;
    chase.distance = 6.0f;
    chase.height = 2.5f;
    world_->BikeCamera = camera.Self();
    world_->BikeCameraChild = AddCamera(kit_, &camera, "BikeCameraChild", {}).Self();
}

void GamePlayScene::BuildHelicopters() {
    static const char* const kNames[] = {"Heli1", "Heli2"};
    constexpr Color kPaint[] = {{0.85f, 0.2f, 0.15f, 1.0f}, {0.15f, 0.35f, 0.8f, 1.0f}};
    for (int h = 0; h < kHelicopters; ++h) {
        const auto i = static_cast<std::size_t>(h);
        SceneObject& heli = kit_.Group(kNames[i], vehicles_, kParkedHelicopters[i]);
        heli.SetTag("Heli");
        auto& box = heli.AddComponent<BoxCollider>();
        box.size = {3.0f, 2.6f, 9.0f};
        box.center = {0.0f, 1.3f, 0.0f};
        GamePlaySceneKit::AddTriggerBox(heli, {0.0f, 2.0f, 0.0f}, {7.0f, 4.0f, 12.0f});
        auto& body = heli.AddComponent<Rigidbody>();
        body.mass = 1500.0f;
        body.isKinematic = true;
        body.continuousCollision = true;
        heli.AddComponent<HelicopterController>().SetEnabled(false);
        world_->HeliMarker.push_back(AddMarker(kit_, heli, 5.5f).Self());  // first child: hidden while flown
        kit_.Shape("Cabin", &heli, PrimitiveMesh::Sphere, {0.0f, 1.4f, 1.0f}, {2.8f, 2.6f, 4.5f}, kPaint[i]);
        kit_.Shape("Tail", &heli, PrimitiveMesh::Cube, {0.0f, 1.6f, -3.2f}, {0.4f, 0.5f, 4.5f}, kPaint[i]);
        // The blades spin about their hub's axis: the main rotor about y, the tail rotor about x.
        kit_.Shape("Rotor", &heli, PrimitiveMesh::Cube, {0.0f, 2.9f, 0.5f}, {10.0f, 0.05f, 0.5f},
                   {0.15f, 0.15f, 0.15f, 1.0f})
            .AddComponent<Varn_HeliRotor>()
            .RotateAxis = Varn_HeliRotor::Axis::Y;
        kit_.Shape("TailRotor", &heli, PrimitiveMesh::Cube, {0.3f, 1.8f, -5.3f}, {0.03f, 1.6f, 0.2f},
                   {0.15f, 0.15f, 0.15f, 1.0f})
            .AddComponent<Varn_HeliRotor>()
            .RotateAxis = Varn_HeliRotor::Axis::X;
        kit_.Shape("Skids", &heli, PrimitiveMesh::Cube, {0.0f, 0.1f, 0.8f}, {2.4f, 0.15f, 3.5f},
                   {0.2f, 0.2f, 0.2f, 1.0f});
        heli.AddComponent<GamePlayScenePilot>().pilot =
            AddRider(kit_, heli, "Pilot", {-0.5f, 0.6f, 1.6f}, false).Self();
        if (h == 0)
            world_->HeliDamageParticlePos = kit_.Group("HeliDamageParticlePos", &heli, {0.0f, 2.0f, -3.0f}).Self();
        ModelTag::Set(heli, "Helicopter", "", {"Cabin", "Tail", "Rotor", "Skids"});
        world_->HeliModel.push_back(heli.Self());
    }
    SceneObject& camera = kit_.Group("HeliCamera", nullptr, {}, 0.0f, false);
    auto& follow = camera.AddComponent<Varn_CamFollow>();
    follow.target = world_->HeliModel.front();
    follow.distance = 16.0f;
    follow.height = 6.0f;
    follow.rotationDamping = 3.0f;
    follow.heightDamping = 2.0f;
    world_->HeliCameraChild = AddCamera(kit_, &camera, "Camera", {}).Self();
    world_->HeliCamera = camera.Self();

    SceneObject& engineOff = kit_.Group("HeliEngineOff");
    auto& sound = engineOff.AddComponent<AudioSource>();
    sound.clip = AudioClip::Create("sfx_heli_engine_off", 2.5f);
    world_->Helioff = &sound;
}

void GamePlayScene::BuildJet() {
    SceneObject& jet = kit_.Group("Jet", vehicles_, kParkedJet, 90.0f);
    jet.SetTag("Jet");
    auto& box = jet.AddComponent<BoxCollider>();
    box.size = {3.0f, 2.8f, 14.0f};
    box.center = {0.0f, 1.4f, 0.0f};
    GamePlaySceneKit::AddTriggerBox(jet, {0.0f, 2.0f, 0.0f}, {14.0f, 5.0f, 18.0f});
    auto& body = jet.AddComponent<Rigidbody>();
    body.mass = 3000.0f;
    body.isKinematic = true;
    body.continuousCollision = true;
    auto& flight = jet.AddComponent<HelicopterController>();
    flight.climbSpeed = 15.0f;
    flight.forwardAcceleration = 35.0f;
    flight.yawSpeed = 50.0f;
    flight.maxPitch = 22.0f;
    flight.horizontalDrag = 0.3f;
    flight.effectiveHeight = 150.0f;
    flight.SetEnabled(false);
    triggers_.push_back(&jet.AddComponent<Varn_TrigerManager>());

    const Color paint{0.55f, 0.6f, 0.65f, 1.0f};
    world_->JetMarker = AddMarker(kit_, jet, 5.5f).Self();  // first child: hidden while flown and while called
    kit_.Shape("Fuselage", &jet, PrimitiveMesh::Capsule, {0.0f, 1.4f, 0.0f}, {2.4f, 7.0f, 2.4f}, paint)
        .GetTransform()
        .SetLocalRotation(Quat::Euler(90.0f, 0.0f, 0.0f));
    kit_.Shape("Wings", &jet, PrimitiveMesh::Cube, {0.0f, 1.2f, -0.5f}, {14.0f, 0.2f, 3.5f}, paint);
    kit_.Shape("TailFin", &jet, PrimitiveMesh::Cube, {0.0f, 2.8f, -6.0f}, {0.2f, 2.4f, 2.0f}, paint);
    kit_.Shape("Cockpit", &jet, PrimitiveMesh::Sphere, {0.0f, 2.3f, 3.5f}, {1.4f, 1.0f, 2.6f}, kWindow);
    // The nose propeller: a blade across the nose, spun about the jet's forward axis.
    kit_.Shape("Propeller", &jet, PrimitiveMesh::Cube, {0.0f, 1.4f, 7.1f}, {2.4f, 0.2f, 0.05f}, kTyre)
        .AddComponent<Varn_HeliRotor>()
        .RotateAxis = Varn_HeliRotor::Axis::Z;
    world_->JetHero = AddRider(kit_, jet, "JetHero", {0.0f, 1.5f, 3.3f}, false).Self();
    SceneObject& camera = kit_.Group("JetCamera", &jet, {0.0f, 5.5f, -20.0f}, 0.0f, false);
    camera.GetTransform().SetLocalRotation(Quat::Euler(10.0f, 0.0f, 0.0f));
    world_->JetCameraChild = AddCamera(kit_, &camera, "Camera", {}).Self();
    world_->JetCamera = camera.Self();
    world_->JetDamageParticlePos = kit_.Group("JetDamageParticlePos", &jet, {0.0f, 1.5f, -5.0f}).Self();
    ModelTag::Set(jet, "Jet", "", {"Fuselage", "Wings", "TailFin", "Cockpit"});
    world_->JetModel = jet.Self();
}

// The train waits at the station on its closed track; the spline mover takes over when the
// throttle first moves. Its view points, boarding camera, door, lever and gauge ride on it.
void GamePlayScene::BuildTrain() {
    const float startDistance = track_->DistanceOfPoint(kStationTrackPoint);
    SceneObject& train =
        kit_.Group("Train", vehicles_, track_->PositionAt(startDistance) + Vec3{0.0f, kTrainHeight, 0.0f});
    train.GetTransform().SetRotation(Quat::LookRotation(track_->TangentAt(startDistance)));
    auto& mover = train.AddComponent<SplineMover>();
    mover.spline = track_;
    mover.startPoint = kStationTrackPoint;
    mover.heightOffset = kTrainHeight;
    mover.SetEnabled(false);
    auto& box = train.AddComponent<BoxCollider>();
    box.size = {3.2f, 3.6f, 22.0f};
    box.center = {0.0f, 1.8f, -4.0f};
    auto& body = train.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& engine = train.AddComponent<AudioSource>();
    engine.clip = AudioClip::Create("train_engine", 4.0f);
    engine.loop = true;
    engine.playOnAwake = true;
    engine.pitch = 0.0f;

    SceneObject& lights = kit_.Group("EngineLights", &train, {}, 0.0f, false);  // first child: engine running
    world_->TrainModelChild = lights.Self();
    kit_.Shape("Headlight", &lights, PrimitiveMesh::Sphere, {0.0f, 2.2f, 6.6f}, {0.7f, 0.7f, 0.3f},
               {1.0f, 1.0f, 0.7f, 1.0f});
    kit_.Shape("Smoke", &lights, PrimitiveMesh::Sphere, {0.0f, 5.2f, 4.5f}, {1.4f, 1.4f, 1.4f},
               {0.7f, 0.7f, 0.72f, 1.0f});
    kit_.Shape("Locomotive", &train, PrimitiveMesh::Cube, {0.0f, 1.8f, 2.5f}, {3.0f, 3.2f, 8.0f},
               {0.1f, 0.45f, 0.2f, 1.0f});
    kit_.Shape("Cab", &train, PrimitiveMesh::Cube, {0.0f, 3.6f, 0.0f}, {3.0f, 0.4f, 3.0f}, {0.1f, 0.1f, 0.1f, 1.0f});
    kit_.Shape("Chimney", &train, PrimitiveMesh::Cylinder, {0.0f, 3.9f, 4.5f}, {0.7f, 0.6f, 0.7f},
               {0.15f, 0.15f, 0.15f, 1.0f});
    kit_.Shape("Carriage", &train, PrimitiveMesh::Cube, {0.0f, 1.8f, -9.5f}, {3.0f, 3.2f, 11.0f},
               {0.75f, 0.2f, 0.15f, 1.0f});
    SceneObject& door = kit_.Shape("TrainDoor", &train, PrimitiveMesh::Cube, {1.55f, 1.6f, 0.5f}, {0.1f, 2.2f, 1.4f},
                                   {0.9f, 0.85f, 0.2f, 1.0f});
    door.AddComponent<Animator>().SetController(GamePlaySceneControllers::TrainDoor());
    world_->TrainDoor = door.Self();
    world_->TrainEnterPos = kit_.Group("TrainEnterPos", &train, {3.2f, -kTrainHeight, 0.5f}, 270.0f).Self();
    world_->TrainSitPlayer = AddRider(kit_, train, "TrainSitPlayer", {0.0f, 1.0f, 0.0f}, false).Self();
    SceneObject& view1 = kit_.Group("TrainCamPos1", &train, {0.0f, 7.0f, -24.0f});
    view1.GetTransform().SetLocalRotation(Quat::Euler(12.0f, 0.0f, 0.0f));
    SceneObject& view2 = kit_.Group("TrainCamPos2", &train, {0.0f, 3.4f, 8.0f});
    view2.GetTransform().SetLocalRotation(Quat::Euler(5.0f, 0.0f, 0.0f));
    world_->TrainCamPos1 = view1.Self();
    world_->TrainCamPos2 = view2.Self();
    SceneObject& enterCamera = AddCamera(kit_, &train, "TrainEnterCamera", {11.0f, 3.0f, 5.0f}, false);
    FaceTowards(enterCamera, {1.6f, 1.5f, 0.5f});
    world_->TrainEnterCamera = enterCamera.Self();
    world_->TrainLiver = kit_.Shape("TrainLiver", &train, PrimitiveMesh::Cube, {0.6f, 2.4f, 1.2f}, {0.1f, 0.6f, 0.1f},
                                    {0.8f, 0.1f, 0.1f, 1.0f})
                             .Self();
    world_->TrainNeedle = kit_.Shape("TrainNeedle", &train, PrimitiveMesh::Cube, {-0.6f, 2.6f, 1.4f},
                                     {0.05f, 0.3f, 0.02f}, Color::White())
                              .Self();
    ModelTag::Set(train, "Train", "", {"Locomotive", "Cab", "Chimney", "Carriage"});
    world_->TrainModel = train.Self();

    world_->TrainEnterPlayer = AddRider(kit_, *vehicles_, "TrainBoarder", {}, false).Self();

    SceneObject& camera = AddCamera(kit_, nullptr, "TrainCamera", {}, false);
    // The cab view first (just above the view point, looking ahead); the camera button cycles
    // on to the orbit and the chase.
    auto& follow = camera.AddComponent<Varn_CamFollow>();
    follow.target = view1.Self();
    follow.mMode = Varn_CamFollow::eCameraMode::CP1;
    follow.distance = 7.0f;
    follow.height = 3.0f;
    follow.rotationDamping = 3.0f;
    follow.heightDamping = 2.0f;
    auto& idle = camera.AddComponent<AudioSource>();
    idle.clip = AudioClip::Create("train_idle", 3.0f);
    idle.loop = true;
    idle.playOnAwake = true;
    world_->TrainCamera = camera.Self();
}

void GamePlayScene::BuildBicycle() {
    const Color paint{0.1f, 0.75f, 0.35f, 1.0f};
    const Vec3 size{1.0f, 0.9f, 1.9f};
    SceneObject& parked = kit_.Group("BicycleParked", vehicles_, kParkedBicycle + Vec3{0.0f, 0.4f, 0.0f}, 90.0f);
    parked.SetTag("Bcycle");
    AddRestingBox(parked, size, 0.4f);
    GamePlaySceneKit::AddTriggerBox(parked, {0.0f, 0.5f, 0.0f}, {3.0f, 2.0f, 3.5f});
    auto& body = parked.AddComponent<Rigidbody>();
    body.mass = 110.0f;
    body.isKinematic = true;
    triggers_.push_back(&parked.AddComponent<Varn_TrigerManager>());
    kit_.Shape("Frame", &parked, PrimitiveMesh::Cube, {0.0f, 0.2f, 0.0f}, {0.15f, 0.45f, 1.5f}, paint);
    ModelTag::Set(parked, "Bicycle", "", {"Frame"});
    world_->Cycledummy.push_back(parked.Self());

    SceneObject& ridden = kit_.Group("Bicycle", vehicles_, parked.GetTransform().Position(), 90.0f, false);
    CarController& controller = CarPhysicsRig::Fit(ridden, size, 110.0f);
    controller.maxSpeed = 35.0f;
    controller.engineAcceleration = 5.0f;
    controller.engineRunning = true;
    ridden.GetComponent<Rigidbody>()->isKinematic = true;
    kit_.Shape("Frame", &ridden, PrimitiveMesh::Cube, {0.0f, 0.35f, 0.0f}, {0.15f, 0.45f, 1.5f}, paint);
    SceneObject& rider = AddRider(kit_, ridden, "Rider", {0.0f, 0.55f, -0.2f}, true);
    AddRiderIK<IKHandlersBike>(kit_, ridden, rider, 0.95f, 0.5f);
    ModelTag::Set(ridden, "Bicycle", "", {"Frame"});
    ModelTag::Set(rider, "Rider", "", {"Torso", "Head"}, ModelTag::kAstride);
    world_->CycleModel.push_back(ridden.Self());

    SceneObject& camera = kit_.Group("CycleCamera", nullptr, {}, 0.0f, false);
    auto& chase = camera.AddComponent<GamePlaySceneChaseView>();
    chase.rides = world_->CycleModel;
    chase.distance = 5.0f;
    chase.height = 2.2f;
    AddCamera(kit_, &camera, "Camera", {});
    world_->CycleCamera = camera.Self();
}

// The ridden dinosaur is mounted where the hero stands; its camera rides on it.
void GamePlayScene::BuildDinosaur() {
    const Color skin{0.25f, 0.55f, 0.25f, 1.0f};
    SceneObject& dino = kit_.Group("DinoRide", vehicles_, kDinoPaddock + Vec3{8.0f, 0.6f, 0.0f}, 0.0f, false);
    CarController& controller = CarPhysicsRig::Fit(dino, {2.2f, 2.4f, 5.0f}, 2500.0f);
    // The dinosaur is put down where the hero stands (its origin on the ground), so its legs'
    // mounts and its body sit higher than a car's.
    controller.mountHeight = 0.6f;
    dino.GetComponent<BoxCollider>()->center.y += 0.55f;
    controller.maxSpeed = 40.0f;
    controller.engineRunning = true;
    kit_.Shape("Belly", &dino, PrimitiveMesh::Capsule, {0.0f, 1.6f, 0.0f}, {2.0f, 1.6f, 2.0f}, skin)
        .GetTransform()
        .SetLocalRotation(Quat::Euler(90.0f, 0.0f, 0.0f));
    kit_.Shape("Neck", &dino, PrimitiveMesh::Cube, {0.0f, 3.0f, 2.4f}, {0.8f, 2.4f, 0.8f}, skin);
    kit_.Shape("Head", &dino, PrimitiveMesh::Cube, {0.0f, 4.2f, 3.0f}, {1.0f, 0.9f, 1.8f}, skin);
    kit_.Shape("Tail", &dino, PrimitiveMesh::Cube, {0.0f, 1.6f, -3.6f}, {0.6f, 0.6f, 3.0f}, skin);
    world_->DinoHero = AddRider(kit_, dino, "DinoHero", {0.0f, 2.6f, -0.2f}, false).Self();
    ModelTag::Set(dino, "Dinosaur", "", {"Belly", "Neck", "Head", "Tail"});
    ModelTag::Set(*world_->DinoHero, "Rider", "Dino", {"Torso", "Head"}, ModelTag::kAstride);
    SceneObject& camera = AddCamera(kit_, &dino, "DinoCamera1", {0.0f, 6.5f, -11.0f});
    camera.GetTransform().SetLocalRotation(Quat::Euler(16.0f, 0.0f, 0.0f));
    world_->DinoCamera1 = camera.Self();
    world_->DinoModel = dino.Self();
}

void GamePlayScene::BuildDog() {
    const Color fur{0.6f, 0.4f, 0.2f, 1.0f};
    SceneObject& dog = kit_.Group("Dog", nullptr, kDogPos, 0.0f, false);
    kit_.Shape("Body", &dog, PrimitiveMesh::Cube, {0.0f, 0.5f, 0.0f}, {0.5f, 0.45f, 1.1f}, fur);
    kit_.Shape("Head", &dog, PrimitiveMesh::Cube, {0.0f, 0.85f, 0.6f}, {0.4f, 0.35f, 0.45f}, fur);
    ModelTag::Set(dog, "Dog", "", {"Body", "Head"});
    world_->Dog = dog.Self();
}

// The traffic anchor starts on the hero's first pose; the spawn point for called vehicles
// rides on it a few steps ahead (so it lies ahead of the hero, or of whatever the hero rides).
void GamePlayScene::BuildTrafficAnchor() {
    // Kept both as a pointer for AddStreetLife and as a reference in the world. Whatever moves the
    // anchor moves the spawn point and the pavement detector along with it.
    trafficAnchor_ = &kit_.Group("TraficTags", nullptr, kHeroStart);
    SceneObject& spawner = kit_.Group("PCamera", trafficAnchor_);
    // The offset is local to the anchor, so the point swings round as the anchor turns. No
    // reference to it is stored here, which makes its name and its place as PCamera's first child
    // the ways to find it; keep both when changing this tree.
    kit_.Group("SpawnPoint", &spawner, kSpawnAhead);
    world_->TraficTags = trafficAnchor_->Self();
}

}  // namespace varn
