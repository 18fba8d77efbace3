#include "client/PlayHud.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "animalmode/Ulk_GameManager.h"
#include "client/ControlPresentation.h"
#include "missions/Varn_MissionTriger.h"
#include "packages/animal/AnimalController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GamePlaySceneLayout.h"
#include "world/VarnManager.h"

namespace varn {

namespace {
// Matched against the whole tag, case included, so the spelling has to equal the scene's.
constexpr const char* kVehicleTags[] = {"Cars", "Bike", "Heli", "Jet", "Bcycle"};
constexpr const char* kPropertyTags[] = {"House", "GymBuy", "ShowRoomBuy"};

// Pairs a member of VarnManager with its label, so that one loop can test every vehicle's camera.
struct VehicleView {
    ObjectRef VarnManager::*camera;
    const char* name;
};
// The view each vehicle is driven through; the one that is up says what the hero drives.
constexpr VehicleView kVehicleViews[] = {
    {&VarnManager::CarCamera, "Car"},    {&VarnManager::BikeCamera, "Bike"},   {&VarnManager::HeliCamera, "Helicopter"},
    {&VarnManager::JetCamera, "Jet"},    {&VarnManager::TrainCamera, "Train"}, {&VarnManager::CycleCamera, "Bicycle"},
    {&VarnManager::DinoCamera1, "Dino"},
};

// The map and the legend both take their colours from here, which keeps them in step.
ImU32 BlipColor(PlayHud::BlipKind kind) {
    switch (kind) {
        case PlayHud::BlipKind::Vehicle:
            return IM_COL32(90, 170, 255, 255);
        case PlayHud::BlipKind::Mission:
            return IM_COL32(255, 210, 40, 255);
        case PlayHud::BlipKind::Property:
            return IM_COL32(90, 230, 120, 255);
        case PlayHud::BlipKind::Wildlife:
            return IM_COL32(235, 190, 120, 255);
        case PlayHud::BlipKind::Enemy:
            return IM_COL32(240, 70, 60, 255);
    }
    // With no default case in the switch, a compiler can warn about a kind that has no colour;
    // such a kind would come out white.
    return IM_COL32_WHITE;
}

// A vehicle is a square of half side `square`, everything else a dot of radius `dot`.
void DrawBlip(ImDrawList& list, ImVec2 at, PlayHud::BlipKind kind, float square, float dot) {
    if (kind == PlayHud::BlipKind::Vehicle) {
        list.AddRectFilled(ImVec2(at.x - square, at.y - square), ImVec2(at.x + square, at.y + square), BlipColor(kind));
    } else {
        list.AddCircleFilled(at, dot, BlipColor(kind));
    }
}

// The hero: an arrow along its heading (degrees), its tip `tip` ahead of the centre.
void DrawHeroArrow(ImDrawList& list, ImVec2 centre, float heading, float tip, float back) {
    const float turn = heading * MathUtil::kPi / 180.0f;
    const ImVec2 dir(std::sin(turn), -std::cos(turn));
    const ImVec2 side(-dir.y, dir.x);
    list.AddTriangleFilled(ImVec2(centre.x + dir.x * tip, centre.y + dir.y * tip),
                           ImVec2(centre.x - dir.x * back + side.x * back, centre.y - dir.y * back + side.y * back),
                           ImVec2(centre.x - dir.x * back - side.x * back, centre.y - dir.y * back - side.y * back),
                           IM_COL32(255, 255, 255, 255));
}

float HeadingOf(const SceneObject& object) {
    const Vec3 euler = object.GetTransform().EulerAngles();
    return euler.y;
}
}  // namespace

bool PlayHud::Read(Engine& engine) {
    ReadScale();
    ReadStatus(engine);
    if (status_.vehicle.empty()) return false;
    ReadBlips(engine);
    return true;
}

// The map is sized with the open world's interface, so the corner it keeps stays its own at
// any screen size.
void PlayHud::ReadScale() {
    scale_ = 1.0f;
    if (const VarnManager* world = VarnManager::instance.Get()) {
        if (const SceneObject* phone = world->MobileBtn.Get()) {
            if (const Canvas* canvas = phone->GetComponentInParent<Canvas>()) scale_ = canvas->ScaleFactor();
        }
    }
    map_ = kMapPixels * scale_;
    strip_ = kStripPixels * scale_;
    legend_ = kLegendPixels * scale_;
}

void PlayHud::ReadStatus(Engine& engine) {
    status_ = {};
    // All of the tag rather than the one FindWithTag gives: no hero (seated in a vehicle) is
    // no error.
    tagged_.clear();
    engine.FindAllWithTag("Player", tagged_);
    const SceneObject* hero = tagged_.empty() ? nullptr : tagged_.front();
    VarnManager* world = VarnManager::instance.Get();
    creature_ = hero != nullptr && ReadCreature(engine, *hero);
    if (creature_) {
        status_.form = kind_;
        status_.vehicle = level_;
        hero_ = {hero->GetTransform().Position().x, hero->GetTransform().Position().z};
        heading_ = HeadingOf(*hero);
        return;
    }
    if (hero != nullptr) {
        // The form by the saved index, named as the form buttons name it: the strip and the
        // buttons read the same thing.
        const int form = VarnManager::HeroForm();
        status_.form = world != nullptr && form >= 0 && form < static_cast<int>(gameplay_layout::kFormNames.size())
                           ? std::string_view(gameplay_layout::kFormNames[static_cast<std::size_t>(form)])
                           : std::string_view(hero->Name());
        status_.vehicle = "On foot";
        hero_ = {hero->GetTransform().Position().x, hero->GetTransform().Position().z};
        heading_ = HeadingOf(*hero);
    }
    if (world == nullptr) return;
    for (const VehicleView& view : kVehicleViews) {
        const SceneObject* camera = ((*world).*view.camera).Get();
        if (camera != nullptr && camera->ActiveInHierarchy()) {
            status_.vehicle = view.name;
            break;
        }
    }
    if (status_.form.empty()) {
        // Seated, the hero's own body is put away: the saved form names it.
        const int form = VarnManager::HeroForm();
        if (form >= 0 && form < static_cast<int>(gameplay_layout::kFormNames.size()))
            status_.form = gameplay_layout::kFormNames[static_cast<std::size_t>(form)];
    }
    if (hero == nullptr) {
        if (const Camera* camera = Camera::Main()) {
            const Vec3 at = camera->GetTransform().Position();
            hero_ = {at.x, at.z};
            heading_ = HeadingOf(camera->Object());
            const SceneObject* boarding = world->EnterCamera.Get();
            if (status_.vehicle.empty() && boarding != nullptr && boarding->ActiveInHierarchy())
                status_.vehicle = "Getting in";
            if (status_.vehicle.empty()) status_.vehicle = "Riding";
        }
    }
}

bool PlayHud::ReadCreature(Engine& engine, const SceneObject& hero) {
    static constexpr std::string_view kCreatureTag = "Creature";
    panel_ = {};
    // The last map picture drawn, as the scene orders them.
    images_.clear();
    engine.FindObjectsOfType(images_);
    const SceneObject* panelObject = nullptr;
    for (const Image* image : images_) {
        if (image->Object().Name() == "MiniMap") panelObject = &image->Object();
    }
    if (panelObject != nullptr) {
        if (const RectTransform* rect = panelObject->GetComponent<RectTransform>()) panel_ = rect->ScreenRect();
    }
    // The creature's model is somewhere under the hero: only the hero's own tree is looked at.
    const SceneObject* model = FirstActiveBelow(hero, [](const SceneObject& object) {
        const std::string& tag = object.Tag();
        return tag.size() > kCreatureTag.size() && tag.compare(0, kCreatureTag.size(), kCreatureTag) == 0;
    });
    if (model == nullptr) return false;
    std::snprintf(kind_, sizeof kind_, "%s", model->Tag().c_str() + kCreatureTag.size());
    // The level the level manager plays, not the raw saved number (a damaged store can hold any).
    const Ulk_GameManager* manager = Ulk_GameManager::instance.Get();
    std::snprintf(level_, sizeof level_, "Level %d", (manager != nullptr ? manager->LevelIndex() : 0) + 1);
    return true;
}

void PlayHud::ReadBlips(Engine& engine) {
    blips_.clear();
    present_ = 0;
    if (creature_) {
        // The wildlife to hunt and the enemies that hunt the player's creature.
        AddTagged(engine, "Animal", BlipKind::Wildlife);
        animals_.clear();
        engine.FindObjectsOfType(animals_);
        const SceneObject* last = nullptr;
        for (const AnimalController* animal : animals_) {
            const SceneObject& object = animal->Object();
            // One mark per object, however many controllers it has.
            if (&object == last || object.CompareTag("Animal") || object.CompareTag("Player")) continue;
            last = &object;
            const Vec3 at = object.GetTransform().Position();
            blips_.push_back({{at.x, at.z}, BlipKind::Enemy});
        }
        for (const Blip& blip : blips_) present_ |= 1u << static_cast<unsigned>(blip.kind);
        return;
    }
    // Read from the engine's index by tag: the open world is large.
    for (const char* vehicle : kVehicleTags) AddTagged(engine, vehicle, BlipKind::Vehicle);
    for (const char* property : kPropertyTags) AddTagged(engine, property, BlipKind::Property);
    if (VarnManager* world = VarnManager::instance.Get()) {
        if (const SceneObject* train = world->TrainModel.Get(); train != nullptr && train->ActiveInHierarchy()) {
            const Vec3 at = train->GetTransform().Position();
            blips_.push_back({{at.x, at.z}, BlipKind::Vehicle});
        }
        if (const SceneObject* missions = world->Missions.Get(); missions != nullptr && missions->ActiveInHierarchy()) {
            for (int i = 0; i < missions->ChildCount(); ++i) {
                const SceneObject* point = missions->Child(i);
                if (point == nullptr || !point->ActiveInHierarchy() ||
                    point->GetComponent<Varn_MissionTriger>() == nullptr)
                    continue;
                const Vec3 at = point->GetTransform().Position();
                blips_.push_back({{at.x, at.z}, BlipKind::Mission});
            }
        }
    }
    for (const Blip& blip : blips_) present_ |= 1u << static_cast<unsigned>(blip.kind);
}

void PlayHud::AddTagged(Engine& engine, const char* tag, BlipKind kind) {
    tagged_.clear();
    engine.FindAllWithTag(tag, tagged_);
    for (const SceneObject* object : tagged_) {
        const Vec3 at = object->GetTransform().Position();
        blips_.push_back({{at.x, at.z}, kind});
    }
}

template <class Test>
const SceneObject* PlayHud::FirstActiveBelow(const SceneObject& root, Test&& test) {
    for (int i = 0; i < root.ChildCount(); ++i) {
        const SceneObject* child = root.Child(i);
        if (child == nullptr || !child->ActiveInHierarchy()) continue;
        if (test(*child)) return child;
        if (const SceneObject* found = FirstActiveBelow(*child, test)) return found;
    }
    return nullptr;
}

Rect PlayHud::ChooseSpot(float width, float height) const {
    const float w = map_, h = map_ + strip_ + legend_;
    // Bottom-left origin, like the interface's rectangles: the top right corner, in every
    // activity. The open world keeps its controls out of it; a map that moves is one the
    // player has to look for.
    const float margin = kCornerMargin * scale_;
    return {width - margin - w, height - margin - h, w, h};
}

void PlayHud::Place(const ControlPresentation& controls, float width, float height) {
    // The level's own map panel is where its map belongs: the map fills it, the strip and
    // the legend sit on top of it (below it are the level's buttons).
    inPanel_ = creature_ && panel_.width > 0.0f;
    if (inPanel_) {
        const float h = map_ + strip_ + legend_;
        placed_ = {panel_.x + (panel_.width - map_) * 0.5f, panel_.y + (panel_.height - map_) * 0.5f, map_, h};
        return;
    }
    (void)controls;
    placed_ = ChooseSpot(width, height);
}

void PlayHud::Draw(ImDrawList& list, float height) {
    // ImGui's y runs down from the top.
    const ImVec2 corner(placed_.x, height - placed_.y - placed_.height);
    const ImVec2 mapMin(corner.x, corner.y + (inPanel_ ? strip_ + legend_ : strip_));
    const ImVec2 mapMax(mapMin.x + map_, mapMin.y + map_);
    const ImVec2& topLeft = corner;

    char strip[96];
    std::snprintf(strip, sizeof strip, "%.*s  |  %.*s", static_cast<int>(status_.form.size()), status_.form.data(),
                  static_cast<int>(status_.vehicle.size()), status_.vehicle.data());
    list.AddRectFilled(topLeft, ImVec2(mapMax.x, topLeft.y + strip_), IM_COL32(10, 14, 20, 200), 4.0f,
                       ImDrawFlags_RoundCornersTop);
    ImFont* font = ImGui::GetFont();
    const float size = ImGui::GetFontSize() * 0.9f * scale_;
    list.AddText(font, size, ImVec2(topLeft.x + 6.0f, topLeft.y + (strip_ - size) * 0.5f), IM_COL32(235, 240, 250, 255),
                 strip);

    list.AddRectFilled(mapMin, mapMax, IM_COL32(20, 40, 28, 190));
    list.AddRect(mapMin, mapMax, IM_COL32(220, 230, 240, 160));
    const ImVec2 centre((mapMin.x + mapMax.x) * 0.5f, (mapMin.y + mapMax.y) * 0.5f);
    const float scale = map_ / (creature_ ? kCreatureMapMetres : kMapMetres);
    for (const Blip& blip : blips_) {
        // North (+z) up, east (+x) right; blips beyond the edge sit on it, so nothing needs
        // clipping (a clip would cost the frame two more draw calls).
        const float half = map_ * 0.5f - 4.0f;
        const float dx = std::clamp((blip.ground.x - hero_.x) * scale, -half, half);
        const float dy = std::clamp(-(blip.ground.y - hero_.y) * scale, -half, half);
        DrawBlip(list, ImVec2(centre.x + dx, centre.y + dy), blip.kind, 3.0f, 4.0f);
    }
    DrawHeroArrow(list, centre, heading_, 8.0f, 5.0f);
    const float small = ImGui::GetFontSize() * 0.7f * scale_;
    list.AddText(font, small, ImVec2(centre.x - 3.0f, mapMin.y + 2.0f), IM_COL32(255, 255, 255, 200), "N");
    DrawLegend(list, ImVec2(mapMin.x, inPanel_ ? topLeft.y + strip_ : mapMax.y), small);
}

void PlayHud::DrawLarge(ImDrawList& list, const Rect& area, float height) const {
    const ImVec2 mapMin(area.x, height - area.y - area.height);
    const ImVec2 mapMax(area.x + area.width, height - area.y);
    const ImVec2 centre((mapMin.x + mapMax.x) * 0.5f, (mapMin.y + mapMax.y) * 0.5f);
    const float scale = std::min(area.width, area.height) / kLargeMapMetres;
    list.PushClipRect(mapMin, mapMax, true);
    for (const Blip& blip : blips_) {
        const ImVec2 at(centre.x + (blip.ground.x - hero_.x) * scale, centre.y - (blip.ground.y - hero_.y) * scale);
        DrawBlip(list, at, blip.kind, 5.0f, 7.0f);
    }
    DrawHeroArrow(list, centre, heading_, 12.0f, 8.0f);
    list.AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(centre.x - 4.0f, mapMin.y + 4.0f),
                 IM_COL32(255, 255, 255, 220), "N");
    list.PopClipRect();
}

void PlayHud::DrawLegend(ImDrawList& list, ImVec2 topLeft, float size) const {
    list.AddRectFilled(topLeft, ImVec2(topLeft.x + map_, topLeft.y + legend_), IM_COL32(10, 14, 20, 200), 4.0f,
                       ImDrawFlags_RoundCornersBottom);
    struct Entry {
        BlipKind kind;
        const char* text;
    };
    constexpr Entry kEntries[] = {{BlipKind::Vehicle, "vehicle"},
                                  {BlipKind::Mission, "mission"},
                                  {BlipKind::Property, "property"},
                                  {BlipKind::Wildlife, "prey"},
                                  {BlipKind::Enemy, "enemy"}};
    ImFont* font = ImGui::GetFont();
    // The entries shrink together when they would run past the map's width.
    float wanted = 6.0f;
    for (const Entry& entry : kEntries) {
        if (Shows(entry.kind)) wanted += 17.0f + font->CalcTextSizeA(size, 1e6f, 0.0f, entry.text).x;
    }
    if (wanted > map_) size *= map_ / wanted;
    float x = topLeft.x + 6.0f;
    const float mid = topLeft.y + legend_ * 0.5f;
    for (const Entry& entry : kEntries) {
        if (!Shows(entry.kind)) continue;
        if (entry.kind == BlipKind::Vehicle) {
            list.AddRectFilled(ImVec2(x, mid - 3.0f), ImVec2(x + 6.0f, mid + 3.0f), BlipColor(entry.kind));
        } else {
            list.AddCircleFilled(ImVec2(x + 3.0f, mid), 3.5f, BlipColor(entry.kind));
        }
        x += 9.0f;
        list.AddText(font, size, ImVec2(x, mid - size * 0.5f), IM_COL32(210, 220, 232, 255), entry.text);
        x += font->CalcTextSizeA(size, 1e6f, 0.0f, entry.text).x + 8.0f;
    }
}

}  // namespace varn
