#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Reflect.h"

namespace varn::test {

// Records every lifecycle call of every Probe, in order, as "label:Event".
struct CallLog {
    static std::vector<std::string>& Entries();
    static void Clear() { Entries().clear(); }
    // Entries whose event is one of the given names (others are filtered out).
    static std::vector<std::string> Only(std::initializer_list<const char*> events);
};

// A component that logs its lifecycle and can run a hook in any of its callbacks.
class Probe : public Component {
    VARN_COMPONENT(Probe)

    std::string label = "probe";
    int counter = 0;
    float speed = 1.0f;
    std::string note;

    std::function<void(Probe&)> onCreate, onEnable, onStart, onUpdate, onPhysics, onLate, onDisable, onDestroy;

    void OnCreate() override { Record("Create", onCreate); }
    void OnEnable() override { Record("Enable", onEnable); }
    void OnStart() override { Record("Start", onStart); }
    void Update() override { Record("Update", onUpdate); }
    void PhysicsUpdate() override { Record("Physics", onPhysics); }
    void LateUpdate() override { Record("Late", onLate); }
    void OnDisable() override { Record("Disable", onDisable); }
    void OnDestroy() override { Record("Destroy", onDestroy); }

    void Tick() {
        ++counter;
        CallLog::Entries().push_back(label + ":Tick");
    }
    void AddAmount(int amount) { counter += amount; }
    void SetNote(const std::string& text) { note = text; }

    // Quiet: per-frame hooks do not log (for tests that only care about the rest).
    bool quietFrames = false;

private:
    void Record(const char* event, const std::function<void(Probe&)>& hook);
};

}  // namespace varn::test
