/*
 * Holds the GLSL source of the four programs that draw lit meshes, sky, lines and particles. Each
 * vertex shader passes a world position or view ray to its fragment shader, which colours the
 * pixel and blends it towards the fog or haze. The shared fog text is pasted in after the #version
 * line, which has to come first. Attribute locations must match the vertex arrays set up on the
 * C++ side.
 */
#include "client/SceneShaders.h"

namespace varn {

// Fog as the scene sets it: uFogParams.x is the mode (0 off, 1 linear, 2 exponential,
// 3 exponential squared), y the density, z and w the linear start and end distances.
// Without fog, far things fade into the horizon's colour (uHazeColor) between the distances
// in uHaze, so the world's end and the far plane meet the sky without a seam.
#define VARN_FOG_GLSL                                                                                        \
    "uniform vec3 uFogColor;\n"                                                                              \
    "uniform vec4 uFogParams;\n"                                                                             \
    "float FogFactor(float distance) {\n"                                                                    \
    "    if (uFogParams.x < 0.5) return 1.0;\n"                                                              \
    "    if (uFogParams.x < 1.5)\n"                                                                          \
    "        return clamp((uFogParams.w - distance) / max(uFogParams.w - uFogParams.z, 0.001), 0.0, 1.0);\n" \
    "    float d = uFogParams.y * distance;\n"                                                               \
    "    return clamp(uFogParams.x < 2.5 ? exp(-d) : exp(-d * d), 0.0, 1.0);\n"                              \
    "}\n"                                                                                                    \
    "uniform vec3 uHazeColor;\n"                                                                             \
    "uniform vec2 uHaze;\n"                                                                                  \
    "vec3 ApplyFog(vec3 color, float distance) {\n"                                                          \
    "    if (uFogParams.x < 0.5) {\n"                                                                        \
    "        float h = clamp((distance - uHaze.x) / max(uHaze.y - uHaze.x, 0.001), 0.0, 1.0);\n"             \
    "        return mix(color, uHazeColor, h * h);\n"                                                        \
    "    }\n"                                                                                                \
    "    return mix(uFogColor, color, FogFactor(distance));\n"                                               \
    "}\n"

// A mat4 attribute takes four locations, so aModel fills 3 to 6 and the colour starts at 7. For a
// scale of (2, 1, 1) the cofactor matrix is diag(1, 2, 2), which is the inverse transpose
// diag(0.5, 1, 1) times the determinant 2. A mirrored model has a negative determinant, which
// would flip the normal inwards; multiplying by its sign turns it back.
const char* const SceneShaders::kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvTransform;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    mat3 m = mat3(aModel);
    // The cofactor matrix is the inverse transpose up to scale: right for squashed boxes.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float handedness = sign(dot(m[0], cross(m[1], m[2])));
    vNormal = cofactor * aNormal * handedness;
    vWorld = world.xyz;
    vUv = aUv * aUvTransform.xy + aUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Interpolation shortens normals, so they are normalised again for each pixel. uLightDirection
// points where the light travels, hence the minus, and must arrive with unit length. The ambient
// factor is 1.0 for a face looking up, 0.7 for a wall and 0.4 for one looking down. Fog changes
// only the colour, not alpha. With haze from 300 to 1000, a pixel 650 away has h = 0.5 and takes a
// quarter of the horizon colour.
const char* const SceneShaders::kLitFragment = "#version 330 core\n" VARN_FOG_GLSL R"(
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
    vec4 base = vColor * texture(uTexture, vUv);
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // A little more ambient from above than below keeps unlit faces apart from each other.
    float hemisphere = 0.7 + 0.3 * n.y;
    vec3 lit = base.rgb * (uAmbient * hemisphere + uLightColor * diffuse);
    oColor = vec4(ApplyFog(lit, distance(vWorld, uCameraPosition)), base.a);
}
)";

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), one triangle that covers
// the whole screen without a diagonal seam. With z equal to w, the depth comes out as exactly 1,
// the far plane.
const char* const SceneShaders::kSkyVertex = R"(#version 330 core
uniform vec3 uRayRight;
uniform vec3 uRayUp;
uniform vec3 uRayForward;
out vec3 vRay;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vRay = uRayForward + corner.x * uRayRight + corner.y * uRayUp;
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

const char* const SceneShaders::kSkyFragment = "#version 330 core\n" VARN_FOG_GLSL R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform sampler2D uSkyTexture;
uniform float uUseSkyTexture;
in vec3 vRay;
out vec4 oColor;
void main() {
    vec3 dir = normalize(vRay);
    vec3 color;
    if (uUseSkyTexture > 0.5) {
        vec2 uv = vec2(atan(dir.z, dir.x) / 6.2831853 + 0.5, asin(clamp(dir.y, -1.0, 1.0)) / 3.1415927 + 0.5);
        color = texture(uSkyTexture, uv).rgb * uSkyTop;
    } else if (dir.y >= 0.0) {
        color = mix(uSkyHorizon, uSkyTop, sqrt(dir.y));
    } else {
        // Below the horizon lies ground beyond the far plane, faded into the haze entirely.
        color = uFogParams.x > 0.5 ? uSkyHorizon * mix(1.0, 0.75, sqrt(-dir.y)) : uSkyHorizon;
    }
    // The sky meets the fog at the horizon, as distant geometry does.
    if (uFogParams.x > 0.5) color = mix(uFogColor, color, clamp(abs(dir.y) * 4.0, 0.0, 1.0));
    oColor = vec4(color, 1.0);
}
)";

// Ribbon corners are already in world space, so no model matrix is applied.
const char* const SceneShaders::kLineVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Lines are unlit: the vertex colour is only fogged, and its alpha goes on to blending.
const char* const SceneShaders::kLineFragment = "#version 330 core\n" VARN_FOG_GLSL R"(
uniform vec3 uCameraPosition;
in vec3 vWorld;
in vec4 vColor;
out vec4 oColor;
void main() {
    oColor = vec4(ApplyFog(vColor.rgb, distance(vWorld, uCameraPosition)), vColor.a);
}
)";

// Ids 0 to 3 give the corners in triangle strip order. aSize is the full edge length, so a size of
// 0.1 puts each edge 0.05 from the centre along the camera's axes.
const char* const SceneShaders::kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCenter;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    vec3 world = aCenter + (corner.x * uCameraRight + corner.y * uCameraUp) * (aSize * 0.5);
    vCorner = corner;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Cuts a soft disc out of the quad: alpha is full at the centre, 0.75 halfway out and 0 at the
// rim. The quad's corners come out at -1 and are discarded.
const char* const SceneShaders::kParticleFragment = "#version 330 core\n" VARN_FOG_GLSL R"(
uniform vec3 uCameraPosition;
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
out vec4 oColor;
void main() {
    float falloff = 1.0 - dot(vCorner, vCorner);
    if (falloff <= 0.0) discard;
    oColor = vec4(ApplyFog(vColor.rgb, distance(vWorld, uCameraPosition)), vColor.a * falloff);
}
)";

#undef VARN_FOG_GLSL

}  // namespace varn
