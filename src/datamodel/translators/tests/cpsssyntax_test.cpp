#include <gtest/gtest.h>

#include "datamodel/translators/cpsssyntax.h"

namespace cpsssyntax_test {

using CS = CpssSyntax;

CS::CpssSyntaxEnum S(int n)
{
    return static_cast<CS::CpssSyntaxEnum>(n);
}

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
    CpssSyntax assigned(CS::ECPSS_URI);
    assigned = CpssSyntax(CS::ECPSS_ENUM);
    EXPECT_EQ(assigned.GetSyntaxEnum(), CS::ECPSS_ENUM);
}

}  // namespace cpsssyntax_test
