/*
 * Carries out a button's stored effect in one pass: the saved key is written, objects are shown
 * and then hidden, the note is chosen from a saved value, and the click plays. Both key names
 * resolve through the same lookup in the list of int keys, and the registration at the end exposes
 * the fields and Apply by name.
 */
#include "scenes/ButtonEffect.h"

#include "keys/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace varn {
namespace {

const keys::IntKey* FindIntKey(const std::string& name) {
    for (const keys::IntKey& key : keys::AllIntKeys()) {
        if (name == key.name) return &key;
    }
    return nullptr;
}

}  // namespace

void ButtonEffect::Apply() {
    // The key first: a panel shown here may read it as it opens.
    if (!writeKey.empty()) {
        if (const keys::IntKey* key = FindIntKey(writeKey)) {
            keys::Write(*key, writeValue);
        } else {
            Log::Error("ButtonEffect on '" + Object().Name() + "': no saved key is named '" + writeKey + "'");
        }
    }
    for (const ObjectRef& shown : show) {
        if (SceneObject* object = shown.Get()) object->SetActive(true);
    }
    // Hiding comes second, so an object in both lists ends hidden.
    for (const ObjectRef& hidden : hide) {
        if (SceneObject* object = hidden.Get()) object->SetActive(false);
    }
    if (Text* text = note.Get()) {
        // Read after the write above, so the note may depend on the same key; an unknown name
        // falls to `noteOtherwise`.
        const keys::IntKey* key = FindIntKey(noteKey);
        text->text = key != nullptr && keys::Read(*key) == 1 ? noteWhenSet : noteOtherwise;
    }
    if (AudioSource* source = sound.Get()) source->PlayOneShot(source->clip);
}

VARN_REGISTER(ButtonEffect, Component) {
    type.Field("show", &ButtonEffect::show);
    type.Field("hide", &ButtonEffect::hide);
    type.Field("writeKey", &ButtonEffect::writeKey);
    type.Field("writeValue", &ButtonEffect::writeValue);
    type.Field("note", &ButtonEffect::note);
    type.Field("noteKey", &ButtonEffect::noteKey);
    type.Field("noteWhenSet", &ButtonEffect::noteWhenSet);
    type.Field("noteOtherwise", &ButtonEffect::noteOtherwise);
    type.Field("sound", &ButtonEffect::sound);
    type.Operation("Apply", &ButtonEffect::Apply);
}

}  // namespace varn
