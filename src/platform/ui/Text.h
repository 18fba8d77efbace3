#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace varn {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A label in the object's rectangle. The text is kept exactly as given, rich-text tags
// ("<size=35>50%</size>") included; with richText set the client interprets the tags when
// drawing, otherwise it shows them.
class Text : public Graphic {
    VARN_COMPONENT(Text)

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1.0f); }

    std::string text;
    std::string font = "Default";
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
};

}  // namespace varn
