#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/Mat4.h"
#include "client/SceneDrawList.h"
#include "client/models/HeroLook.h"
#include "client/models/KitMeshes.h"
#include "client/models/PoseSolver.h"

namespace varn {

class Frustum;
class MeshRenderer;
class ModelTag;
class ModelLibrary;
class SceneObject;

// Draws the scene's stand-in shapes as the procedural models they stand for. The scene
// builds its heroes, people, vehicles and creatures from a few simple shapes and tags the
// object they make up (ModelTag: kind, variant, seat, and the stand-in parts); a rule of the
// table, found by the tag's kind, variant and seat, names the model to draw in their place and
// how it moves. The stand-ins are then skipped, and the model is posed from what the scene says
// of the object: its animator's pose, how fast it moves, its car controller's steering, whether
// its rotor runs. Everything it draws goes into instanced batches of the kit's few shapes, so a
// street full of people and cars costs a handful of draw calls.
class ModelDirector {
public:
    enum class Animation : unsigned char { Free, Seated, Astride, Vehicle, Creature };
    struct Rule {
        // What the tag says (ModelTag's kind, variant and seat).
        std::string kind;
        std::string variant;
        std::string seat;
        int model = -1;
        Animation animation = Animation::Free;
        float scale = 1.0f;
        float lift = 0.0f;   // the model's origin above the object's
        int passenger = -1;  // a seated figure drawn with it (a traffic car's driver)
        int form = -1;       // the hero form it is, for what the player dressed it in
        // Only hides the stand-ins, drawing nothing: a scene's own flat shadow under a
        // creature the director gives a shadow of its own.
        bool hideOnly = false;
        Vec3 passengerAt;
    };

    // The animal controller's attack modes, as its animator's "Mode" holds them.
    static constexpr int kBiteMode = 1001;
    static constexpr int kPawMode = 1002;
    static constexpr float kLungeSeconds = 0.5f;

    explicit ModelDirector(const ModelLibrary& library);
    // The rules for the game's open world.
    static ModelDirector ForGame();

    // Adds a rule; a second rule for the same kind, variant and seat replaces the first.
    void AddRule(Rule rule);

    // At the start of every frame.
    void Begin(float time);
    // True when this renderer is a stand-in the director draws a model for instead.
    bool Claim(const MeshRenderer& renderer);
    // Poses and adds the claimed models (culled as a whole) and their shadows.
    void Emit(const Frustum& frustum, SceneDrawList& out);
    std::size_t ModelsLastFrame() const { return drawn_; }

    // The first rule that draws this model (how the game tags such an object), or null.
    const Rule* FirstRuleFor(int model) const;
    // The rule for what this tag says, or null when the table has none (the stand-ins are then
    // drawn as they are). A rule whose model the library lacks counts as none.
    const Rule* RuleFor(const ModelTag& tag) const;
    // How far above a stand-in part the tagged object may be (part, group, object).
    static constexpr int kRootSearchDepth = 3;

private:
    struct Claimed {
        const SceneObject* root = nullptr;
        int rule = -1;
        Color paint = Color::White();
    };
    struct Track {
        Vec3 position;
        float time = -1.0f;
        float speed = 0.0f;
        float stride = 0.0f;
        float wheel = 0.0f;
        float rotor = 0.0f;
        float rotorSpeed = 0.0f;
        float attackStart = -1.0f;  // when the attack under way began, or -1
    };

    static void AddWildRules(ModelDirector& director);
    // A four-legged creature's state: dead, or standing, walking or running with `lunge` (0 to
    // 1) how far an attack has thrown it forward.
    Activity CreatureActivity(const SceneObject& root, Track& track, float& lunge) const;

    int RuleIndexFor(const ModelTag& tag) const;
    Motion MotionOf(const SceneObject& root, const Rule& rule, const ProceduralModel& model, Track& track) const;
    static Activity ActivityOf(const SceneObject& root, bool& phoneUp);
    void EmitModel(const ProceduralModel& model, const Motion& motion, const Mat4& world, Color paint, bool shadow,
                   int accessory = -1);
    void EmitParts(const ProceduralModel& parts, const Mat4& frame, Color paint);

    const ModelLibrary& library_;
    HeroLook look_;
    std::vector<Rule> rules_;
    // The rules of each kind, in the order they were added.
    std::unordered_map<std::string, std::vector<int>> byKind_;
    std::vector<Claimed> claimed_;
    std::unordered_map<const SceneObject*, Track> tracks_;
    std::array<std::vector<MeshInstance>, kKitShapeCount> staged_;
    std::vector<MeshInstance> shadows_;
    // The hero form last seen on foot, and its paint: riders of bikes and the dinosaur wear it.
    int riderModel_ = -1;
    Color riderPaint_ = Color::White();
    float time_ = 0.0f;
    std::size_t drawn_ = 0;
};

}  // namespace varn
