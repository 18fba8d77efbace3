#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshGeometry.h"

namespace varn {

// Built navigation tiles kept in the player's cache folder, so that a scene whose geometry has
// not changed loads its mesh instead of building it. A file is named after a hash of
// everything the build reads (the settings and the input geometry) and written to a temporary
// name first, then renamed into place, so a reader never sees half a file. Nothing in a file is
// trusted: a wrong format, another key or grid inside, a short file or a checksum that does not
// match sends the caller back to building (and the new build replaces the file).
//
// The folder is $XDG_CACHE_HOME/varn/navmesh, else ~/.cache/varn/navmesh; with neither set
// there is no cache. Every edit of a scene's geometry makes a file of a new name, so the folder
// keeps only the kKeptFiles files used last: a load marks its file as just used, and each store
// removes the least recently used beyond that number. Safe to call from any thread (a file
// removed under a reader reads as missing or damaged, and is built again).
class NavMeshCache {
public:
    // What a load found.
    enum class Outcome {
        Off,      // no cache folder (nothing was looked for)
        Missing,  // no file for this key: the build runs and stores one
        Loaded,   // the tiles came from the file
        Stale,    // a file of another format, key or grid: rebuilt
        Damaged,  // a file that is short, garbled or fails its checksum: rebuilt
    };
    // Bumped whenever the file layout or what the key covers changes.
    static constexpr std::uint32_t kFormat = 1;
    // Room for every mesh of every scene of the game several times over.
    static constexpr std::size_t kKeptFiles = 32;

    static std::string Folder();
    static std::string PathFor(std::uint64_t key);
    static std::uint64_t KeyOf(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry);

    // The tiles of the key's file, when it holds exactly this grid and every check passes.
    static Outcome Load(std::uint64_t key, const NavMeshGrid& grid, std::vector<NavTileData>& tiles);
    // Writes the tiles (empty ones left out) for the key; false with the reason when the file
    // could not be written (the game goes on without a cache).
    static bool Store(std::uint64_t key, const NavMeshGrid& grid, const std::vector<NavTileData>& tiles,
                      std::string& error);
    static const char* Describe(Outcome outcome);
};

}  // namespace varn
