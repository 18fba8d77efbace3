#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshGeometry.h"

class dtNavMesh;

namespace varn {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavTileDataDeleter {
    void operator()(unsigned char* data) const;
};

// The tile grid of one mesh: where it starts, how far it reaches and the height range every
// tile is voxelised over. Tiles rebuilt later keep the grid of the mesh they go into.
struct NavMeshGrid {
    float origin[3] = {0.0f, 0.0f, 0.0f};
    float maxY = 0.0f;
    int tilesX = 0;
    int tilesZ = 0;
    float tileLength = 0.0f;
    // How far beyond its edges a tile looks at the geometry.
    float border = 0.0f;
};

// One tile's Detour data, or none when the tile holds no walkable floor.
struct NavTileData {
    int x = 0;
    int z = 0;
    std::unique_ptr<unsigned char, NavTileDataDeleter> data;
    int size = 0;
};

// Turns geometry into a tiled Detour navigation mesh with Recast: voxelise each tile,
// keep the floor an agent of the settings fits on, and trace its outline into polygons.
//
// Every walkable polygon carries area 0 and flag bit 0, which is what area masks select.
class NavMeshBuilder {
public:
    static constexpr unsigned short kWalkableFlag = 1;

    // The settings' first problem, named ("cellSize must be greater than 0, got -1"), or
    // empty when they can build a mesh.
    static std::string Validate(const NavMeshBuildSettings& settings);

    // A mesh of the geometry, or null (with the reason logged as an error) when the
    // settings are invalid, the geometry is empty or the world needs more tiles than one
    // mesh can address.
    static NavMeshPtr Build(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry);

    // The pieces of Build, for rebuilding some tiles of a mesh:
    // the grid that covers the geometry (false, logged, when it needs too many tiles) ...
    static bool PlanGrid(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry, NavMeshGrid& grid);
    // ... an empty mesh on that grid ...
    static NavMeshPtr CreateMesh(const NavMeshGrid& grid);
    // ... and the tiles (x, z) built from the geometry, one entry per tile asked for, on a few
    // threads side by side (their priority lowered when `lowPriority`).
    static std::vector<NavTileData> BuildTiles(const NavMeshBuildSettings& settings, const NavMeshGeometry& geometry,
                                               const NavMeshGrid& grid, const std::vector<std::pair<int, int>>& tiles,
                                               bool lowPriority = false);
    // Puts built tiles into the mesh in place of what those tiles held; false when one of
    // them does not fit.
    static bool ReplaceTiles(dtNavMesh& mesh, std::vector<NavTileData>& tiles);

    // Errors of builds on this thread go to `messages` instead of the engine log (which is
    // the main thread's) while it is set; null sends them to the log again.
    static void CollectErrorsOnThisThread(std::vector<std::string>* messages);
    // Gives the calling thread (a background build's) a lower priority than the game's.
    static void LowerThisThreadsPriority();
};

}  // namespace varn
