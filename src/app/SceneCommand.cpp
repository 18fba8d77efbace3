/*
 * Implements the `scene` command line: Register declares the four subcommands, and Run picks the
 * one that was parsed and passes its arguments on. The arguments travel through one static struct
 * that the option parser fills between those two calls, so Register has to come first. Commands
 * that build a scene do so in a ScenarioContext of their own. Results go to out, complaints to
 * err, and the return value is the exit code.
 */
#include "app/SceneCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <ostream>

#include "app/ExitCode.h"
#include "app/ScenarioContext.h"
#include "app/SceneDiff.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFileWriter.h"
#include "scenes/SceneFiles.h"

namespace varn {
namespace {

// The subcommands share these fields: `name` and `file` are bound by more than one of them, which
// works because a run carries out a single subcommand.
struct Parsed {
    std::string name;
    std::string file;
    std::vector<std::string> files;
    // Stays at 600 when --frames is not given.
    long long frames = 600;
    bool all = false;
};

Parsed& Arguments() {
    // Has to be static: the parser keeps references to these fields and writes to them after
    // Register has returned.
    static Parsed parsed;
    return parsed;
}

// Builds into the engine without starting the scene's lifecycle, records what was built, and
// then lets the build end as a scene load would.
template <class Build>
SceneRecord RecordBuilt(Engine& engine, Build&& build) {
    engine.BeginBuild();
    build(engine);
    // The record is taken between BeginBuild and EndBuild, so it holds the scene as built, before
    // EndBuild can change anything.
    SceneRecord record = SceneRecord::Of(engine);
    engine.EndBuild();
    return record;
}

}  // namespace

void SceneCommand::Register(CLI::App& app) {
    Parsed& parsed = Arguments();
    CLI::App* scene = app.add_subcommand("scene", "Write a scene as a scene file, or load one (docs/scene-format.md)");
    // Exactly one subcommand must be given. Run relies on this when it falls through to Load
    // without asking whether `load` was parsed.
    scene->require_subcommand(1);
    CLI::App* dump = scene->add_subcommand("dump", "Write a scene of the build list to FILE");
    dump->add_option("NAME", parsed.name, "The scene's name in the build list")->required();
    dump->add_option("FILE", parsed.file, "The scene file to write")->required();
    CLI::App* diff = scene->add_subcommand(
        "diff", "List what a scene built from FILE lacks or holds differently from the scene built by its builder");
    diff->add_option("NAME", parsed.name, "The scene's name in the build list")->required();
    diff->add_option("FILE", parsed.file, "The scene file to compare with it")->required();
    // PositiveNumber turns away 0 and negative counts, so a diff is asked for at least the one
    // frame that it runs in any case.
    diff->add_option("--frames", parsed.frames, "How many frames both run before the last comparison")
        ->check(CLI::PositiveNumber);
    diff->add_flag("--all", parsed.all, "Every difference, one line each, besides the counts");
    CLI::App* load = scene->add_subcommand("load", "Check a scene file, build it and run its first frame");
    load->add_option("FILE", parsed.file, "The scene file to read")->required();
    CLI::App* check = scene->add_subcommand("check", "Read scene files and report every error; build nothing");
    check->add_option("FILE", parsed.files, "The scene files to check")->required();
}

int SceneCommand::Run(const CLI::App& app, const BuildList& scenes, std::ostream& out, std::ostream& err) {
    const Parsed& parsed = Arguments();
    const CLI::App* scene = app.get_subcommand("scene");
    if (scene->get_subcommand("dump")->parsed()) return Dump(scenes, parsed.name, parsed.file, out, err);
    if (scene->get_subcommand("check")->parsed()) return Check(parsed.files, out, err);
    if (scene->get_subcommand("diff")->parsed())
        return Diff(scenes, parsed.name, parsed.file, parsed.frames, parsed.all, out, err);
    return Load(parsed.file, out, err);
}

bool SceneCommand::RecordBuildScene(const BuildList& scenes, std::string_view name, SceneRecord& out,
                                    std::string& error) {
    int index = scenes.IndexOf(name);
    // The sign is tested first, so Has is not asked about a negative index, and the builder below
    // is dereferenced only for a scene that passed both tests.
    if (index < 0 || !scenes.Has(index)) {
        error = "no scene named '" + std::string(name) + "' in the build list";
        return false;
    }
    ScenarioContext context(scenes);
    BuildList::Builder builder = *scenes.BuilderOf(index);
    out = RecordBuilt(context.GetEngine(), builder);
    return true;
}

bool SceneCommand::RecordSceneText(std::string_view file, std::string_view text, SceneRecord& out,
                                   std::vector<SceneFileError>& errors) {
    SceneFileReader reader;
    SceneFiles::Prepare(reader);
    // On a read error `out` keeps its old content and no engine is created.
    if (!reader.Read(file, text, errors)) return false;
    ScenarioContext context(BuildList{});
    // The record is returned by value and outlives the context, which is destroyed with its engine
    // when this function returns.
    out = RecordBuilt(context.GetEngine(), [&](Engine& engine) { SceneFiles::BuildRead(engine, reader); });
    return true;
}

int SceneCommand::Dump(const BuildList& scenes, const std::string& name, const std::string& file, std::ostream& out,
                       std::ostream& err) {
    SceneRecord record;
    std::string error;
    if (!RecordBuildScene(scenes, name, record, error)) {
        err << "varn scene dump: " << error << "\n";
        return kExitUsage;
    }
    // Binary mode keeps line ends as the writer made them on every platform; trunc drops the
    // content of an existing file.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << SceneFileWriter::Write(record, name, SceneFiles::GeneratorsOf(name));
    // Closing flushes the buffer, so a write that fails late, on a full disk for example, shows in
    // the test below. That test also catches a file that could not be opened, since the failed
    // state stays set.
    stream.close();
    if (!stream) {
        err << "varn scene dump: cannot write '" << file << "'\n";
        return kExitFailed;
    }
    out << "wrote " << name << " to " << file << ": " << record.objects.size()
        << " objects; not expressed: " << record.UnexpressedSummary() << "\n";
    return kExitOk;
}

int SceneCommand::Load(const std::string& file, std::ostream& out, std::ostream& err) {
    SceneFileReader reader;
    SceneFiles::Prepare(reader);
    std::vector<SceneFileError> errors;
    if (!reader.ReadFile(file, errors)) {
        for (const SceneFileError& e : errors) err << e.Text() << "\n";
        return kExitUsage;
    }
    ScenarioContext context(BuildList{});
    Engine& engine = context.GetEngine();
    engine.BeginBuild();
    SceneFiles::BuildRead(engine, reader);
    engine.EndBuild();
    // The frame runs before the objects are counted, so the number printed is that after the first
    // frame, not that of the file.
    context.AdvanceFrames(1);
    out << "loaded " << file << ": " << engine.ObjectCount() << " objects\n";
    return kExitOk;
}

namespace {

void PrintStage(const SceneDiff::Stage& stage, bool all, std::ostream& out) {
    int total = 0;
    for (const auto& [key, count] : stage.counts) total += count;
    out << stage.name << ": " << stage.objectsByCode << " objects by code, " << stage.objectsFromFile
        << " from the file; " << total << (total == 1 ? " difference" : " differences") << "\n";
    std::vector<std::pair<std::string, int>> byCount(stage.counts.begin(), stage.counts.end());
    // The pairs come from a map and so start in key order, which the stable sort keeps among equal
    // counts: a=1, b=3, c=1 prints as b, a, c.
    std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [key, count] : byCount) out << "  " << count << "  " << key << "\n";
    if (!all) return;
    for (const std::string& line : stage.lines) out << "    " << line << "\n";
}

}  // namespace

int SceneCommand::Diff(const BuildList& scenes, const std::string& name, const std::string& file, long long frames,
                       bool all, std::ostream& out, std::ostream& err) {
    std::vector<SceneDiff::Stage> stages;
    std::string error;
    if (!SceneDiff::Run(scenes, name, file, frames, stages, error)) {
        err << "varn scene diff: " << error << "\n";
        return kExitUsage;
    }
    bool same = true;
    for (const SceneDiff::Stage& stage : stages) {
        PrintStage(stage, all, out);
        // A stage with no counts has no differences. Every stage is still printed after the first
        // one that differs, and the stage of logged warnings weighs as much as the object stages,
        // so an extra warning alone makes the diff fail.
        same = same && stage.counts.empty();
    }
    return same ? kExitOk : kExitFailed;
}

int SceneCommand::Check(const std::vector<std::string>& files, std::ostream& out, std::ostream& err) {
    std::vector<SceneFileError> errors;
    const bool ok = SceneFiles::Check(files, errors);
    for (const SceneFileError& e : errors) err << e.Text() << "\n";
    if (!ok) {
        err << "varn scene check: " << errors.size() << (errors.size() == 1 ? " error" : " errors") << " in "
            << files.size() << (files.size() == 1 ? " file" : " files") << "\n";
        // Errors in the files give kExitFailed here, because finding them is the purpose of a
        // check; Load answers an unreadable scene file with kExitUsage.
        return kExitFailed;
    }
    out << "checked " << files.size() << (files.size() == 1 ? " scene file" : " scene files") << ": no errors\n";
    return kExitOk;
}

}  // namespace varn
