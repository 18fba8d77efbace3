/*
 * Registers the label's text, font and layout fields by name with reflection, as a kind of
 * Graphic.
 */
#include "platform/ui/Text.h"

#include "platform/engine/Reflect.h"

namespace varn {

VARN_REGISTER(Text, Graphic) {
    type.Field("text", &Text::text);
    type.Field("font", &Text::font);
    type.Field("fontSize", &Text::fontSize);
    type.Field("alignment", &Text::alignment);
    type.Field("richText", &Text::richText);
}

}  // namespace varn
