#pragma once

#include <memory>
#include <string>

#include "platform/nav/NavMeshBuildSettings.h"
#include "platform/nav/NavMeshGeometry.h"

class dtNavMesh;

namespace varn {

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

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
};

}  // namespace varn
