/*
 * Checks the navigation mesh cache through the service: a rebuild reports whether its tiles came
 * from a file, and a text fingerprint of the mesh shows that a loaded mesh answers like a built
 * one. The fixture points XDG_CACHE_HOME at a temporary folder before the base scene is set up, so
 * the files a test damages or swaps are its own. Tests on the scene begin with a cold build, then
 * change the scene or the file and rebuild. The last test leaves the scene aside and calls Store
 * and Load with plain keys.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "NavTestScene.h"
#include "platform/engine/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavMeshService.h"

namespace varn::test {
namespace {

namespace fs = std::filesystem;
using Outcome = NavMeshCache::Outcome;

// A file that cannot be opened gives an empty vector, because the stream iterator is then at its
// end from the start.
std::vector<char> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Counts from the Log::Clear in the scene's SetUp, so a zero at the end of a test covers all its
// builds.
std::size_t ErrorCount() {
    std::size_t count = 0;
    for (const LogLine& line : Log::Lines()) count += line.level == LogLevel::Error ? 1 : 0;
    return count;
}

// Truncating matters when the new bytes are fewer than the old: no tail of the former file may
// remain.
void WriteAll(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The test scene's mesh with the cache in a folder of its own: each test starts cold.
class NavMeshCacheTest : public NavTestScene {
protected:
    void SetUp() override {
        const char* previous = std::getenv("XDG_CACHE_HOME");
        // Copied into a string at once, since the setenv below may invalidate the pointer that
        // getenv returned.
        if (previous != nullptr) previous_ = previous;
        // The process id keeps test processes that run side by side apart. Tests within one
        // process reuse the name, which is why the folder is removed both before and after each of
        // them.
        folder_ = fs::temp_directory_path() / ("varn-nav-cache-test-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        ::setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
        NavTestScene::SetUp();
    }
    // An empty previous_ means there was nothing to restore, so the variable is removed rather
    // than set to an empty text.
    void TearDown() override {
        if (previous_.empty()) {
            ::unsetenv("XDG_CACHE_HOME");
        } else {
            ::setenv("XDG_CACHE_HOME", previous_.c_str(), 1);
        }
        fs::remove_all(folder_);
    }

    NavMeshService& Service() { return engine.Service<NavMeshService>(); }
    // Builds the whole mesh from the scene's sources (through the cache) and says what the
    // cache gave.
    Outcome BuildNow() {
        // A rebuild must succeed whatever state the cache is in, so each call checks that as well.
        // The outcome describes the latest rebuild only and has to be read before the next one.
        EXPECT_TRUE(Service().Rebuild());
        return Service().LastCacheOutcome();
    }
    // Usable only while a single input has been built: with several files the check fails and the
    // path is whichever the directory lists first. The folder is tested first because
    // directory_iterator throws when it does not exist.
    fs::path CacheFile() {
        std::vector<fs::path> files;
        if (fs::exists(NavMeshCache::Folder())) {
            for (const auto& entry : fs::directory_iterator(NavMeshCache::Folder())) files.push_back(entry.path());
        }
        EXPECT_EQ(files.size(), 1u) << "one file per input";
        return files.empty() ? fs::path() : files.front();
    }
    // What the mesh answers: its size and a walk round the wall.
    std::string Fingerprint() {
        NavMeshPath path;
        NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path);
        // The straight line between the two points crosses the wall, so the corners shift with the
        // wall's place and the agent radius. Numbers are printed with six decimals, which is the
        // precision of the comparison.
        std::string text = std::to_string(Service().TileCount()) + " tiles, " +
                           std::to_string(Service().PolygonCount()) + " polygons, corners";
        for (const Vec3& corner : path.corners) {
            text += " (" + std::to_string(corner.x) + "," + std::to_string(corner.z) + ")";
        }
        return text;
    }

    fs::path folder_;
    std::string previous_;
};

TEST_F(NavMeshCacheTest, ASecondBuildLoadsTheSameMeshFromTheCache) {
    EXPECT_EQ(BuildNow(), Outcome::Missing);
    const std::string built = Fingerprint();
    EXPECT_FALSE(CacheFile().empty());
    EXPECT_EQ(BuildNow(), Outcome::Loaded);
    EXPECT_EQ(Fingerprint(), built);
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(NavMeshCacheTest, ChangedGeometryOrSettingsNeverLoadTheOldTiles) {
    EXPECT_EQ(BuildNow(), Outcome::Missing);
    const std::string before = Fingerprint();
    // The wall now spans z 3.5 to 4.5, close to the walk's end at z 5, so the corners must differ.
    wall->GetTransform().SetPosition({0, 1, 4});
    EXPECT_EQ(BuildNow(), Outcome::Missing) << "moved geometry is another input";
    EXPECT_NE(Fingerprint(), before);
    NavMeshBuildSettings settings = Service().BuildSettings();
    settings.agentRadius = 0.8f;
    Service().SetBuildSettings(settings);
    EXPECT_EQ(BuildNow(), Outcome::Missing) << "other settings are another input";
    // Wall and radius are back at their first values. The first input's file was not overwritten
    // by the two later builds, so it loads again.
    wall->GetTransform().SetPosition({0, 1, 0});
    settings.agentRadius = 0.5f;
    Service().SetBuildSettings(settings);
    EXPECT_EQ(BuildNow(), Outcome::Loaded);
    EXPECT_EQ(Fingerprint(), before);
}

// One way to spoil a good file: spoil edits a copy of its bytes in place, and found is the outcome
// the next build must report.
struct DamageCase {
    const char* name;
    Outcome found;
    std::function<void(std::vector<char>&)> spoil;
};

// Whatever happened to the file, the mesh is built again (the same as a cold build), and the
// rebuilt file loads next time.
TEST_F(NavMeshCacheTest, ADamagedOrStaleFileIsDetectedAndRebuilt) {
    // The flip changes a single bit in the middle of the file. The longer file gets its 16 zero
    // bytes before the last eight, so it still ends in the same bytes as the good one.
    const DamageCase cases[] = {
        {"cut short", Outcome::Damaged, [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        {"one byte of a tile flipped", Outcome::Damaged, [](std::vector<char>& b) { b[b.size() / 2] ^= 0x40; }},
        {"empty", Outcome::Damaged, [](std::vector<char>& b) { b.clear(); }},
        {"not a cache file", Outcome::Damaged, [](std::vector<char>& b) { b.assign(200, 'x'); }},
        {"a longer file", Outcome::Damaged, [](std::vector<char>& b) { b.insert(b.end() - 8, 16, '\0'); }},
    };
    EXPECT_EQ(BuildNow(), Outcome::Missing);
    const std::string cold = Fingerprint();
    const fs::path file = CacheFile();
    // Serves both as the start of every case and as the expected result, so the same input must
    // always be stored as the same bytes; a time stamp inside the file would break this.
    const std::vector<char> good = ReadAll(file);
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> bytes = good;
        c.spoil(bytes);
        WriteAll(file, bytes);
        EXPECT_EQ(BuildNow(), c.found);
        EXPECT_EQ(Fingerprint(), cold);
        EXPECT_EQ(ReadAll(file), good) << "the rebuild stores a good file again";
        EXPECT_EQ(BuildNow(), Outcome::Loaded);
    }
    EXPECT_EQ(ErrorCount(), 0u);
}

// The swapped file is intact, so it must be told apart by what it records about its input, not by
// damage: Stale rather than Damaged.
TEST_F(NavMeshCacheTest, AFileOfAnotherInputUnderThisNameIsStale) {
    EXPECT_EQ(BuildNow(), Outcome::Missing);
    // Taken while there is one file; after the second build this path is what tells the two apart.
    const fs::path original = CacheFile();
    const std::vector<char> otherInput = ReadAll(original);
    wall->GetTransform().SetPosition({0, 1, 4});
    EXPECT_EQ(BuildNow(), Outcome::Missing);
    const std::string moved = Fingerprint();
    // The moved wall's file now holds the first input's tiles, checksum and all.
    for (const auto& entry : fs::directory_iterator(NavMeshCache::Folder())) {
        if (entry.path() != original) WriteAll(entry.path(), otherInput);
    }
    EXPECT_EQ(BuildNow(), Outcome::Stale);
    EXPECT_EQ(Fingerprint(), moved);
    EXPECT_EQ(BuildNow(), Outcome::Loaded);
}

TEST_F(NavMeshCacheTest, AFolderInTheFilesPlaceIsNoCacheButNoFailure) {
    EXPECT_EQ(BuildNow(), Outcome::Missing);
    const fs::path file = CacheFile();
    const std::string cold = Fingerprint();
    // The file has to go first, as create_directory does not replace a regular file.
    fs::remove(file);
    fs::create_directory(file);
    // The folder can neither be read as a cache file nor be replaced by one, yet the build still
    // delivers the mesh and only logs the failed store.
    EXPECT_EQ(BuildNow(), Outcome::Damaged);
    EXPECT_EQ(Fingerprint(), cold);
    EXPECT_TRUE(Log::Contains("NavMesh: cannot put the navigation cache file in place"));
}

// Every edit of the geometry leaves a file of a new name: the folder keeps the ones used last.
TEST_F(NavMeshCacheTest, OnlyTheFilesUsedLastAreKept) {
    // Names and file times are all that counts here, so an empty grid without tiles is enough.
    const NavMeshGrid grid;
    const std::vector<NavTileData> none;
    std::string error;
    const auto now = fs::file_time_type::clock::now();
    const std::uint64_t full = NavMeshCache::kKeptFiles;
    for (std::uint64_t key = 1; key <= full; ++key) {
        ASSERT_TRUE(NavMeshCache::Store(key, grid, none, error)) << error;
        // Stored an hour apart, key 1 the longest ago.
        fs::last_write_time(NavMeshCache::PathFor(key), now - std::chrono::hours(full + 1 - key));
    }
    // A file the cache did not write must neither be deleted nor counted towards the limit.
    const fs::path stranger = fs::path(NavMeshCache::Folder()) / "notes.txt";
    WriteAll(stranger, {'k', 'e', 'e', 'p'});
    // Loading the oldest file makes it the one used last.
    std::vector<NavTileData> tiles;
    EXPECT_EQ(NavMeshCache::Load(1, grid, tiles), Outcome::Loaded);
    // With key 1 renewed, key 2 is the oldest. Each store beyond the limit drops one file: full +
    // 1 pushes out key 2 and full + 2 pushes out key 3.
    ASSERT_TRUE(NavMeshCache::Store(full + 1, grid, none, error)) << error;
    ASSERT_TRUE(NavMeshCache::Store(full + 2, grid, none, error)) << error;

    std::size_t cacheFiles = 0;
    for (const auto& entry : fs::directory_iterator(NavMeshCache::Folder())) {
        cacheFiles += entry.path().extension() == ".tiles" ? 1 : 0;
    }
    EXPECT_EQ(cacheFiles, NavMeshCache::kKeptFiles);
    // Key 4 is the oldest that survives, so these checks need kKeptFiles to be at least 4.
    for (std::uint64_t key : {std::uint64_t{1}, std::uint64_t{4}, full, full + 1, full + 2}) {
        EXPECT_TRUE(fs::exists(NavMeshCache::PathFor(key))) << "key " << key;
    }
    for (std::uint64_t key : {2, 3}) EXPECT_FALSE(fs::exists(NavMeshCache::PathFor(key))) << "key " << key;
    EXPECT_TRUE(fs::exists(stranger));
}

}  // namespace
}  // namespace varn::test
