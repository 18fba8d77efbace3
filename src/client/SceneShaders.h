#pragma once

namespace varn {

// GLSL 3.30 sources of the scene renderer: kept simple (one directional light, ambient,
// fog) because the game must hold its frame rate on a software rasteriser.
struct SceneShaders {
    static const char* const kLitVertex;
    static const char* const kLitFragment;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    static const char* const kLineVertex;
    static const char* const kLineFragment;
    static const char* const kParticleVertex;
    static const char* const kParticleFragment;
};

}  // namespace varn
