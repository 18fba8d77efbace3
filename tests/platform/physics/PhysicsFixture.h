/*
 * Gives the physics tests a fresh engine, builders for common bodies and a component that logs the
 * contacts it hears. A test creates objects, attaches recorders with Record, advances with Run and
 * then queries the log through the recorder's static functions. The log is shared by all
 * recorders, so entries from several objects form one sequence, and the fixture empties it before
 * a test begins.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/Advance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace varn::test {

// Records the contact callbacks it hears as "label:Event:other", in order, into one shared log.
class ContactRecorder : public Component {
    VARN_COMPONENT(ContactRecorder)

    static std::vector<std::string>& Log();
    // Copies of the entries that contain the fragment, in the order they were logged.
    static std::vector<std::string> Matching(const std::string& fragment);
    static int Count(const std::string& entry);

    // The first part of an entry. It is set apart from the object's name, which appears when the
    // object is the other side.
    std::string label = "recorder";
    // Overwritten at each Enter; Stay and Exit leave it as it is.
    Collision lastEnter;
    // Empty hooks are skipped, so a test sets just those it needs.
    std::function<void(ContactRecorder&, Collider&)> onTriggerEnter, onTriggerStay, onTriggerExit;
    std::function<void(ContactRecorder&, const Collision&)> onCollisionEnter;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

private:
    void Record(const char* event, const Collider& other);
};

// An engine with helpers that build the usual bodies, stepping at the fixed physics step so
// that every Step is exactly one physics step.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    // The log is static and would otherwise still hold the entries of an earlier test in the same
    // process.
    PhysicsTest() { ContactRecorder::Log().clear(); }

    void Run(int steps) { AdvanceFrames(engine, steps, kStep); }
    SceneObject& StaticBox(const char* name, Vec3 position, Vec3 size) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().size = size;
        return object;
    }
    // Centred half a unit down and 1 thick, so its top is exactly y = 0 and a resting body's
    // height is its own half height.
    SceneObject& Floor() { return StaticBox("floor", {0, -0.5f, 0}, {40, 1, 40}); }
    // The collider is added and sized before the body. The returned Rigidbody leads back to its
    // object through Object().
    Rigidbody& DynamicBox(const char* name, Vec3 position, Vec3 size = {1, 1, 1}) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().size = size;
        return object.AddComponent<Rigidbody>();
    }
    Rigidbody& DynamicSphere(const char* name, Vec3 position, float radius = 0.5f) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<SphereCollider>().radius = radius;
        return object.AddComponent<Rigidbody>();
    }
    ContactRecorder& Record(SceneObject& object, const char* label) {
        ContactRecorder& recorder = object.AddComponent<ContactRecorder>();
        recorder.label = label;
        return recorder;
    }

    // Belongs to the test object, so the scene a test builds goes away with that test.
    Engine engine;
};

}  // namespace varn::test
