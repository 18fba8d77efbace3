/*
 * Turns contact callbacks into text entries in one shared log and searches that log for the tests.
 * Each callback goes through Record first; the trigger callbacks and collision Enter then run an
 * optional hook, which can already find its entry in the log.
 */
#include "PhysicsFixture.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace varn::test {

// The list is a function-local static, so it is made on first use and outlives engines and
// recorders. Entries stay until someone clears them.
std::vector<std::string>& ContactRecorder::Log() {
    static std::vector<std::string> entries;
    return entries;
}

std::vector<std::string> ContactRecorder::Matching(const std::string& fragment) {
    std::vector<std::string> out;
    for (const std::string& entry : Log()) {
        if (entry.find(fragment) != std::string::npos) out.push_back(entry);
    }
    return out;
}

// Compares whole entries, unlike Matching, which accepts a part of one.
int ContactRecorder::Count(const std::string& entry) {
    return static_cast<int>(std::count(Log().begin(), Log().end(), entry));
}

// The name comes from the object that holds the other collider, so a child part is logged under
// its own name and not its body's.
void ContactRecorder::Record(const char* event, const Collider& other) {
    Log().push_back(label + ":" + event + ":" + other.Object().Name());
}

void ContactRecorder::OnTriggerEnter(Collider& other) {
    Record("TriggerEnter", other);
    if (onTriggerEnter) onTriggerEnter(*this, other);
}
void ContactRecorder::OnTriggerStay(Collider& other) {
    Record("TriggerStay", other);
    if (onTriggerStay) onTriggerStay(*this, other);
}
void ContactRecorder::OnTriggerExit(Collider& other) {
    Record("TriggerExit", other);
    if (onTriggerExit) onTriggerExit(*this, other);
}
void ContactRecorder::OnCollisionEnter(const Collision& collision) {
    Record("CollisionEnter", *collision.collider);
    // Copied before the hook runs, so the hook can read it from the recorder.
    lastEnter = collision;
    if (onCollisionEnter) onCollisionEnter(*this, collision);
}
void ContactRecorder::OnCollisionStay(const Collision& collision) {
    Record("CollisionStay", *collision.collider);
}
void ContactRecorder::OnCollisionExit(const Collision& collision) {
    Record("CollisionExit", *collision.collider);
}

VARN_REGISTER(ContactRecorder, Component) {
    type.Field("label", &ContactRecorder::label);
}

}  // namespace varn::test
