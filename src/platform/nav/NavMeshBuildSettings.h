#pragma once

namespace varn {

// How the navigation mesh is built: the agent it is made for and the voxel grid that
// samples the scene. Lengths are world units, angles degrees.
struct NavMeshBuildSettings {
    // The agent: the mesh keeps agentRadius away from walls, needs agentHeight of free
    // space above the floor, steps up and down ledges of at most agentClimb and walks on
    // slopes of at most agentMaxSlope.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float agentMaxSlope = 45.0f;

    // The voxel grid: finer cells follow the geometry more closely and cost more to build.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    // Cells along each side of one tile; a large world is split into tiles of this size.
    int tileSize = 128;
    // Walkable islands smaller than this (in square world units) are dropped.
    float minRegionArea = 2.0f;
};

}  // namespace varn
