#include "datamodel/translators/cpsssyntax.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace {

const char* const kNames[] = {
    "ECPSS_INTEGER",          "ECPSS_BOOLEAN",
    "ECPSS_KEYWORD",          "ECPSS_ENUM",
    "ECPSS_TEXT",             "ECPSS_NAME",
    "ECPSS_URI",              "ECPSS_RANGE",
    "ECPSS_MIMEMEDIA",        "ECPSS_RESOLUTION",
    "ECPSS_OCTETSTRING",      "ECPSS_DATETIME",
    "ECPSS_DIMENSION",        "ECPSS_RANGEOFDIMENSION",
    "ECPSS_KEYWORD_OR_NAME",  "ECPSS_COLLECTION",
    "ECPSS_1SETOF",           "ECPSS_1SETOF_INTEGER",
    "ECPSS_1SETOF_KEYWORD",   "ECPSS_1SETOF_ENUM",
    "ECPSS_1SETOF_NAME",      "ECPSS_1SETOF_URI",
    "ECPSS_1SETOF_TEXT",      "ECPSS_1SETOF_RANGE",
    "ECPSS_1SETOF_MIMEMEDIA", "ECPSS_1SETOF_RESOLUTION",
    "ECPSS_1SETOF_OCTETSTRING", "ECPSS_1SETOF_DATETIME",
    "ECPSS_1SETOF_DIMENSION", "ECPSS_1SETOF_RANGEOFDIMENSION",
    "ECPSS_1SETOF_KEYWORD_OR_NAME", "ECPSS_1SETOF_COLLECTION",
};
static_assert(std::size(kNames) == CpssSyntax::ECPSS_1SETOF_COLLECTION - CpssSyntax::ECPSS_INTEGER + 1);

struct SyntaxPair {
    CpssSyntax::CpssSyntaxEnum single;
    CpssSyntax::CpssSyntaxEnum set;
};

// Single forms with a set form of their own. ECPSS_1SETOF_KEYWORD stands in
// for the rest, so it is left out here (keyword and boolean map to it anyway).
const SyntaxPair kSetForms[] = {
    {CpssSyntax::ECPSS_INTEGER, CpssSyntax::ECPSS_1SETOF_INTEGER},
    {CpssSyntax::ECPSS_ENUM, CpssSyntax::ECPSS_1SETOF_ENUM},
    {CpssSyntax::ECPSS_NAME, CpssSyntax::ECPSS_1SETOF_NAME},
    {CpssSyntax::ECPSS_URI, CpssSyntax::ECPSS_1SETOF_URI},
    {CpssSyntax::ECPSS_TEXT, CpssSyntax::ECPSS_1SETOF_TEXT},
    {CpssSyntax::ECPSS_RANGE, CpssSyntax::ECPSS_1SETOF_RANGE},
    {CpssSyntax::ECPSS_MIMEMEDIA, CpssSyntax::ECPSS_1SETOF_MIMEMEDIA},
    {CpssSyntax::ECPSS_RESOLUTION, CpssSyntax::ECPSS_1SETOF_RESOLUTION},
    {CpssSyntax::ECPSS_OCTETSTRING, CpssSyntax::ECPSS_1SETOF_OCTETSTRING},
    {CpssSyntax::ECPSS_DATETIME, CpssSyntax::ECPSS_1SETOF_DATETIME},
    {CpssSyntax::ECPSS_DIMENSION, CpssSyntax::ECPSS_1SETOF_DIMENSION},
    {CpssSyntax::ECPSS_RANGEOFDIMENSION, CpssSyntax::ECPSS_1SETOF_RANGEOFDIMENSION},
    {CpssSyntax::ECPSS_KEYWORD_OR_NAME, CpssSyntax::ECPSS_1SETOF_KEYWORD_OR_NAME},
    {CpssSyntax::ECPSS_COLLECTION, CpssSyntax::ECPSS_1SETOF_COLLECTION},
};

struct SyntaxString {
    const char* text;
    CpssSyntax::CpssSyntaxEnum syntax;
};

// In the order a text is compared with them.
const SyntaxString kSyntaxStrings[] = {
    {"keyword", CpssSyntax::ECPSS_KEYWORD},
    {"name", CpssSyntax::ECPSS_NAME},
    {"1setOf", CpssSyntax::ECPSS_1SETOF},
    {"collection", CpssSyntax::ECPSS_COLLECTION},
    {"integer", CpssSyntax::ECPSS_INTEGER},
    {"rangeOfInteger", CpssSyntax::ECPSS_RANGE},
    {"text", CpssSyntax::ECPSS_TEXT},
    {"boolean", CpssSyntax::ECPSS_BOOLEAN},
    {"enum", CpssSyntax::ECPSS_ENUM},
    {"mimeMediaType", CpssSyntax::ECPSS_MIMEMEDIA},
    {"uri", CpssSyntax::ECPSS_URI},
    {"resolution", CpssSyntax::ECPSS_RESOLUTION},
    {"octetString", CpssSyntax::ECPSS_OCTETSTRING},
    {"dateTime", CpssSyntax::ECPSS_DATETIME},
};
constexpr std::size_t kSyntaxStringCount = std::size(kSyntaxStrings);

// The fourteen strings as wide text, made once for the process.
const CXString* SyntaxStringConstants()
{
    static const std::array<CXString, kSyntaxStringCount> constants = [] {
        std::array<CXString, kSyntaxStringCount> made;
        for (std::size_t i = 0; i < kSyntaxStringCount; ++i) {
            made[i] = CXString(kSyntaxStrings[i].text);
        }
        return made;
    }();
    return constants.data();
}

// The syntax whose text a single form writes: dimensions are integers on
// the wire; keyword-or-name and the set forms but ECPSS_1SETOF have none.
CpssSyntax::CpssSyntaxEnum WrittenAs(CpssSyntax::CpssSyntaxEnum syntax)
{
    switch (syntax) {
    case CpssSyntax::ECPSS_DIMENSION:
        return CpssSyntax::ECPSS_INTEGER;
    case CpssSyntax::ECPSS_RANGEOFDIMENSION:
        return CpssSyntax::ECPSS_RANGE;
    default:
        return syntax;
    }
}

}  // namespace

CpssSyntax::CpssSyntaxEnum CpssSyntax::GetLeafSyntax(CpssSyntaxEnum syntax)
{
    if (syntax >= ECPSS_INTEGER && syntax <= ECPSS_1SETOF) {
        return syntax;
    }
    if (syntax == ECPSS_1SETOF_KEYWORD) {
        return ECPSS_KEYWORD;
    }
    for (const SyntaxPair& pair : kSetForms) {
        if (pair.set == syntax) {
            return pair.single;
        }
    }
    return ECPSS_KEYWORD;
}

CpssSyntax::CpssSyntaxEnum CpssSyntax::Get1setOfSyntax(CpssSyntaxEnum syntax)
{
    for (const SyntaxPair& pair : kSetForms) {
        if (pair.single == syntax) {
            return pair.set;
        }
    }
    return ECPSS_1SETOF_KEYWORD;
}

CpssSyntax::CpssSyntaxEnum CpssSyntax::GetSimpleSyntax(CpssSyntaxEnum syntax, bool isName)
{
    const CpssSyntaxEnum leaf = GetLeafSyntax(syntax);
    if (leaf == ECPSS_KEYWORD_OR_NAME) {
        return isName ? ECPSS_NAME : ECPSS_KEYWORD;
    }
    return leaf;
}

CpssSyntax::CpssSyntaxEnum CpssSyntax::GetSimpleSyntaxEnum(const CXString& text)
{
    const CXString* constants = SyntaxStringConstants();
    for (std::size_t i = 0; i < kSyntaxStringCount; ++i) {
        if (text.compare(constants[i]) == 0) {
            return kSyntaxStrings[i].syntax;
        }
    }
    return ECPSS_NO_SYNTAX;
}

bool CpssSyntax::IsValidSyntaxString(const CXString& text)
{
    return GetSimpleSyntaxEnum(text) != ECPSS_NO_SYNTAX;
}

bool CpssSyntax::IsValidSyntaxString(const CXString& text, CpssSyntaxEnum& syntax)
{
    syntax = GetSimpleSyntaxEnum(text);
    return syntax != ECPSS_NO_SYNTAX;
}

CXString CpssSyntax::GetSyntaxString(CpssSyntaxEnum syntax)
{
    if (syntax < ECPSS_INTEGER || syntax > ECPSS_1SETOF) {
        return CXString();
    }
    const CpssSyntaxEnum written = WrittenAs(syntax);
    const CXString* constants = SyntaxStringConstants();
    for (std::size_t i = 0; i < kSyntaxStringCount; ++i) {
        if (kSyntaxStrings[i].syntax == written) {
            return constants[i];
        }
    }
    return CXString();
}

bool CpssSyntax::RequiresCpssSpacePreserve() const
{
    switch (m_syntax) {
    case ECPSS_TEXT:
    case ECPSS_NAME:
    case ECPSS_1SETOF_NAME:
    case ECPSS_1SETOF_TEXT:
        return true;
    default:
        return false;
    }
}

CXString CpssSyntax::GetDebugDisplayString(CpssSyntaxEnum syntax)
{
    if (syntax < ECPSS_INTEGER || syntax > ECPSS_1SETOF_COLLECTION) {
        return "UNKNOWN!";
    }
    return kNames[syntax - ECPSS_INTEGER];
}
