#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "client/RichText.h"
#include "platform/engine/Color.h"
#include "platform/ui/Text.h"

namespace varn {

// One piece of a laid-out label: a stretch of RichText::Plain() at a place in the box
// (pixels from the box's top-left corner, y down).
struct TextPiece {
    std::size_t begin = 0;
    std::size_t end = 0;
    float size = 14.0f;
    Color color;
    float x = 0.0f;
    float y = 0.0f;
};

// Lays a label out in its rectangle as interface text is laid out: words wrap at the
// box's width, new lines break, each line is as tall as its largest text, and the block
// is placed by the alignment (left, centre or right; top, middle or bottom). Text that
// does not fit in height overflows rather than being cut. Buffers are reused.
class TextLayout {
public:
    static constexpr float kLineSpacing = 1.15f;
    // Width in pixels of a piece of text at a size.
    using Measure = std::function<float(std::string_view text, float size)>;

    void Layout(const RichText& text, float boxWidth, float boxHeight, TextAnchor alignment, const Measure& measure);

    const std::vector<TextPiece>& Pieces() const { return pieces_; }
    float Height() const { return height_; }

private:
    struct Line {
        std::size_t firstPiece = 0;
        float width = 0.0f;
        float size = 0.0f;
    };

    void AddPiece(const TextRun& run, std::size_t begin, std::size_t end, float width);
    void BreakLine(float fallbackSize);
    void Place(float boxWidth, float boxHeight, TextAnchor alignment);

    std::vector<TextPiece> pieces_;
    std::vector<Line> lines_;
    float height_ = 0.0f;
};

}  // namespace varn
