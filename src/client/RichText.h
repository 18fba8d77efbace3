#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace varn {

// A stretch of text drawn at one size and colour.
struct TextRun {
    std::size_t begin = 0;  // into RichText::Plain()
    std::size_t end = 0;
    float size = 14.0f;
    Color color;
};

// Interface text with its rich-text tags read: <size=N>, <color=#RRGGBB[AA]> or
// <color=name>, and <b> / <i> (kept as plain weight: the client has one face). Tags nest;
// a closing tag ends the innermost one of its kind. Anything that is not a well-formed
// tag, and every tag when rich text is off, is shown as written.
class RichText {
public:
    // Reuses its buffers: parsing the same labels every frame allocates nothing once warm.
    void Parse(std::string_view text, bool richText, float baseSize, Color baseColor);

    const std::string& Plain() const { return plain_; }
    const std::vector<TextRun>& Runs() const { return runs_; }

    // A colour name the tags accept ("red", "white", ...), or nullopt-like false.
    static bool NamedColor(std::string_view name, Color& out);

private:
    enum class TagKind { Size, Color, Bold, Italic };
    struct OpenTag {
        TagKind kind;
        float size;
        Color color;
    };

    struct ParsedTag {
        OpenTag tag;
        bool closing = false;
    };

    // The length of the tag at text[0] ('<'), or 0 when it is not one that applies now.
    std::size_t ReadTag(std::string_view text, ParsedTag& out) const;
    void ApplyTag(const ParsedTag& parsed);
    void Append(std::string_view piece);
    float CurrentSize() const;
    Color CurrentColor() const;

    std::string plain_;
    std::vector<TextRun> runs_;
    std::vector<OpenTag> open_;
    float baseSize_ = 14.0f;
    Color baseColor_;
};

}  // namespace varn
