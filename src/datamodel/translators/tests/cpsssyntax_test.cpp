/*
 * Checks how CpssSyntax maps syntax numbers to their leaf and set forms, to the text written for
 * them and back from that text to a number. The tables use plain numbers, which S turns into enum
 * values, so they can also hold numbers that no syntax has. Most rows ask both the static function
 * and an object built from the same syntax, and the two must agree. The mappings lose information,
 * so the last test spells out where a round trip ends on a different syntax.
 */
#include <gtest/gtest.h>

#include "datamodel/translators/cpsssyntax.h"

namespace cpsssyntax_test {

using CS = CpssSyntax;

// Casts without any check, so the tables can pass numbers such as 0 and 400 and test the fallback
// answers.
CS::CpssSyntaxEnum S(int n)
{
    return static_cast<CS::CpssSyntaxEnum>(n);
}

// The two mappings aren't inverses. 401 has the set form 418, whose leaf is 401 again, but 402 and
// 403 share the set form 419, whose leaf is 403. Asking a set for its set form gives 419, and
// unknown numbers fall back to leaf 403 and set 419.
TEST(CpssSyntax, LeafAndSetForms)
{
    const struct {
        int syntax;
        int leaf;
        int set;
    } cases[] = {
        {401, 401, 418}, {402, 402, 419}, {403, 403, 419}, {404, 404, 420}, {405, 405, 423}, {406, 406, 421},
        {407, 407, 422}, {408, 408, 424}, {409, 409, 425}, {410, 410, 426}, {411, 411, 427}, {412, 412, 428},
        {413, 413, 429}, {414, 414, 430}, {415, 415, 431}, {416, 416, 432}, {417, 417, 419}, {418, 401, 419},
        {419, 403, 419}, {420, 404, 419}, {421, 406, 419}, {422, 407, 419}, {423, 405, 419}, {424, 408, 419},
        {425, 409, 419}, {426, 410, 419}, {427, 411, 419}, {428, 412, 419}, {429, 413, 419}, {430, 414, 419},
        {431, 415, 419}, {432, 416, 419}, {433, 403, 419}, {400, 403, 419}, {0, 403, 419},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CS::GetLeafSyntax(S(c.syntax)), c.leaf) << c.syntax;
        EXPECT_EQ(CS::Get1setOfSyntax(S(c.syntax)), c.set) << c.syntax;
        const CpssSyntax value(S(c.syntax));
        EXPECT_EQ(value.GetLeafSyntax(), c.leaf);
        EXPECT_EQ(value.Get1setOfSyntax(), c.set);
    }
}

// Case and spacing count: "integer" gives 401, while "Integer" and "integer " with its trailing
// space give 433, as do the empty text and a debug name.
TEST(CpssSyntax, SyntaxStringsConvertByExactMatch)
{
    const struct {
        const char* text;
        int syntax;
    } cases[] = {
        {"keyword", 403},       {"name", 406},         {"1setOf", 417},     {"collection", 416},
        {"integer", 401},       {"rangeOfInteger", 408}, {"text", 405},     {"boolean", 402},
        {"enum", 404},          {"mimeMediaType", 409}, {"uri", 407},       {"resolution", 410},
        {"octetString", 411},   {"dateTime", 412},     {"Integer", 433},    {"", 433},
        {"ECPSS_INTEGER", 433}, {"integer ", 433},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CS::GetSimpleSyntaxEnum(c.text), c.syntax) << c.text;
        EXPECT_EQ(CpssSyntax(CXString(c.text)).GetSyntaxEnum(), c.syntax) << c.text;
    }
}

// Debug names are the enumerator names and separate from the written texts; a value without a name
// gives "UNKNOWN!".
TEST(CpssSyntax, DebugNamesAndComparison)
{
    EXPECT_EQ(CS::GetDebugDisplayString(CS::ECPSS_INTEGER).ToUtf8(), "ECPSS_INTEGER");
    EXPECT_EQ(CS::GetDebugDisplayString(CS::ECPSS_KEYWORD_OR_NAME).ToUtf8(), "ECPSS_KEYWORD_OR_NAME");
    EXPECT_EQ(CS::GetDebugDisplayString(CS::ECPSS_1SETOF).ToUtf8(), "ECPSS_1SETOF");
    EXPECT_EQ(CS::GetDebugDisplayString(CS::ECPSS_1SETOF_RANGEOFDIMENSION).ToUtf8(), "ECPSS_1SETOF_RANGEOFDIMENSION");
    EXPECT_EQ(CS::GetDebugDisplayString(CS::ECPSS_1SETOF_COLLECTION).ToUtf8(), "ECPSS_1SETOF_COLLECTION");
    EXPECT_EQ(CS::GetDebugDisplayString(CS::ECPSS_NO_SYNTAX).ToUtf8(), "UNKNOWN!");
    EXPECT_EQ(CS::GetDebugDisplayString(S(400)).ToUtf8(), "UNKNOWN!");
    EXPECT_EQ(CpssSyntax(CS::ECPSS_TEXT).GetDumpDisplayString(true).ToUtf8(), "ECPSS_TEXT");

    EXPECT_TRUE(CpssSyntax(CS::ECPSS_TEXT) == CpssSyntax(CS::ECPSS_TEXT));
    EXPECT_FALSE(CpssSyntax(CS::ECPSS_TEXT) == CpssSyntax(CS::ECPSS_NAME));
    // Starts out as a different syntax, so the check after the assignment can't pass on the
    // initial value.
    CpssSyntax assigned(CS::ECPSS_URI);
    assigned = CpssSyntax(CS::ECPSS_ENUM);
    EXPECT_EQ(assigned.GetSyntaxEnum(), CS::ECPSS_ENUM);
}

// Space preservation follows the leaf, not the text: 421 and 423 write no text, yet they preserve
// spaces because their leaves are 406 and 405.
TEST(CpssSyntax, SyntaxStringsAndSpacePreservationFollowTheTable)
{
    const struct {
        int syntax;
        const char* text;
        bool preserve;
    } cases[] = {
        {401, "integer", false},        {402, "boolean", false},    {403, "keyword", false},
        {404, "enum", false},           {405, "text", true},        {406, "name", true},
        {407, "uri", false},            {408, "rangeOfInteger", false}, {409, "mimeMediaType", false},
        {410, "resolution", false},     {411, "octetString", false}, {412, "dateTime", false},
        {413, "integer", false},        {414, "rangeOfInteger", false}, {415, "", false},
        {416, "collection", false},     {417, "1setOf", false},     {418, "", false},
        {419, "", false},               {420, "", false},           {421, "", true},
        {422, "", false},               {423, "", true},            {424, "", false},
        {425, "", false},               {426, "", false},           {427, "", false},
        {428, "", false},               {429, "", false},           {430, "", false},
        {431, "", false},               {432, "", false},           {433, "", false},
        {400, "", false},
    };
    for (const auto& c : cases) {
        const CpssSyntax syntax(S(c.syntax));
        EXPECT_EQ(CS::GetSyntaxString(S(c.syntax)).ToUtf8(), c.text) << c.syntax;
        EXPECT_EQ(syntax.GetSyntaxString().ToUtf8(), c.text) << c.syntax;
        EXPECT_EQ(syntax.RequiresCpssSpacePreserve(), c.preserve) << c.syntax;
        // A single form that is its own leaf writes its simple text as its text.
        if (c.syntax >= 401 && c.syntax <= 417 && c.syntax != 415) {
            // The flag changes nothing for these syntaxes, so both values must give the same text.
            // 415 is left out of the range because its own text is empty.
            EXPECT_EQ(syntax.GetSimpleSyntaxString(false).ToUtf8(), c.text) << c.syntax;
            EXPECT_EQ(syntax.GetSimpleSyntaxString(true).ToUtf8(), c.text) << c.syntax;
        }
    }
}

TEST(CpssSyntax, TextsReadBackAsTheSyntaxTheyNameAndKeywordOrNameResolves)
{
    // Every written text names a syntax again; dimensions come back as integers.
    for (int n = 401; n <= 433; ++n) {
        const CXString text = CS::GetSyntaxString(S(n));
        // Seeded with a real syntax, so that a failed lookup is seen to overwrite it with
        // ECPSS_NO_SYNTAX and not merely to leave it alone.
        CS::CpssSyntaxEnum read = CS::ECPSS_INTEGER;
        EXPECT_EQ(CS::IsValidSyntaxString(text, read), !text.IsEmpty()) << n;
        EXPECT_EQ(CS::IsValidSyntaxString(text), !text.IsEmpty()) << n;
        if (!text.IsEmpty()) {
            // Two texts are shared: 413 writes "integer", which reads back as 401, and 414 writes
            // "rangeOfInteger", which reads back as 408. Every other written text returns its own
            // number.
            EXPECT_EQ(read, n == 413 ? 401 : n == 414 ? 408 : n) << n;
        } else {
            EXPECT_EQ(read, CS::ECPSS_NO_SYNTAX) << n;
        }
    }
    EXPECT_FALSE(CS::IsValidSyntaxString("Integer"));

    // The flag settles keyword-or-name: true picks name and false picks keyword, for the set form
    // as well as the single one.
    EXPECT_EQ(CS::GetSimpleSyntax(CS::ECPSS_1SETOF_KEYWORD_OR_NAME, true), CS::ECPSS_NAME);
    EXPECT_EQ(CS::GetSimpleSyntax(CS::ECPSS_1SETOF_KEYWORD_OR_NAME, false), CS::ECPSS_KEYWORD);
    EXPECT_EQ(CpssSyntax(CS::ECPSS_KEYWORD_OR_NAME).GetSimpleSyntax(true), CS::ECPSS_NAME);
    // Where the leaf is already a single syntax the flag has no say, so a set of texts stays text.
    EXPECT_EQ(CpssSyntax(CS::ECPSS_1SETOF_TEXT).GetSimpleSyntax(true), CS::ECPSS_TEXT);
    EXPECT_EQ(CpssSyntax(CS::ECPSS_1SETOF_KEYWORD_OR_NAME).GetSimpleSyntaxString(true).ToUtf8(), "name");
    // The fallback for no syntax is keyword, even with the flag that would pick name for
    // keyword-or-name.
    EXPECT_EQ(CpssSyntax(CS::ECPSS_NO_SYNTAX).GetSimpleSyntax(true), CS::ECPSS_KEYWORD);
}

}  // namespace cpsssyntax_test
