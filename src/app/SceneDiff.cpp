/*
 * Builds one scene twice, from its file and by its builder, and reports where the two disagree.
 * Run drives it: RunStages records each build at three moments, Compare pairs the records of a
 * moment by object path, and CompareComplaints sets the logged warnings and errors side by side.
 * Values are compared as text, and each difference is entered twice, under a key for the summary
 * and as a line for the details. The log and the render settings outlive an engine, so Run clears
 * the one and restores the other before each build; without that the second build would carry
 * traces of the first.
 */
#include "app/SceneDiff.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "app/ScenarioContext.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneFileReader.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sprite.h"
#include "platform/render/Terrain.h"
#include "platform/render/TerrainData.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "scenes/SceneFiles.h"

namespace varn {
namespace {

// AddField stores this mark and FieldKey looks for it, so both must use the same constant.
constexpr const char* kUnreflected = "unreflected";

// Materials are told apart by name and main texture name alone; two that differ in another
// property give the same text and count as equal.
std::string MaterialText(const std::shared_ptr<Material>& material) {
    if (!material) return "null";
    std::string text = "'" + material->name + "'";
    if (material->mainTexture) text += " texture '" + material->mainTexture->Name() + "'";
    return text;
}

// A mesh is reduced to its name and vertex count, such as 'Rock' 24 vertices, so moved vertices do
// not show as a difference.
std::string MeshText(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return "null";
    return "'" + mesh->name + "' " + std::to_string(mesh->vertices.size()) + " vertices";
}

void AddField(SceneComponentRecord& record, std::string name, std::string value) {
    SceneFieldRecord field;
    field.name = std::move(name);
    field.value = std::move(value);
    field.unexpressed = kUnreflected;
    record.fields.push_back(std::move(field));
}

// The state an engine type holds outside its reflected fields, as extra fields of the
// component's record (marked unreflected).
void AppendUnreflected(const Component& component, SceneComponentRecord& record) {
    // A component of none of these types gets no extra field. CompareObject pairs fields by
    // position, so the order of the AddField calls within a type must be the same for both builds,
    // which holds as long as it does not depend on the values.
    if (const auto* animator = dynamic_cast<const Animator*>(&component)) {
        const auto& controller = animator->Controller();
        AddField(record, "controller", controller ? "'" + controller->Name() + "'" : "null");
    } else if (const auto* renderer = dynamic_cast<const MeshRenderer*>(&component)) {
        AddField(record, "mesh", MeshText(renderer->mesh));
        std::string materials;
        for (const auto& material : renderer->materials)
            materials += (materials.empty() ? "" : ", ") + MaterialText(material);
        // An empty list reads "none", while a list with one empty slot reads "null", so the two
        // cases stay distinct.
        AddField(record, "materials", materials.empty() ? "none" : materials);
    } else if (const auto* image = dynamic_cast<const Image*>(&component)) {
        AddField(record, "sprite", image->sprite ? "'" + image->sprite->Name() + "'" : "null");
    } else if (const auto* terrain = dynamic_cast<const Terrain*>(&component)) {
        const auto& data = terrain->terrainData;
        AddField(record, "terrainData",
                 data ? std::to_string(data->HeightmapResolution()) + " heights a side" : std::string("null"));
    }
}

SceneObjectRecord RenderSettingsRecord() {
    SceneObjectRecord object;
    // The settings pose as an object with a fixed path, so Compare pairs them like any other
    // object and needs no special case.
    object.name = object.path = "(render settings)";
    SceneComponentRecord record;
    record.type = "RenderSettings";
    AddField(record, "skybox", MaterialText(RenderSettings::Skybox()));
    std::ostringstream settings;
    const Color ambient = RenderSettings::AmbientLight(), fog = RenderSettings::FogColor();
    settings << ambient.r << " " << ambient.g << " " << ambient.b;
    AddField(record, "ambientLight", settings.str());
    // Empties the stream so that it can be used again for the fog. Numbers are written with the
    // stream's default six significant digits, so smaller deviations do not count as differences.
    settings.str("");
    settings << (RenderSettings::Fog() ? "on " : "off ") << fog.r << " " << fog.g << " " << fog.b << " "
             << RenderSettings::FogDensity() << " " << RenderSettings::FogStartDistance() << " "
             << RenderSettings::FogEndDistance();
    AddField(record, "fog", settings.str());
    // Only the presence of a sun is compared, not which light it is.
    AddField(record, "sun", RenderSettings::Sun() ? "a light" : "null");
    object.components.push_back(std::move(record));
    return object;
}

// An object's name with its digits as '#', so that spawned copies count as one kind.
std::string KindOfName(const std::string& name) {
    std::string kind;
    for (char c : name) {
        // The cast is needed because isdigit is undefined for negative char values. A run of
        // digits gives a single '#': "Rock (7)" and "Rock (12)" both become "Rock (#)" and share
        // one key.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (kind.empty() || kind.back() != '#') kind += '#';
        } else {
            kind += c;
        }
    }
    return kind;
}

// The key groups differences for the summary and the line names the single case, so keys should
// leave out paths and values, which would split one kind into many.
void Count(SceneDiff::Stage& stage, const std::string& key, std::string line) {
    ++stage.counts[key];
    stage.lines.push_back(std::move(line));
}

// A plain field gives "Door.speed", a read-only one "Door.speed (read-only)" and an appended one
// "MeshRenderer.mesh (unreflected)".
std::string FieldKey(const SceneComponentRecord& component, const SceneFieldRecord& field) {
    std::string key = component.type + "." + field.name;
    if (!field.unexpressed.empty() && field.unexpressed != "read-only" && field.unexpressed != kUnreflected)
        return key;  // a reason such as a listener count: the field itself is what differs
    if (!field.unexpressed.empty()) key += " (" + field.unexpressed + ")";
    return key;
}

void CompareObject(const SceneObjectRecord& a, const SceneObjectRecord& b, SceneDiff::Stage& stage) {
    const std::string& at = a.path;
    auto own = [&](const char* what, const std::string& x, const std::string& y) {
        if (x != y)
            Count(stage, std::string("object.") + what,
                  at + " " + what + ": " + x + " by code, " + y + " from the file");
    };
    own("active", a.active ? "true" : "false", b.active ? "true" : "false");
    own("tag", a.tag, b.tag);
    own("layer", std::to_string(a.layer), std::to_string(b.layer));
    own("position", a.position, b.position);
    own("rotation", a.rotation, b.rotation);
    own("scale", a.scale, b.scale);
    // Position in b of the next component not yet matched; it moves on only when the types agree.
    // With A, B, C by code and A, C from the file, B is reported at position 1, the position
    // stays, and C then matches C.
    std::size_t j = 0;
    for (const SceneComponentRecord& ca : a.components) {
        if (j >= b.components.size() || b.components[j].type != ca.type) {
            Count(stage, ca.type + " (component only built by code)", at + " " + ca.type + ": only built by code");
            continue;
        }
        const SceneComponentRecord& cb = b.components[j++];
        for (std::size_t f = 0; f < ca.fields.size(); ++f) {
            const SceneFieldRecord& fa = ca.fields[f];
            // A field is matched only if it has the same name at the same position; otherwise it
            // is reported as "(absent)" on the file's side.
            const SceneFieldRecord* fb = f < cb.fields.size() && cb.fields[f].name == fa.name ? &cb.fields[f] : nullptr;
            const std::string there = fb ? fb->value : std::string("(absent)");
            // Equal values still count as a difference when the reasons for not being expressible
            // differ.
            if (fb && fa.value == fb->value && fa.unexpressed == fb->unexpressed) continue;
            Count(stage, FieldKey(ca, fa),
                  at + " " + ca.type + "." + fa.name + ": " + fa.value + " by code, " + there + " from the file");
        }
    }
    // Whatever the position has not passed by now found no partner among the components built by
    // code.
    for (; j < b.components.size(); ++j) {
        const std::string& type = b.components[j].type;
        Count(stage, type + " (component only from the file)", at + " " + type + ": only from the file");
    }
}

// The render settings are the program's, not an engine's: each build starts from those the
// program started with, so the file's build does not inherit the builder's sky.
struct StartingRenderSettings {
    // These initializers read the current settings, so creating the object takes the snapshot. It
    // must be created before any build changes them. The shared pointer also keeps the starting
    // skybox alive while a build replaces it.
    std::shared_ptr<Material> skybox = RenderSettings::Skybox();
    Color ambient = RenderSettings::AmbientLight();
    bool fog = RenderSettings::Fog();
    Color fogColor = RenderSettings::FogColor();
    FogMode fogMode = RenderSettings::GetFogMode();
    float fogDensity = RenderSettings::FogDensity();
    float fogStart = RenderSettings::FogStartDistance();
    float fogEnd = RenderSettings::FogEndDistance();

    void Restore() const {
        RenderSettings::SetSkybox(skybox);
        RenderSettings::SetAmbientLight(ambient);
        RenderSettings::SetFog(fog);
        RenderSettings::SetFogColor(fogColor);
        RenderSettings::SetFogMode(fogMode);
        RenderSettings::SetFogDensity(fogDensity);
        RenderSettings::SetFogStartDistance(fogStart);
        RenderSettings::SetFogEndDistance(fogEnd);
        // The sun is not part of the snapshot. Each restore clears it, so no build starts with a
        // light from another scene.
        RenderSettings::SetSun(nullptr);
    }
};

template <class Build>
void RunStages(Engine& engine, ScenarioContext& context, long long frames, Build&& build,
               std::vector<SceneRecord>& records) {
    // The engine must be the context's own, since the frames are advanced through the context.
    // Each call adds three records in a fixed order: as built, after one frame, after all frames.
    // Run names them by that position.
    engine.BeginBuild();
    build(engine);
    records.push_back(SceneDiff::RecordWithUnreflected(engine));
    engine.EndBuild();
    context.AdvanceFrames(1);
    records.push_back(SceneDiff::RecordWithUnreflected(engine));
    // The first frame has already run, so 600 frames become 1 + 599. With frames at 1 nothing more
    // runs, and the last two records are taken at the same moment.
    if (frames > 1) context.AdvanceFrames(frames - 1);
    records.push_back(SceneDiff::RecordWithUnreflected(engine));
}

// The warnings and errors of a run, each with how often it came.
std::map<std::string, int> Complaints() {
    std::map<std::string, int> out;
    for (const LogLine& line : Log::Lines()) {
        // The level is part of the key, so the same text logged as a warning and as an error is
        // counted separately. The count covers what was logged since the last Log::Clear.
        if (line.level != LogLevel::Info) out[std::string(LogLevelName(line.level)) + ": " + line.text]++;
    }
    return out;
}

// What one run complained of and the other did not: a template, list or controller the file
// lacks shows as the warning of the code that looked for it.
SceneDiff::Stage CompareComplaints(const std::map<std::string, int>& byCode,
                                   const std::map<std::string, int>& fromFile) {
    SceneDiff::Stage stage;
    stage.name = "warnings and errors of the runs";
    auto oneSide = [&stage](const std::map<std::string, int>& here, const std::map<std::string, int>& there,
                            const char* side) {
        for (const auto& [text, count] : here) {
            auto found = there.find(text);
            // Only the surplus counts. A warning that came 5 times from the file and twice by code
            // adds 3 to the file's side; in the other direction 2 - 5 is negative and is skipped.
            const int more = count - (found == there.end() ? 0 : found->second);
            if (more <= 0) continue;
            stage.counts[std::string("logged only ") + side + ": " + text] += more;
            stage.lines.push_back(std::string("logged only ") + side + " (" + std::to_string(more) + "x): " + text);
        }
    };
    oneSide(fromFile, byCode, "from the file");
    oneSide(byCode, fromFile, "by code");
    return stage;
}

}  // namespace

SceneRecord SceneDiff::RecordWithUnreflected(const Engine& engine) {
    SceneRecord record = SceneRecord::Of(engine);
    // The record lists objects parent first in the order of the roots, as the scene's own walk
    // visits them; objects kept from an earlier scene are in the walk only.
    std::unordered_map<std::string, SceneObjectRecord*> byPath;
    for (SceneObjectRecord& object : record.objects) byPath.emplace(object.path, &object);
    std::size_t next = 0;
    engine.VisitObjects(true, [&](SceneObject& object) {
        // Every record has found its object, so returning false ends the walk.
        if (next >= record.objects.size()) return false;
        SceneObjectRecord& out = record.objects[next];
        // The walk and the records advance together. An object whose name or component count does
        // not fit the next record is taken for one the record does not list: it is passed over,
        // and the same record waits for the next object.
        if (out.name != object.Name() || out.components.size() != object.ComponentCount()) return true;
        ++next;
        for (std::size_t i = 0; i < object.ComponentCount(); ++i)
            AppendUnreflected(*object.ComponentAt(i), out.components[i]);
        return true;
    });
    // Added after the walk, because this entry has no scene object and would hold up the matching
    // above.
    record.objects.push_back(RenderSettingsRecord());
    return record;
}

SceneDiff::Stage SceneDiff::Compare(const std::string& stageName, const SceneRecord& byCode,
                                    const SceneRecord& fromFile) {
    Stage stage;
    stage.name = stageName;
    stage.objectsByCode = byCode.objects.size();
    stage.objectsFromFile = fromFile.objects.size();
    std::unordered_map<std::string, const SceneObjectRecord*> file;
    // emplace keeps the first object when a path occurs more than once.
    for (const SceneObjectRecord& object : fromFile.objects) file.emplace(object.path, &object);
    std::unordered_map<std::string, bool> paired;
    for (const SceneObjectRecord& object : byCode.objects) {
        auto found = file.find(object.path);
        if (found == file.end()) {
            Count(stage, "object only built by code: " + KindOfName(object.name), object.path + ": only built by code");
            continue;
        }
        paired[object.path] = true;
        CompareObject(object, *found->second, stage);
    }
    // The second pass finds what the first could not see: objects of the file whose path no object
    // built by code has.
    for (const SceneObjectRecord& object : fromFile.objects) {
        if (!paired.count(object.path))
            Count(stage, "object only from the file: " + KindOfName(object.name), object.path + ": only from the file");
    }
    return stage;
}

bool SceneDiff::Run(const BuildList& scenes, const std::string& name, const std::string& file, long long frames,
                    std::vector<Stage>& out, std::string& error) {
    const int index = scenes.IndexOf(name);
    if (index < 0 || !scenes.Has(index)) {
        error = "no scene named '" + name + "' in the build list";
        return false;
    }
    SceneFileReader reader;
    SceneFiles::Prepare(reader);
    std::vector<SceneFileError> errors;
    // The file is read before any engine exists, so a faulty one ends the diff before settings or
    // log are touched. Only its first error is passed on.
    if (!reader.ReadFile(file, errors)) {
        error = errors.empty() ? "cannot read '" + file + "'" : errors.front().Text();
        return false;
    }
    std::vector<SceneRecord> byCode, fromFile;
    // The file's scene is built first, in a program nothing else has run in: state that lives
    // as long as the program (shared materials, statics) that the builder's run leaves behind
    // would otherwise hide what the file lacks.
    const StartingRenderSettings settings;
    // Directly after the snapshot this changes nothing but the sun, which it clears, so that both
    // builds start alike.
    settings.Restore();
    Log::Clear();
    {
        // The inner block destroys this context before the log is read and before the second build
        // begins, so the two engines never exist side by side.
        ScenarioContext context(BuildList{});
        RunStages(
            context.GetEngine(), context, frames, [&](Engine& engine) { SceneFiles::BuildRead(engine, reader); },
            fromFile);
    }
    // Has to be taken before the Log::Clear below, which wipes the messages of this run.
    const std::map<std::string, int> complainedFromFile = Complaints();
    settings.Restore();
    Log::Clear();
    {
        ScenarioContext context(scenes);
        BuildList::Builder builder = *scenes.BuilderOf(index);
        RunStages(context.GetEngine(), context, frames, builder, byCode);
    }
    // The names follow the order in which RunStages adds its records; with 600 frames the last one
    // is "after 600 frames".
    const std::string names[] = {"as built", "after the first frame", "after " + std::to_string(frames) + " frames"};
    // Both lists come from RunStages and hold three records each, so one index serves both.
    for (std::size_t s = 0; s < byCode.size(); ++s) out.push_back(Compare(names[s], byCode[s], fromFile[s]));
    // The log now holds only the builder's run, as it was cleared just before that run.
    out.push_back(CompareComplaints(Complaints(), complainedFromFile));
    // Leaves the program with the settings it had before the diff, apart from the sun, which ends
    // up cleared.
    settings.Restore();
    return true;
}

}  // namespace varn
