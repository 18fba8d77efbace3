#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/AppTestSupport.h"
#include "app/ScenarioContext.h"
#include "app/SceneCommand.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneFileReader.h"
#include "platform/engine/SceneFileWriter.h"
#include "platform/ui/Button.h"
#include "scenes/GameScenes.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SceneFiles.h"

namespace varn::test {
namespace {

std::vector<std::string> BuildSceneNames(const BuildList& scenes) {
    std::vector<std::string> names;
    for (int index = 0; index < scenes.Count(); ++index) {
        if (scenes.Has(index)) names.push_back(scenes.NameOf(index));
    }
    return names;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "  " + line + "\n";
    return out;
}

// What a scene loaded from its dump may lack, each named with why. Read-only fields are run-time
// state that every scene starts fresh (the file leaves them out on purpose); these are the ones
// whose start differs.
bool IsDeliberateException(const std::string& scene, const std::string& line) {
    const struct {
        const char* scene;  // null: any scene
        const char* what;
    } exceptions[] = {
        // The effect templates are set in code, and the open world loads from code.
        {nullptr, "Varn_PSystem CoinParticleCount (read-only)"},
        {nullptr, "Varn_PSystem ParticleCount (read-only)"},
        // The level's shared materials live as long as the program: the run of the built scene
        // before the load has textured them already.
        {"Ulk_Level", "Ulk_GameManager coatIndex (read-only)"},
        {"Ulk_Level", "Ulk_GameManager environmentIndex (read-only)"},
        // A test scene built in code: its crosshair marks are shown by listeners.
        {"TraversalTest", "listeners bound in code"},
    };
    for (const auto& e : exceptions) {
        if ((e.scene == nullptr || scene == e.scene) && line.find(e.what) != std::string::npos) return true;
    }
    return false;
}

// The dump of every build scene, loaded again, holds the same objects with the same fields and
// bindings; the file leaves out only run-time state, and whatever differs once loaded is one of
// the named exceptions.
TEST(SceneFile, EveryBuildSceneLoadsFromItsDumpObjectByObjectAndFieldByField) {
    BuildList scenes = BuildGameScenes();
    std::vector<std::string> names = BuildSceneNames(scenes);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SceneRecord built;
        std::string error;
        ASSERT_TRUE(SceneCommand::RecordBuildScene(scenes, name, built, error)) << error;
        std::string text = SceneFileWriter::Write(built, name, SceneFiles::GeneratorsOf(name));
        SceneRecord loaded;
        std::vector<SceneFileError> errors;
        ASSERT_TRUE(SceneCommand::RecordSceneText(name + ".scene", text, loaded, errors))
            << (errors.empty() ? std::string() : errors.front().Text());
        std::vector<std::string> differences, unexpressed;
        built.Compare(loaded, differences, unexpressed, 100000);
        EXPECT_TRUE(differences.empty()) << Joined(differences);
        for (const std::string& line : unexpressed) {
            EXPECT_TRUE(IsDeliberateException(name, line)) << line;
        }
        EXPECT_EQ(built.UnexpressedComponentCount(), 0);
        for (const SceneObjectRecord& object : built.objects) {
            EXPECT_FALSE(object.path.empty()) << object.name << ": no path reaches it";
            for (const SceneComponentRecord& component : object.components) {
                for (const SceneFieldRecord& field : component.fields) {
                    if (field.unexpressed.empty() || field.unexpressed == "read-only") continue;
                    EXPECT_TRUE(IsDeliberateException(name, field.unexpressed))
                        << object.path << " " << component.type << "." << field.name << ": " << field.unexpressed;
                }
            }
        }
        std::cout << "[ scene    ] " << name << ": " << built.objects.size()
                  << " objects; not expressed: " << built.UnexpressedSummary()
                  << "; of those, differing once loaded: " << unexpressed.size() << "\n";
    }
}

// Writing what was read gives the same text: nothing is dropped or reordered on the way.
TEST(SceneFile, ReadsBackWhatItWrote) {
    const std::string text = R"(# a hand-written scene
object "Shelf"
  position 1 2 3
  rotation 0 90 0
  tag "Player"
  layer 5
  component AudioSource
    volume 0.25
    loop true

object "Box 0"
  parent /Shelf
  active false
  scale 2 2 2

object "Box"
  parent /Shelf
)";
    SceneRecord loaded;
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(SceneCommand::RecordSceneText("shelf.scene", text, loaded, errors)) << errors.front().Text();
    ASSERT_EQ(loaded.objects.size(), 3u);
    const SceneObjectRecord& shelf = loaded.objects[0];
    EXPECT_EQ(shelf.tag, "Player");
    EXPECT_EQ(shelf.layer, 5);
    EXPECT_EQ(shelf.position, "1 2 3");
    // A name that is no path word is reached by its child index.
    EXPECT_EQ(loaded.objects[1].path, "/Shelf:0");
    EXPECT_FALSE(loaded.objects[1].active);
    EXPECT_EQ(loaded.objects[2].path, "/Shelf/Box");
    SceneRecord again;
    ASSERT_TRUE(SceneCommand::RecordSceneText("again.scene", SceneFileWriter::Write(loaded, "shelf"), again, errors));
    std::vector<std::string> differences, unexpressed;
    loaded.Compare(again, differences, unexpressed);
    EXPECT_TRUE(differences.empty()) << Joined(differences);
}

// Every kind of error names the file, the line and the column, and a file with an error keeps
// nothing to build.
TEST(SceneFile, NamesFileLineAndColumnOfEveryErrorAndKeepsNothing) {
    struct Case {
        const char* what;
        std::string body;
        int line;
        int column;
        const char* message;
    };
    const std::string head = "object \"A\"\n  component AudioSource\n";
    const Case cases[] = {
        {"unknown type", "object \"A\"\n  component NoSuchThing\n", 2, 13, "unknown type 'NoSuchThing'"},
        {"unknown field", head + "    volum 1\n", 3, 5, "unknown field 'volum' of AudioSource"},
        {"bad value", head + "    volume loud\n", 3, 12, "bad value for 'volume': expected a number"},
        {"bad vector", "object \"A\"\n  position 1 2\n", 2, 12, "bad value for 'position': expected three numbers"},
        {"bad layer", "object \"A\"\n  layer 32\n", 2, 9, "bad value for 'layer'"},
        {"dangling parent", "object \"A\"\n  parent /B\n", 2, 10, "dangling reference '/B'"},
        {"read-only field", head + "    isPlaying true\n", 3, 5, "is read-only"},
        {"unknown object field", "object \"A\"\n  colour 1\n", 2, 3, "unknown object field 'colour'"},
        {"unterminated string", "object \"A\n", 1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFileReader reader;
        std::vector<SceneFileError> errors;
        // Objects before the error are dropped too: nothing is built half-way.
        EXPECT_FALSE(reader.Read("bad.scene", "object \"Fine\"\n" + c.body, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].file, "bad.scene");
        EXPECT_EQ(errors[0].line, c.line + 1);
        EXPECT_EQ(errors[0].column, c.column);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].Text();
        EXPECT_EQ(reader.ObjectCount(), 0u);
    }
}

// References are resolved in a second pass: a field may name an object written further down,
// and a reference that reaches nothing fails the whole file.
TEST(SceneFile, ResolvesReferencesOnceTheWholeFileIsRead) {
    const std::string text = R"(object "GameManager"
  component SceneVolumes
    managed AudioSource@/Speaker
object "Speaker"
  component AudioSource
    volume 0.5
)";
    SceneFileReader reader;
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(reader.Read("music.scene", text, errors)) << errors.front().Text();
    ScenarioContext context(BuildList{});
    Engine& engine = context.GetEngine();
    engine.BeginBuild();
    reader.Build(engine);
    engine.EndBuild();
    SceneRecord record = SceneRecord::Of(engine);
    ASSERT_EQ(record.objects.size(), 2u);
    bool found = false;
    for (const SceneFieldRecord& field : record.objects[0].components[0].fields) {
        if (field.name == "managed") {
            EXPECT_EQ(field.value, "AudioSource@/Speaker");
            found = true;
        }
    }
    EXPECT_TRUE(found);

    const struct {
        const char* what;
        std::string value;
        int column;
        const char* message;
    } dangling[] = {
        {"no such object", "AudioSource@/Nobody", 13, "dangling reference 'AudioSource@/Nobody'"},
        {"no such component", "AudioSource@/GameManager", 13, "the object has no AudioSource"},
        {"no such child", "AudioSource@/Speaker:3", 13, "dangling reference"},
        {"a bare name", "AudioSource@Speaker", 13, "expected an object path"},
    };
    for (const auto& c : dangling) {
        SCOPED_TRACE(c.what);
        std::string bad = text;
        bad.replace(bad.find("AudioSource@/Speaker"), std::string("AudioSource@/Speaker").size(), c.value);
        SceneFileReader badReader;
        std::vector<SceneFileError> badErrors;
        EXPECT_FALSE(badReader.Read("music.scene", bad, badErrors));
        ASSERT_FALSE(badErrors.empty());
        EXPECT_EQ(badErrors[0].line, 3);
        EXPECT_EQ(badErrors[0].column, c.column);
        EXPECT_NE(badErrors[0].message.find(c.message), std::string::npos) << badErrors[0].Text();
        EXPECT_EQ(badReader.ObjectCount(), 0u);
    }
}

// A control's bindings are lines of its event: written, read back and clicked they call the same
// operations; what cannot be bound is an error at the target or the operation.
TEST(SceneFile, BindsControlEventsToOperationsAndChecksThem) {
    const std::string text = R"(object "Speaker"
  component AudioSource
    volume 0.5
object "Play"
  component RectTransform
  component Button
    onClick AudioSource@/Speaker Play
    onClick ButtonEffect@/Play Apply
  component ButtonEffect
    hide /Speaker
)";
    SceneFileReader reader;
    SceneFiles::Prepare(reader);
    std::vector<SceneFileError> errors;
    ASSERT_TRUE(reader.Read("play.scene", text, errors)) << errors.front().Text();
    ScenarioContext context(BuildList{});
    Engine& engine = context.GetEngine();
    engine.BeginBuild();
    SceneFiles::BuildRead(engine, reader);
    engine.EndBuild();
    Button* button = engine.Find("Play")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->ClickBindings().Size(), 2u);
    EXPECT_EQ(button->ClickBindings().All()[0].operation, "Play");
    button->InvokeClick();
    EXPECT_FALSE(engine.FindIncludingInactive("/Speaker")->ActiveSelf());
    SceneRecord record = SceneRecord::Of(engine);
    std::string written = SceneFileWriter::Write(record, "play");
    EXPECT_NE(written.find("onClick AudioSource@/Speaker Play\n"), std::string::npos) << written;

    const struct {
        const char* what;
        std::string line;
        int column;
        const char* message;
    } bad[] = {
        {"no such operation", "    onClick AudioSource@/Speaker Sing", 34, "'AudioSource' has no operation 'Sing'"},
        {"an argument it does not take", "    onClick AudioSource@/Speaker Play 2", 34,
         "'AudioSource.Play' takes nothing, not int"},
        {"no target", "    onClick AudioSource@/Nobody Play", 13, "dangling reference 'AudioSource@/Nobody'"},
        {"no operation", "    onClick AudioSource@/Speaker", 13, "expected TYPE@PATH, an operation"},
        {"a bad argument", "    onClick AudioSource@/Speaker Play loud", 39, "bad argument for 'onClick'"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        std::string broken = text;
        broken.replace(broken.find("    onClick AudioSource@/Speaker Play"),
                       std::string("    onClick AudioSource@/Speaker Play").size(), c.line);
        SceneFileReader badReader;
        SceneFiles::Prepare(badReader);
        std::vector<SceneFileError> badErrors;
        EXPECT_FALSE(badReader.Read("play.scene", broken, badErrors));
        ASSERT_FALSE(badErrors.empty());
        EXPECT_EQ(badErrors[0].line, 7);
        EXPECT_EQ(badErrors[0].column, c.column) << badErrors[0].Text();
        EXPECT_NE(badErrors[0].message.find(c.message), std::string::npos) << badErrors[0].Text();
    }
}

// A file names the code that fills in what it cannot hold; a name the game does not know, or a
// generator line among the objects, is an error.
TEST(SceneFile, NamesOnlyKnownGeneratorsBeforeItsObjects) {
    const struct {
        const char* what;
        std::string text;
        bool ok;
        int line;
        int column;
        const char* message;
    } cases[] = {
        {"known", "generator \"AnimalTerrain\"\nobject \"Terrain\"\n", true, 0, 0, ""},
        {"unknown", "generator \"Roads\"\nobject \"A\"\n", false, 1, 11, "unknown generator 'Roads'"},
        {"not quoted", "generator Roads\n", false, 1, 11, "expected a quoted generator name"},
        {"after an object", "object \"A\"\ngenerator \"AnimalTerrain\"\n", false, 2, 1, "before the first 'object'"},
        {"twice", "generator \"AnimalTerrain\"\ngenerator \"AnimalTerrain\"\n", false, 2, 11, "named twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFileReader reader;
        SceneFiles::Prepare(reader);
        std::vector<SceneFileError> errors;
        EXPECT_EQ(reader.Read("gen.scene", c.text, errors), c.ok);
        if (c.ok) {
            EXPECT_EQ(reader.Generators(), std::vector<std::string>{"AnimalTerrain"});
            continue;
        }
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].line, c.line);
        EXPECT_EQ(errors[0].column, c.column);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].Text();
        EXPECT_TRUE(reader.Generators().empty());
    }
}

// Every scene the game loads from a file has one in data/scenes, and it reads.
TEST(SceneFile, TheGameScenesFilesAreInTheDataFolder) {
    for (const std::string name : {"ConsentSplash", "Dorn_MainMenu", "Varn_ModeWeather", "Varn_HeroSelection",
                                   "Ulk_Loading", "Ulk_Selection", "Ulk_Level"}) {
        SCOPED_TRACE(name);
        std::vector<SceneFileError> errors;
        EXPECT_TRUE(SceneFiles::Check({SceneFiles::PathOf(name)}, errors))
            << (errors.empty() ? std::string() : errors.front().Text());
    }
}

TEST(SceneCommandLine, DumpsABuildSceneAndLoadsTheFile) {
    TempDir dir;
    std::string file = dir.File("menu.scene");
    CommandResult dump = RunVarnArgs({"scene", "dump", MainMenuScene::kName, file});
    ASSERT_EQ(dump.code, 0) << dump.err;
    EXPECT_NE(dump.out.find(std::string("wrote ") + MainMenuScene::kName), std::string::npos) << dump.out;
    CommandResult load = RunVarnArgs({"scene", "load", file});
    EXPECT_EQ(load.code, 0) << load.err;
    EXPECT_NE(load.out.find("loaded"), std::string::npos) << load.out;

    CommandResult unknown = RunVarnArgs({"scene", "dump", "NoSuchScene", file});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("no scene named 'NoSuchScene'"), std::string::npos) << unknown.err;
    std::string bad = dir.Write("bad.scene", "object \"A\"\n  component Nope\n");
    CommandResult broken = RunVarnArgs({"scene", "load", bad});
    EXPECT_EQ(broken.code, 2);
    EXPECT_NE(broken.err.find("bad.scene:2:13: unknown type 'Nope'"), std::string::npos) << broken.err;
}

}  // namespace
}  // namespace varn::test
