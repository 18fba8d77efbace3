/*
 * Checks the two steps that turn marked-up text into placed text: RichText::Parse splits it into
 * plain characters and runs of one size and colour, and TextLayout::Layout arranges those runs as
 * pieces in a box. Runs and pieces hold offsets into the plain text, so reading a piece back needs
 * the RichText it was laid out from. Layout takes its widths from a measuring function, and a
 * fixed-width one is passed here so that expected positions can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "client/RichText.h"
#include "client/TextLayout.h"

namespace varn {
namespace {

constexpr Color kBase{0.2f, 0.2f, 0.2f, 1};

TEST(RichTextTest, TagsAreReadOrShownAsWritten) {
    struct Case {
        const char* text;
        bool rich;
        const char* plain;
        std::size_t runs;
    };
    // Unknown tags, unreadable or negative values and a stray closing tag stay in the text, while
    // a valid tag left open is still removed. Neighbouring stretches of equal size and colour form
    // one run.
    const Case cases[] = {
        {"plain", true, "plain", 1},
        {"<size=35>50%</size>", true, "50%", 1},
        {"<size=35>50%</size> done", true, "50% done", 2},
        {"<color=#FF0000>red</color> and <color=blue>blue</color>", true, "red and blue", 3},
        {"<b>bold</b> <i>it</i>", true, "bold it", 1},  // weight and slant are not drawn apart
        {"<size=35>50%</size>", false, "<size=35>50%</size>", 1},
        {"a < b > c", true, "a < b > c", 1},
        {"<size=abc>x</size>", true, "<size=abc>x</size>", 1},
        {"<size=-3>x", true, "<size=-3>x", 1},
        {"<color=#12345>x</color>", true, "<color=#12345>x</color>", 1},
        {"</size>stray", true, "</size>stray", 1},
        {"<unknown>x</unknown>", true, "<unknown>x</unknown>", 1},
        {"<size=20>open", true, "open", 1},
        {"", true, "", 0},
    };
    // One object parses all the cases, so Parse must replace the earlier result completely.
    RichText rich;
    for (const Case& c : cases) {
        rich.Parse(c.text, c.rich, 14.0f, kBase);
        EXPECT_EQ(rich.Plain(), c.plain) << c.text;
        EXPECT_EQ(rich.Runs().size(), c.runs) << c.text;
    }
}

TEST(RichTextTest, NestedTagsGiveEachStretchItsSizeAndColour) {
    RichText rich;
    // The tags close in crossed order, so size and colour must be tracked apart: "d" is back at
    // size 10 but still green. The last two hex digits are alpha, 0x80 being 128 of 255.
    rich.Parse("a<size=30>b<color=#00FF0080>c</size>d</color>e", true, 10.0f, kBase);
    ASSERT_EQ(rich.Plain(), "abcde");
    const auto& runs = rich.Runs();
    // The loop below indexes expected by run, so the count has to be right before it starts.
    ASSERT_EQ(runs.size(), 5u);
    const struct {
        const char* text;
        float size;
        Color color;
    } expected[] = {{"a", 10, kBase},
                    {"b", 30, kBase},
                    {"c", 30, Color(0, 1, 0, 128.0f / 255.0f)},
                    {"d", 10, Color(0, 1, 0, 128.0f / 255.0f)},
                    {"e", 10, kBase}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(rich.Plain().substr(runs[i].begin, runs[i].end - runs[i].begin), expected[i].text);
        EXPECT_FLOAT_EQ(runs[i].size, expected[i].size) << i;
        EXPECT_EQ(runs[i].color, expected[i].color) << i;
    }
}

// Every character is 10 pixels wide at size 10, scaled with the size.
float Monospace(std::string_view text, float size) {
    return static_cast<float>(text.size()) * size;
}

// A change in y starts a new line, so this suits text of one size; mixed sizes on a line have
// different y values and would be split. Starting lastY at -1 makes a first piece at y = 0 open a
// line before back() is used.
std::vector<std::string> Lines(const RichText& rich, const TextLayout& layout) {
    std::vector<std::string> lines;
    float lastY = -1.0f;
    for (const TextPiece& piece : layout.Pieces()) {
        if (piece.y != lastY) lines.emplace_back();
        lastY = piece.y;
        lines.back() += rich.Plain().substr(piece.begin, piece.end - piece.begin);
    }
    return lines;
}

TEST(TextLayoutTest, WordsWrapAtTheBoxWidthAndNewLinesBreak) {
    RichText rich;
    TextLayout layout;
    rich.Parse("one two three\nfour", true, 10.0f, kBase);
    // "one two " is 8 characters, 80 wide, and fits in 85; adding "three" would make 130. The
    // space at the break stays with the first line.
    layout.Layout(rich, 85.0f, 200.0f, TextAnchor::UpperLeft, Monospace);
    EXPECT_EQ(Lines(rich, layout), (std::vector<std::string>{"one two ", "three", "four"}));
    EXPECT_NEAR(layout.Height(), 3 * 10 * TextLayout::kLineSpacing, 1e-4f);
}

TEST(TextLayoutTest, AWordWiderThanTheBoxStaysWhole) {
    RichText rich;
    TextLayout layout;
    rich.Parse("extraordinarily", true, 10.0f, kBase);
    // The word has 15 characters and so is 150 wide in a box of 30.
    layout.Layout(rich, 30.0f, 50.0f, TextAnchor::UpperLeft, Monospace);
    EXPECT_EQ(Lines(rich, layout), (std::vector<std::string>{"extraordinarily"}));
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInItsBox) {
    struct Case {
        TextAnchor anchor;
        float x, y;
    };
    const float lineHeight = 10 * TextLayout::kLineSpacing;
    // "gold" measures 40, so in a box 100 wide it starts at 0, 30 or 60.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::MiddleCenter, (100 - 40) / 2.0f, (50 - lineHeight) / 2},
        {TextAnchor::LowerRight, 100 - 40, 50 - lineHeight},
    };
    RichText rich;
    TextLayout layout;
    rich.Parse("gold", true, 10.0f, kBase);
    for (const Case& c : cases) {
        layout.Layout(rich, 100.0f, 50.0f, c.anchor, Monospace);
        ASSERT_EQ(layout.Pieces().size(), 1u);
        EXPECT_FLOAT_EQ(layout.Pieces()[0].x, c.x) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(layout.Pieces()[0].y, c.y) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayoutTest, ALineIsAsTallAsItsLargestTextAndSmallTextSitsLow) {
    RichText rich;
    TextLayout layout;
    rich.Parse("<size=40>100</size> gold", true, 20.0f, kBase);
    layout.Layout(rich, 1000.0f, 100.0f, TextAnchor::UpperLeft, Monospace);
    ASSERT_EQ(layout.Pieces().size(), 2u);
    EXPECT_NEAR(layout.Height(), 40 * TextLayout::kLineSpacing, 1e-4f);
    // "100" at size 40 takes 3 * 40 = 120, and the smaller piece begins right there.
    EXPECT_FLOAT_EQ(layout.Pieces()[1].x, 120.0f);
    // A larger y is lower in the box.
    EXPECT_GT(layout.Pieces()[1].y, layout.Pieces()[0].y);
}

}  // namespace
}  // namespace varn
