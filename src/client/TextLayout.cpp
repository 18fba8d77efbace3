/*
 * Breaks styled text into lines and gives each piece its place in a box. Layout walks the runs
 * token by token, a token being a stretch of either spaces or other characters, and appends to the
 * last line or opens a new one. Pieces lie in one flat list, and a line knows only where its first
 * piece starts. Place runs last, because alignment needs the final line widths and the total
 * height.
 */
#include "client/TextLayout.h"

#include <algorithm>

namespace varn {

namespace {
// Column and Row rely on the anchors being numbered row by row: 5 gives column 2 and row 1, which
// is right and middle.
int Column(TextAnchor a) {
    return static_cast<int>(a) % 3;  // 0 left, 1 centre, 2 right
}
int Row(TextAnchor a) {
    return static_cast<int>(a) / 3;  // 0 top, 1 middle, 2 bottom
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}
}  // namespace

// Extends the previous piece when the text continues it in the same size and colour, so a line in
// one style usually ends up as a single piece. A piece is never extended across a line break.
void TextLayout::AddPiece(const TextRun& run, std::size_t begin, std::size_t end, float width) {
    Line& line = lines_.back();
    const bool lineHasText = pieces_.size() > line.firstPiece;
    if (lineHasText && pieces_.back().end == begin && pieces_.back().size == run.size &&
        pieces_.back().color == run.color) {
        pieces_.back().end = end;
    } else {
        // x is the offset within the line for now; Place adds the shift for alignment.
        pieces_.push_back({begin, end, run.size, run.color, line.width, 0.0f});
    }
    line.width += width;
    line.size = std::max(line.size, run.size);
}

// The fallback size gives a line without text a height, so blank lines take up room.
void TextLayout::BreakLine(float fallbackSize) {
    Line& line = lines_.back();
    if (line.size == 0.0f) line.size = fallbackSize;
    lines_.push_back({pieces_.size(), 0.0f, 0.0f});
}

void TextLayout::Layout(const RichText& text, float boxWidth, float boxHeight, TextAnchor alignment,
                        const Measure& measure) {
    pieces_.clear();
    lines_.clear();
    // There is always a current line, so lines_.back() is valid even for empty text.
    lines_.push_back({0, 0.0f, 0.0f});
    const std::string& plain = text.Plain();
    float lastSize = text.Runs().empty() ? 14.0f : text.Runs().front().size;
    for (const TextRun& run : text.Runs()) {
        lastSize = run.size;
        std::size_t i = run.begin;
        while (i < run.end) {
            if (plain[i] == '\n') {
                BreakLine(run.size);
                ++i;
                continue;
            }
            std::size_t j = i;
            const bool space = IsSpace(plain[i]);
            while (j < run.end && plain[j] != '\n' && IsSpace(plain[j]) == space) ++j;
            const std::string_view token(plain.data() + i, j - i);
            const float width = measure(token, run.size);
            // This reference must not be used after BreakLine, which can move the lines in memory.
            const Line& line = lines_.back();
            const bool lineHasText = pieces_.size() > line.firstPiece;
            // A word wraps only if something stands before it: with 80 of 100 pixels used, a 30
            // pixel word moves down, but a word wider than the box stays on its empty line and
            // sticks out.
            if (!space && lineHasText && line.width + width > boxWidth) BreakLine(run.size);
            // Spaces that would start a wrapped line are dropped, as they would push it right.
            if (!(space && pieces_.size() == lines_.back().firstPiece && lines_.size() > 1)) {
                AddPiece(run, i, j, width);
            }
            i = j;
        }
    }
    // The last line is not closed by BreakLine, so it gets its fallback size here.
    if (lines_.back().size == 0.0f) lines_.back().size = lastSize;
    Place(boxWidth, boxHeight, alignment);
}

void TextLayout::Place(float boxWidth, float boxHeight, TextAnchor alignment) {
    height_ = 0.0f;
    for (const Line& line : lines_) height_ += line.size * kLineSpacing;
    const int row = Row(alignment);
    // A block taller than the box gets a negative start: 140 in a box of 100 begins at -20 when
    // centred and sticks out equally at both ends.
    float y = row == 0 ? 0.0f : (row == 1 ? (boxHeight - height_) * 0.5f : boxHeight - height_);
    const int column = Column(alignment);
    for (std::size_t l = 0; l < lines_.size(); ++l) {
        const Line& line = lines_[l];
        const std::size_t end = l + 1 < lines_.size() ? lines_[l + 1].firstPiece : pieces_.size();
        const float x = column == 0 ? 0.0f : (column == 1 ? (boxWidth - line.width) * 0.5f : boxWidth - line.width);
        // On a line of size 20, a piece of size 10 is moved down by (23 - 11.5) * 0.8 = 9.2
        // pixels.
        const float lineHeight = line.size * kLineSpacing;
        for (std::size_t p = line.firstPiece; p < end; ++p) {
            TextPiece& piece = pieces_[p];
            piece.x += x;
            // Smaller text sits on the line's baseline rather than at its top.
            piece.y = y + (lineHeight - piece.size * kLineSpacing) * 0.8f;
        }
        y += lineHeight;
    }
}

}  // namespace varn
