#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Vec3.h"

namespace varn {

class AnimatorController;
class AudioClip;
class Engine;
class SceneObject;
class TerrainData;
class Texture;

// The parts of the animal level that are shared assets or templates: the terrain's shape, the
// animator controllers and the enemy templates. Built once per run and reused by every load.
namespace animallevel {

// The level's height field (the same for the drawn terrain, its collider and the navigation
// mesh), 0..1 of the terrain's height, row by row along +z.
const std::vector<float>& Heights();
// World height of the ground at (x, z).
float GroundHeight(float x, float z);
// The drawn terrain's data with its six ground layers (forest pair, desert pair, snow pair).
std::shared_ptr<TerrainData> TerrainAsset();
// A small texture of `body` with a faint grain, its top row `top` (a snowy crown or rock):
// the level's textures carry the colour of what they dress.
std::shared_ptr<Texture> Swatch(std::string name, Color body, Color top);
// The triangles of the ground, local to the terrain's corner, for the navigation mesh.
std::vector<Vec3> GroundTriangles();

// The level's sounds: a creature's death, the level music.
std::shared_ptr<const AudioClip> DeathSound();
std::shared_ptr<const AudioClip> LevelMusic();

std::shared_ptr<const AnimatorController> PlayerAnimator();
std::shared_ptr<const AnimatorController> CreatureAnimator();

// The enemy creatures: a wolf and a bear, tagged "random".
const std::vector<PrefabRef>& EnemyTemplates();

}  // namespace animallevel
}  // namespace varn
