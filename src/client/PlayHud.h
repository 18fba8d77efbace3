#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/render/Rect.h"

struct ImDrawList;
struct ImVec2;

namespace varn {

class AnimalController;
class ControlPresentation;
class Engine;
class Image;
class SceneObject;

// The client's small map and status strip over an open world: which form the hero is in
// and what it drives, and around it the vehicles, the mission start points and the
// properties, north up. Everything is read from the scene each frame: the hero is the
// active object tagged "Player" (or, while it sits in a vehicle, the view of the vehicle's
// camera), vehicles and properties go by their tags, start points by their trigger.
// In the survival mode the hero is a creature (its active model tagged "Creature<Kind>"):
// the strip names the kind and the level, the map shows the wildlife and the enemies, and
// it sits in the level's own map panel when the level shows one. The legend lists only
// the kinds of mark on the map.
class PlayHud {
public:
    static constexpr float kMapPixels = 180.0f;
    static constexpr float kStripPixels = 24.0f;
    static constexpr float kLegendPixels = 18.0f;
    // The width of ground the map spans, in metres.
    static constexpr float kMapMetres = 320.0f;
    // A creature's hunting ground is smaller than the city: its map is drawn closer.
    static constexpr float kCreatureMapMetres = 120.0f;
    // The map screen spans the whole city and its edge.
    static constexpr float kLargeMapMetres = 340.0f;
    // From the screen's edges, in interface units (scaled with the interface).
    static constexpr float kCornerMargin = 20.0f;
    float Scale() const { return scale_; }

    enum class BlipKind { Vehicle, Mission, Property, Wildlife, Enemy };
    static constexpr int kBlipKinds = 5;
    struct Blip {
        Vec2 ground;  // world x and z
        BlipKind kind = BlipKind::Vehicle;
    };
    struct Status {
        std::string_view form;     // the hero form's name; empty when unknown
        std::string_view vehicle;  // "On foot", "Car", ..., or the creature's level
    };

    // False when the scene is no open world (no hero and no vehicle to show).
    bool Read(Engine& engine);
    const Status& GetStatus() const { return status_; }
    const std::vector<Blip>& Blips() const { return blips_; }
    Vec2 HeroGround() const { return hero_; }
    // Where it was last drawn (screen pixels, bottom-left origin).
    const Rect& Placed() const { return placed_; }
    // Whether a mark of this kind is on the map (and so in its legend).
    bool Shows(BlipKind kind) const { return (present_ & (1u << static_cast<unsigned>(kind))) != 0; }

    // The top right corner (the survival level's own map panel when it shows one).
    void Place(const ControlPresentation& controls, float width, float height);
    // Into the list, where it was placed.
    void Draw(ImDrawList& list, float height);
    // The map screen: everything around the hero into `area` (screen pixels, bottom-left
    // origin), north up.
    void DrawLarge(ImDrawList& list, const Rect& area, float height) const;

private:
    void ReadStatus(Engine& engine);
    void ReadBlips(Engine& engine);
    // The survival mode's creature under the hero, if it is one: its kind and the level.
    bool ReadCreature(Engine& engine, const SceneObject& hero);
    // Marks the active objects of a tag (from the engine's index, in scene order).
    void AddTagged(Engine& engine, const char* tag, BlipKind kind);
    // Depth first, in scene order, active objects only, the root itself left out.
    template <class Test>
    static const SceneObject* FirstActiveBelow(const SceneObject& root, Test&& test);
    Rect ChooseSpot(float width, float height) const;
    void ReadScale();
    void DrawLegend(ImDrawList& list, ImVec2 topLeft, float size) const;

    Status status_;
    Vec2 hero_;
    float heading_ = 0.0f;  // degrees about y, 0 north (+z)
    std::vector<Blip> blips_;
    Rect placed_;
    // The interface's scale and the sizes drawn at it.
    float scale_ = 1.0f;
    float map_ = kMapPixels;
    float strip_ = kStripPixels;
    float legend_ = kLegendPixels;
    unsigned present_ = 0;  // a bit for each BlipKind on the map
    bool creature_ = false;
    // The level's own map panel (screen pixels, bottom-left origin), width 0 when none shows.
    Rect panel_;
    bool inPanel_ = false;  // in the level's panel: the strip and legend above the map
    // Kept between frames, so that reading the scene allocates nothing once they have grown.
    std::vector<SceneObject*> tagged_;
    std::vector<Image*> images_;
    std::vector<AnimalController*> animals_;
    char kind_[32] = {};
    char level_[24] = {};
};

}  // namespace varn
