// The syntax a feature's or capability's values have in the CPSS vocabulary
// of the XML documents: which "syntax" attribute an element carries, how its
// text is written and read back, and whether its white space is kept. A
// small value class: one enumerator, compared by number.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class CpssSyntax {
public:
    enum CpssSyntaxEnum : std::int32_t {
        ECPSS_INTEGER = 401,
        ECPSS_BOOLEAN = 402,
        ECPSS_KEYWORD = 403,
        ECPSS_ENUM = 404,
        ECPSS_TEXT = 405,
        ECPSS_NAME = 406,
        ECPSS_URI = 407,
        ECPSS_RANGE = 408,
        ECPSS_MIMEMEDIA = 409,
        ECPSS_RESOLUTION = 410,
        ECPSS_OCTETSTRING = 411,
        ECPSS_DATETIME = 412,
        ECPSS_DIMENSION = 413,
        ECPSS_RANGEOFDIMENSION = 414,
        ECPSS_KEYWORD_OR_NAME = 415,
        ECPSS_COLLECTION = 416,
        ECPSS_1SETOF = 417,
        ECPSS_1SETOF_INTEGER = 418,
        ECPSS_1SETOF_KEYWORD = 419,
        ECPSS_1SETOF_ENUM = 420,
        ECPSS_1SETOF_NAME = 421,
        ECPSS_1SETOF_URI = 422,
        ECPSS_1SETOF_TEXT = 423,
        ECPSS_1SETOF_RANGE = 424,
        ECPSS_1SETOF_MIMEMEDIA = 425,
        ECPSS_1SETOF_RESOLUTION = 426,
        ECPSS_1SETOF_OCTETSTRING = 427,
        ECPSS_1SETOF_DATETIME = 428,
        ECPSS_1SETOF_DIMENSION = 429,
        ECPSS_1SETOF_RANGEOFDIMENSION = 430,
        ECPSS_1SETOF_KEYWORD_OR_NAME = 431,
        ECPSS_1SETOF_COLLECTION = 432,
        ECPSS_NO_SYNTAX = 433,  // names no syntax: what a text that names none converts to
    };

    CpssSyntax(CpssSyntaxEnum syntax) : m_syntax(syntax) {}  // NOLINT: the enumerator is the value
    // The syntax a CPSS syntax string names (GetSimpleSyntaxEnum).
    explicit CpssSyntax(const CXString& text) : m_syntax(GetSimpleSyntaxEnum(text)) {}
    CpssSyntax(const CpssSyntax& other) = default;
    CpssSyntax& operator=(const CpssSyntax& other) = default;
    ~CpssSyntax() = default;

    CpssSyntaxEnum GetSyntaxEnum() const { return m_syntax; }

    // Whether the text names a syntax; the second form also hands out what
    // it names (ECPSS_NO_SYNTAX included).
    static bool IsValidSyntaxString(const CXString& text);
    static bool IsValidSyntaxString(const CXString& text, CpssSyntaxEnum& syntax);

    // The syntax of one member: a set form gives its single form; the single
    // forms and ECPSS_1SETOF stay; anything else gives ECPSS_KEYWORD.
    CpssSyntaxEnum GetLeafSyntax() const { return GetLeafSyntax(m_syntax); }
    static CpssSyntaxEnum GetLeafSyntax(CpssSyntaxEnum syntax);

    // The set form; a syntax without one (boolean, the set forms themselves,
    // anything unknown) gives ECPSS_1SETOF_KEYWORD.
    CpssSyntaxEnum Get1setOfSyntax() const { return Get1setOfSyntax(m_syntax); }
    static CpssSyntaxEnum Get1setOfSyntax(CpssSyntaxEnum syntax);

    // The leaf syntax, with keyword-or-name resolved: a name when isName,
    // else a keyword.
    CpssSyntaxEnum GetSimpleSyntax(bool isName) const { return GetSimpleSyntax(m_syntax, isName); }
    static CpssSyntaxEnum GetSimpleSyntax(CpssSyntaxEnum syntax, bool isName);

    // The text of the "syntax" attribute: empty for keyword-or-name, the set
    // forms but ECPSS_1SETOF, and anything unknown. Dimensions are written
    // as integers, so a syntax read back from text is never a dimension.
    CXString GetSyntaxString() const { return GetSyntaxString(m_syntax); }
    static CXString GetSyntaxString(CpssSyntaxEnum syntax);
    // The syntax string of the simple syntax: the same text as
    // GetSyntaxString for the single forms; a set form gives that of its
    // leaf, keyword-or-name that of the name or keyword it resolves to.
    CXString GetSimpleSyntaxString(bool isName) const { return GetSyntaxString(GetSimpleSyntax(isName)); }

    // Text of this syntax keeps its white space (text and name, single or set).
    bool RequiresCpssSpacePreserve() const;

    // The syntax a CPSS syntax string ("integer", "keyword", "1setOf", ...)
    // names, by exact match; ECPSS_NO_SYNTAX for any other text.
    static CpssSyntaxEnum GetSimpleSyntaxEnum(const CXString& text);

    // The enumerator's name, "UNKNOWN!" for any other number (433 included).
    static CXString GetDebugDisplayString(CpssSyntaxEnum syntax);
    CXString GetDumpDisplayString(bool) const { return GetDebugDisplayString(m_syntax); }
    void Dump() const {}

    friend bool operator==(const CpssSyntax& a, const CpssSyntax& b) { return a.m_syntax == b.m_syntax; }

private:
    CpssSyntaxEnum m_syntax;
};
