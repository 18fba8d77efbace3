/*
 * Boils the state of a running game down to one 64-bit number by feeding field after field, as raw
 * bytes, into a running hash. The clock goes in first, then the active scene, the random
 * generator, the objects and last the current preference store. Each byte's effect depends on all
 * those before it, so two results can be compared only when both runs feed the same fields, with
 * the same types, in the same order.
 */
#include "app/StateHash.h"

#include <cstring>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"

namespace varn {
namespace {

// FNV-1a, 64 bits: the same input gives the same hash on every build and machine.
class Fnv {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    template <class T>
    void Value(T value) {
        // Hashes the bytes in memory, so T must have no padding, whose content is unspecified.
        // Floats differ by bit pattern: 0.0 and -0.0 give different hashes.
        Bytes(&value, sizeof value);
    }
    void Text(std::string_view text) {
        // The length goes first so that neighbouring texts cannot run together: "ab", "c" feeds 2
        // a b 1 c, while "a", "bc" feeds 1 a 2 b c.
        Value(text.size());
        Bytes(text.data(), text.size());
    }
    void Vector(const Vec3& v) {
        Value(v.x);
        Value(v.y);
        Value(v.z);
    }
    std::uint64_t Result() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

void HashStore(Fnv& fnv) {
    const PrefsStore& store = Prefs::Current();
    for (const std::string& key : store.Keys()) {
        fnv.Text(key);
        switch (store.Type(key).value_or(PrefType::String)) {
            case PrefType::Int:
                fnv.Value(store.GetInt(key));
                break;
            case PrefType::Float:
                fnv.Value(store.GetFloat(key));
                break;
            case PrefType::String:
                fnv.Text(store.GetString(key));
                break;
        }
    }
}

}  // namespace

std::uint64_t StateHash::Of(const Engine& engine) {
    Fnv fnv;
    const FrameTime& clock = engine.Clock();
    fnv.Value(clock.frameCount);
    fnv.Value(clock.gameTime);
    fnv.Value(clock.timeScale);
    fnv.Value(engine.ActiveSceneIndex());
    for (std::uint32_t word : Random::GetState().words) fnv.Value(word);
    engine.VisitObjects(true, [&fnv](SceneObject& object) {
        fnv.Text(object.Name());
        fnv.Value(object.ActiveSelf());
        const Transform& transform = object.GetTransform();
        fnv.Vector(transform.LocalPosition());
        const Quat rotation = transform.LocalRotation();
        fnv.Value(rotation.x);
        fnv.Value(rotation.y);
        fnv.Value(rotation.z);
        fnv.Value(rotation.w);
        fnv.Vector(transform.LocalScale());
        return true;
    });
    HashStore(fnv);
    return fnv.Result();
}

}  // namespace varn
