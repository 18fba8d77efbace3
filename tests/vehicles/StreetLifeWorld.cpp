/*
 * Builds the small scene that the vehicle tests run in and steps its time. The constructor closes
 * the prefs and clears the log before it creates an object, then wires the disabled manager
 * between BeginBuild and EndBuild. Seconds turns a duration into frames and hands them to
 * PhysicsSteps.
 */
#include "StreetLifeWorld.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/prefs/Prefs.h"

namespace varn::test {

StreetLifeWorld::StreetLifeWorld() {
    Prefs::Close();
    Log::Clear();
    engine.BeginBuild();
    SceneObject& manager = Make("World");
    world = &manager.AddComponent<VarnManager>();
    world->SetEnabled(false);
    world->Audiosource = Ref<AudioSource>(&manager.AddComponent<AudioSource>());
    for (int i = 0; i < 10; ++i) world->AudioClip.push_back(AudioClip::Create("clip" + std::to_string(i), 1.0f));
    world->carexit = Make("carexit").Self();
    world->Cash = Make("Cash", nullptr, false).Self();
    world->DoorLockBtn = Make("DoorLockBtn", nullptr, false).Self();
    hero = &Make("Hero");
    hero->SetTag("Player");
    world->HeroModel.push_back(hero->Self());
    engine.EndBuild();
}

StreetLifeWorld::~StreetLifeWorld() {
    Prefs::Close();
}

SceneObject& StreetLifeWorld::Make(const char* name, SceneObject* parent, bool active) {
    SceneObject& object = engine.CreateObject(name, parent);
    object.SetActive(active);
    return object;
}

void StreetLifeWorld::PhysicsSteps(int count) {
    for (int i = 0; i < count; ++i) engine.Step(Time::FixedDeltaTime());
}

void StreetLifeWorld::Seconds(float seconds) {
    // Adding a half before the cast rounds non-negative times to the nearest frame: 2.6 steps
    // become 3 and 2.4 become 2.
    const int frames = static_cast<int>(seconds / Time::FixedDeltaTime() + 0.5f);
    PhysicsSteps(frames);
}

}  // namespace varn::test
