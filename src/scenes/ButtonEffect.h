#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace varn {

class AudioSource;
class Text;

// What a menu button does besides its operations, as data a scene file can hold: bound to the
// button's click ("Apply"), it writes one saved int key, shows and hides objects, sets a note
// after an operation that may or may not have granted something, and plays a click.
class ButtonEffect : public Component {
    VARN_COMPONENT(ButtonEffect)

    std::vector<ObjectRef> show;
    std::vector<ObjectRef> hide;
    // A saved int key written on click (empty: none), by its name in the key list.
    std::string writeKey;
    int writeValue = 0;
    // The note reads `noteWhenSet` when the saved key `noteKey` is 1, else `noteOtherwise`.
    Ref<Text> note;
    std::string noteKey;
    std::string noteWhenSet;
    std::string noteOtherwise;
    // Plays its own clip once.
    Ref<AudioSource> sound;

    void Apply();
};

}  // namespace varn
