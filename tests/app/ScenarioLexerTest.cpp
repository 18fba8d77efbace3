/*
 * Tests two building blocks of scenario scripts: the lexer, which splits a line into tokens and
 * drops its comment, and the comparisons, which turn an operator's text into a value and apply it
 * to two numbers. The two are independent of each other and need no engine or scene.
 */
#include <gtest/gtest.h>

#include "app/Comparison.h"
#include "app/ScenarioLexer.h"

namespace varn::test {
namespace {

// Puts the tokens in one string, with bars between them and <> around quoted ones. The marks keep
// "12" apart from 12 and make an empty quoted token visible.
std::string Joined(const std::vector<ScenarioToken>& tokens) {
    std::string text;
    for (const ScenarioToken& token : tokens) {
        if (!text.empty()) text += '|';
        text += token.quoted ? "<" + token.text + ">" : token.text;
    }
    return text;
}

TEST(ScenarioLexer, SplitsOnBlanksAndKeepsQuotedStringsWhole) {
    struct Case {
        const char* line;
        const char* tokens;  // quoted tokens in <>
    };
    // A '#' starts a comment even directly after a token, as in 3#, but is plain text inside
    // quotes. There a backslash lets a quote or another backslash stand for itself.
    const Case cases[] = {
        {"frames 3", "frames|3"},
        {"  \tframes\t 3  ", "frames|3"},
        {"", ""},
        {"# only a comment", ""},
        {"frames 3 # three frames", "frames|3"},
        {"frames 3# no blank", "frames|3"},
        {"say \"two words\"", "say|<two words>"},
        {"say \"\"", "say|<>"},
        {"say \"a # not a comment\" # a comment", "say|<a # not a comment>"},
        {"say \"quote \\\" and backslash \\\\\"", "say|<quote \" and backslash \\>"},
        {"say \"12\" 12", "say|<12>|12"},
        {"expect /Canvas/Phone:0.text == \"0\"", "expect|/Canvas/Phone:0.text|==|<0>"},
    };
    for (const Case& c : cases) {
        std::vector<ScenarioToken> tokens;
        std::string error;
        ASSERT_TRUE(ScenarioLexer::Split(c.line, tokens, error)) << c.line << ": " << error;
        EXPECT_EQ(Joined(tokens), c.tokens) << c.line;
    }
}

TEST(ScenarioLexer, CodeOfDropsTheCommentButNotAHashInAString) {
    EXPECT_EQ(ScenarioLexer::CodeOf("  frames 3   # why\r"), "frames 3");
    // The escaped quote does not close the string, so the second '#' still belongs to it and only
    // the third starts the comment.
    EXPECT_EQ(ScenarioLexer::CodeOf("say \"a # b \\\" # c\" # d"), "say \"a # b \\\" # c\"");
}

TEST(ScenarioLexer, QuoteReadsBackAsTheSameString) {
    // Holds a quote, a backslash and blanks, each of which would change the tokens if it were
    // written without quoting.
    std::string original = "he said \"go\\stop\"";
    std::vector<ScenarioToken> tokens;
    std::string error;
    ASSERT_TRUE(ScenarioLexer::Split(ScenarioLexer::Quote(original), tokens, error)) << error;
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].text, original);
}

TEST(Comparison, FloatsAreEqualWithinTheToleranceAndOrderingAgrees) {
    struct Case {
        double found;
        const char* op;
        double expected;
        bool exact;
        bool holds;
    };
    // 1.000001 counts as equal to 1 and 1.0001 does not, so the tolerance lies between those
    // distances. Ordering has to follow: a number within it is neither greater nor less, but
    // satisfies <= and >=.
    const Case cases[] = {
        {1.000001, "==", 1.0, false, true}, {1.000001, "!=", 1.0, false, false}, {1.000001, "<=", 1.0, false, true},
        {1.000001, ">", 1.0, false, false}, {0.999999, "<", 1.0, false, false},  {0.999999, ">=", 1.0, false, true},
        {1.0001, ">", 1.0, false, true},    {1.0001, "==", 1.0, false, false},   {0.9999, "<", 1.0, false, true},
        {-2.0, "<", -1.0, false, true},     {3.0, "==", 3.0, true, true},        {3.0, "!=", 4.0, true, true},
        {3.0, "<=", 2.0, true, false},      {3.0, ">=", 3.0, true, true},
    };
    for (const Case& c : cases) {
        Comparison::Op op{};
        ASSERT_TRUE(Comparison::Parse(c.op, op)) << c.op;
        EXPECT_EQ(Comparison::Numbers(c.found, op, c.expected, c.exact), c.holds)
            << c.found << " " << c.op << " " << c.expected;
    }
}

TEST(Comparison, OnlyTheSixOperatorsParse) {
    Comparison::Op op{};
    for (const char* good : {"==", "!=", "<", "<=", ">", ">="}) {
        EXPECT_TRUE(Comparison::Parse(good, op)) << good;
        EXPECT_STREQ(Comparison::Symbol(op), good);
    }
    // The last entry begins with a valid operator, so the whole text has to match and not just its
    // start.
    for (const char* bad : {"=", "=<", "<>", "eq", "", "==="}) EXPECT_FALSE(Comparison::Parse(bad, op)) << bad;
}

}  // namespace
}  // namespace varn::test
