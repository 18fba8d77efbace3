/*
 * Turns script lines into steps that create objects, fire contact callbacks, feed input and switch
 * connectivity. Each command method reads its whole line first and returns a null StepAction when
 * the line is rejected, leaving the message in the ScenarioLine. Otherwise it returns a lambda
 * that holds copies of what was read and does the work later, against a ScenarioContext.
 * References become objects only when the step runs, so a line may name an object that an earlier
 * step creates. Contacts and impacts call the components directly, without stepping the engine or
 * testing whether the objects touch.
 */
#include <vector>

#include "app/ScenarioCommands.h"
#include "app/ScenarioContext.h"
#include "platform/app/Network.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyNames.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"

namespace varn {
namespace {

// Turns down the empty name and any name holding one of the listed characters: "Door Left" passes,
// "Door.Left" fails on the dot.
bool IsObjectName(std::string_view name) {
    return !name.empty() && name.find_first_of(".[]:@/#\"") == std::string_view::npos;
}

// What one object line asks for. An option the line leaves out keeps the default given here.
struct NewObject {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Vec3 position;
};

// Reads the name, then the options in any order, each at most once. On false the plan may be
// partly filled and must not be used.
bool ReadNewObject(ScenarioLine& line, NewObject& plan) {
    // Nine is the name plus every option once: 1 + 2 for tag + 2 for layer + 4 for at.
    if (!line.Arity(1, 9) || !line.Key(0, plan.name)) return false;
    if (!IsObjectName(plan.name)) {
        return line.Fail("'" + plan.name + "' cannot be an object name: references could not reach it");
    }
    bool seenTag = false, seenLayer = false, seenAt = false;
    int i = 1;
    // i stands on an option word at the top of each pass. For `Crate at 1 2 3 layer 4` it goes 1,
    // 5, 7 and stops, as Count() is 7.
    while (i < line.Count()) {
        // A repeated option fails its seen test and ends in the last branch as unexpected, so a
        // second `tag` cannot quietly replace the first.
        if (line.Is(i, "tag") && !seenTag) {
            if (!line.Key(i + 1, plan.tag)) return false;
            seenTag = true;
            i += 2;
        } else if (line.Is(i, "layer") && !seenLayer) {
            if (!line.Int(i + 1, plan.layer, 0, 31, "layer")) return false;
            seenLayer = true;
            i += 2;
        } else if (line.Is(i, "at") && !seenAt) {
            if (!line.Vector(i + 1, plan.position, "position")) return false;
            seenAt = true;
            i += 4;
        } else {
            return line.Fail("unexpected '" + line.Arg(i).text + "' (usage: " + line.Usage() + ")");
        }
    }
    return true;
}

// The collider a contact uses on an object: for the trigger side a trigger collider, for
// the other side any collider, preferring an enabled one.
Collider* ContactCollider(SceneObject& object, bool trigger) {
    Collider* fallback = nullptr;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* collider = dynamic_cast<Collider*>(object.ComponentAt(i));
        // A collider already asked to go is passed over even as a fallback; a solid one is passed
        // over only when the trigger side is wanted.
        if (collider == nullptr || collider->IsDestroyRequested() || (trigger && !collider->isTrigger)) continue;
        if (collider->Enabled()) return collider;
        // Only the first disabled match is kept, and it is returned only if the loop finds no
        // enabled one.
        if (fallback == nullptr) fallback = collider;
    }
    return fallback;
}

enum class ContactPhase { Enter, Stay, Exit };

// Calls the phase's trigger callback on every component of `receiver` with `other`. Handles,
// not pointers, carry the components and the collider through the calls: a callback may
// destroy or deactivate anything, and may add components that this contact did not reach.
void DeliverTrigger(SceneObject& receiver, ContactPhase phase, const Ref<Collider>& other) {
    std::vector<ComponentRef> components;
    components.reserve(receiver.ComponentCount());
    // The receiver is not used after this loop, so a callback may destroy it while the list is
    // still being worked through.
    for (std::size_t i = 0; i < receiver.ComponentCount(); ++i) components.push_back(receiver.ComponentAt(i)->Self());
    for (const ComponentRef& ref : components) {
        Component* component = ref.Get();
        Collider* collider = other.Get();
        // Once a callback has destroyed the collider, the components still to come get no call.
        if (component == nullptr || collider == nullptr) continue;
        switch (phase) {
            case ContactPhase::Enter:
                component->OnTriggerEnter(*collider);
                break;
            case ContactPhase::Stay:
                component->OnTriggerStay(*collider);
                break;
            case ContactPhase::Exit:
                component->OnTriggerExit(*collider);
                break;
        }
    }
}

// Calls OnCollisionEnter on every component of `receiver`, as the physics service would for
// an impact with `other` at the given relative velocity.
void DeliverCollision(SceneObject& receiver, Collider& own, const Ref<Collider>& other, const Vec3& velocity) {
    std::vector<ComponentRef> components;
    components.reserve(receiver.ComponentCount());
    for (std::size_t i = 0; i < receiver.ComponentCount(); ++i) components.push_back(receiver.ComponentAt(i)->Self());
    // From here on the receiver's own collider is held by handle too, since any callback below may
    // destroy it.
    Ref<Collider> ownRef(own);
    for (const ComponentRef& ref : components) {
        Component* component = ref.Get();
        Collider* collider = other.Get();
        if (component == nullptr || collider == nullptr) continue;
        // Filled anew for each component, so the position and rigidbody are read as the earlier
        // callbacks left them.
        Collision collision;
        collision.collider = collider;
        collision.object = &collider->Object();
        collision.rigidbody = collider->Object().GetComponent<Rigidbody>();
        collision.thisCollider = ownRef.Get();
        collision.relativeVelocity = velocity;
        collision.contactCount = 1;
        // A single contact stands for the whole impact, and its point is the other object's
        // position, not a point on a surface.
        collision.contacts[0].point = collider->Object().GetTransform().Position();
        // The normal points against the motion: a velocity of (0, -5, 0) gives (0, 1, 0).
        collision.contacts[0].normal = velocity.Normalized() * -1.0f;
        collision.contacts[0].thisCollider = collision.thisCollider;
        collision.contacts[0].otherCollider = collider;
        component->OnCollisionEnter(collision);
    }
}

// Shared by Key and Touch for scripts without a player. mode is the index in the word list: 0
// press, 1 down, 2 up.
StepAction FeedButton(ScenarioLine& line, bool key) {
    int mode = 0;
    std::string name;
    if (!line.Arity(2) || !line.Choice(0, {"press", "down", "up"}, mode) || !line.Key(1, name)) return nullptr;
    // Only key names are checked against a table; a touch button's name is taken as written.
    if (key && KeyNames::IndexOf(name) < 0) {
        line.Fail("unknown key '" + name + "' (keys are named like \"T\", \"Space\", \"LeftShift\", \"Mouse0\")");
        return nullptr;
    }
    return [name, mode, key](ScenarioContext& context) {
        InputState& input = context.GetEngine().Service<InputState>();
        auto feed = [&input, name, key](bool down) {
            if (key) {
                input.SetKey(name, down);
            } else {
                input.SetTouchButton(name, down);
            }
        };
        // Both press and down start by holding the button; only up lets it go here.
        feed(mode != 2);
        // No frame is stepped here, so the release waits for a later command that steps one. With
        // `key press T` then `frames 3`, T is held for the first frame and released before the
        // second.
        if (mode == 0) {
            // A raw pointer is enough, because queued actions run only inside AdvanceFrames, while
            // the context still owns the engine.
            Engine* engine = &context.GetEngine();
            context.AfterNextFrame([engine, name, key] {
                InputState& later = engine->Service<InputState>();
                if (key) {
                    later.SetKey(name, false);
                } else {
                    later.SetTouchButton(name, false);
                }
            });
        }
        return StepOutcome::Ok();
    };
}

}  // namespace

StepAction ScenarioCommands::Object(ScenarioLine& line) {
    NewObject plan;
    if (!ReadNewObject(line, plan)) return nullptr;
    return [plan](ScenarioContext& context) {
        SceneObject& object = context.GetEngine().CreateObject(plan.name);
        object.SetTag(plan.tag);
        object.SetLayer(plan.layer);
        object.GetTransform().SetPosition(plan.position);
        // With a trigger box the new object can stand on either side of a later contact:
        // ContactCollider accepts it both as the trigger and as the other collider.
        auto& box = object.AddComponent<BoxCollider>();
        box.isTrigger = true;
        return StepOutcome::Ok();
    };
}

// The first reference must have a trigger collider, while the second may have any collider.
// Missing ones are found only when the step runs, and give an Error.
StepAction ScenarioCommands::Contact(ScenarioLine& line) {
    int phase = 0;
    std::shared_ptr<const Reference> a, b;
    if (!line.Arity(3) || !line.Choice(0, {"enter", "stay", "exit"}, phase) || !line.Object(1, a) ||
        !line.Object(2, b)) {
        return nullptr;
    }
    return [phase, a, b](ScenarioContext& context) {
        SceneObject* first = nullptr;
        SceneObject* second = nullptr;
        std::string error;
        if (!context.Resolver().ResolveObject(*a, first, error) ||
            !context.Resolver().ResolveObject(*b, second, error)) {
            return StepOutcome::Error(error);
        }
        Collider* trigger = ContactCollider(*first, true);
        if (trigger == nullptr) return StepOutcome::Error("'" + a->text + "' has no trigger collider");
        Collider* other = ContactCollider(*second, false);
        if (other == nullptr) return StepOutcome::Error("'" + b->text + "' has no collider");
        // The handles are made before the first delivery, because its callbacks may destroy either
        // object or collider and leave the plain pointers dangling.
        Ref<Collider> triggerRef(trigger), otherRef(other);
        ObjectRef secondRef(second);
        // The cast relies on the word list above and ContactPhase keeping the same order: "stay"
        // is index 1, and so is Stay.
        auto contactPhase = static_cast<ContactPhase>(phase);
        DeliverTrigger(*first, contactPhase, otherRef);
        // If the first callbacks destroyed the trigger but not this object, DeliverTrigger finds a
        // null collider and calls nothing.
        if (SceneObject* stillThere = secondRef.Get()) DeliverTrigger(*stillThere, contactPhase, triggerRef);
        return StepOutcome::Ok();
    };
}

// Reports an impact to both objects, the first one first, with opposite velocities. Any collider
// will do on either side, trigger or not.
StepAction ScenarioCommands::Collide(ScenarioLine& line) {
    std::shared_ptr<const Reference> a, b;
    double speedValue = 0.0;
    if (!line.Arity(3) || !line.Object(0, a) || !line.Object(1, b) || !line.Number(2, speedValue, "speed")) {
        return nullptr;
    }
    const auto speed = static_cast<float>(speedValue);
    return [a, b, speed](ScenarioContext& context) {
        SceneObject* first = nullptr;
        SceneObject* second = nullptr;
        std::string error;
        if (!context.Resolver().ResolveObject(*a, first, error) ||
            !context.Resolver().ResolveObject(*b, second, error)) {
            return StepOutcome::Error(error);
        }
        Collider* firstCollider = ContactCollider(*first, false);
        if (firstCollider == nullptr) return StepOutcome::Error("'" + a->text + "' has no collider");
        Collider* secondCollider = ContactCollider(*second, false);
        if (secondCollider == nullptr) return StepOutcome::Error("'" + b->text + "' has no collider");
        // The other object comes at each side along the line between them.
        Vec3 towardsFirst = first->GetTransform().Position() - second->GetTransform().Position();
        // Objects closer than about a millionth of a unit give no usable direction, so the impact
        // is taken to run along the up axis.
        Vec3 direction = towardsFirst.SqrLength() > 1e-12f ? towardsFirst.Normalized() : Vec3::Up();
        Ref<Collider> firstRef(firstCollider), secondRef(secondCollider);
        ObjectRef secondObject(second);
        // With the first object at x = 3, the second at x = 1 and speed 5, the first is told (5,
        // 0, 0) and the second (-5, 0, 0).
        DeliverCollision(*first, *firstCollider, secondRef, direction * speed);
        SceneObject* stillThere = secondObject.Get();
        Collider* secondStill = secondRef.Get();
        // The callbacks on the first side may have removed the second object or just its collider,
        // and the call below needs both.
        if (stillThere != nullptr && secondStill != nullptr) {
            DeliverCollision(*stillThere, *secondStill, firstRef, direction * -speed);
        }
        return StepOutcome::Ok();
    };
}

StepAction ScenarioCommands::Tap(ScenarioLine& line) {
    // The quoted form must be taken before the player check, because a caption is the form a
    // player script is allowed to use.
    if (line.Count() > 0 && line.Arg(0).quoted) return TapCaption(line);
    if (line.State().player) {
        line.Fail("a player taps what they read: tap \"Caption\", not an object");
        return nullptr;
    }
    std::shared_ptr<const Reference> object;
    if (!line.Arity(1) || !line.Object(0, object)) return nullptr;
    return [object](ScenarioContext& context) {
        SceneObject* target = nullptr;
        std::string error;
        if (!context.Resolver().ResolveObject(*object, target, error)) return StepOutcome::Error(error);
        // A missing Button is an Error, unlike a button that refuses the click, which still leaves
        // the step Ok.
        Button* button = target->GetComponent<Button>();
        if (button == nullptr) return StepOutcome::Error("'" + Resolved::PathOf(*target) + "' has no Button");
        // A button a player could not press ignores the tap, as it would ignore the player.
        button->TryClick();
        return StepOutcome::Ok();
    };
}

// A player script goes through PlayerKey; other scripts write straight into the engine's
// InputState.
StepAction ScenarioCommands::Key(ScenarioLine& line) {
    return line.State().player ? PlayerKey(line) : FeedButton(line, true);
}

// Splits the same way as Key; passing false makes FeedButton set a touch button instead of a key.
StepAction ScenarioCommands::Touch(ScenarioLine& line) {
    return line.State().player ? PlayerTouch(line) : FeedButton(line, false);
}

// Connectivity belongs to the process, not the engine: it holds until another such line, or until
// the next ScenarioContext sets it back to true.
StepAction ScenarioCommands::Online(ScenarioLine& line) {
    bool online = false;
    if (!line.Arity(1) || !line.Bool(0, online)) return nullptr;
    return [online](ScenarioContext&) {
        Network::SetOnline(online);
        return StepOutcome::Ok();
    };
}

}  // namespace varn
