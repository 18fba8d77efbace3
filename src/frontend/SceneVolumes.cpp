/*
 * Scales each audio source of the scene by a saved volume when the component starts, leaving out
 * those listed in `managed`.
 */
#include "frontend/SceneVolumes.h"

#include <algorithm>

#include "frontend/SavedVolume.h"
#include "keys/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"

namespace varn {
namespace {
bool Listed(const std::vector<Ref<AudioSource>>& list, const AudioSource* source) {
    return std::any_of(list.begin(), list.end(),
                       [source](const Ref<AudioSource>& entry) { return entry.Get() == source; });
}
}  // namespace

void SceneVolumes::OnStart() {
    const float musicVolume = SavedVolume(keys::bgvolume);
    const float soundVolume = SavedVolume(keys::clickvolume);
    std::vector<AudioSource*> sources;
    Object().OwnerEngine().FindObjectsOfType(sources, /*includeInactive=*/true);
    for (AudioSource* source : sources) {
        if (Listed(managed, source)) continue;
        // The saved volume multiplies the scene's own: 0.5 in the scene with 0.4 saved gives 0.2.
        // A second run would scale again, to 0.08, so this must happen once per scene.
        source->volume *= Listed(music, source) ? musicVolume : soundVolume;
    }
}

VARN_REGISTER(SceneVolumes, Component) {
    type.Field("music", &SceneVolumes::music);
    type.Field("managed", &SceneVolumes::managed);
}

}  // namespace varn
