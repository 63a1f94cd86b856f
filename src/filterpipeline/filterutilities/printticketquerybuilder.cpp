/*
 * Builds an XPath query over a print ticket step by step, in one growing string. The order of the
 * Add calls is the order of the steps, and each step joins an axis, the element prefix, the
 * element name and mostly a test on the name attribute. The prefix is used as given, so it must
 * bring its own colon, as in psf: for psf:Feature. Every addition ends in Append, and errors leave
 * as TavikComException. GetQuery hands out a copy, so building can go on afterwards.
 */
#include "filterpipeline/filterutilities/printticketquerybuilder.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "toolbelt/cxstring.h"
#include "toolbelt/tavikcomexception.h"

namespace {

const char* const kPrintTicketQueryBuilderSource = "filterpipeline/filterutilities/printticketquerybuilder";

// The text as an XPath 1.0 string literal. XPath has no escape inside a
// literal, so a text holding a double quote is joined from pieces with
// concat(), the quotes themselves written as '"'.
CXString QueryBuilderLiteral(const CXString& text)
{
    // Without a double quote the text can stand between double quotes as it is; a single quote in
    // it does no harm there.
    if (text.Find(u'"') < 0) {
        return CXString("\"") + text + CXString("\"");
    }
    // Traced for a"b: the loop adds "a", then '"', then "b", and the result is concat("a", '"',
    // "b"). A text that is just one double quote gives a single piece and comes back as '"'
    // without concat.
    CXString joined;
    int pieces = 0;
    int start = 0;
    for (;;) {
        const int quote = text.Find(u'"', start);
        const CXString piece = text.Mid(start, quote < 0 ? -1 : quote - start);
        // Empty pieces, from a quote at either end or two in a row, are left out. The count
        // decides on the comma, so only the first piece written goes without one.
        if (!piece.IsEmpty()) {
            joined += CXString(pieces++ == 0 ? "" : ", ") + CXString("\"") + piece + CXString("\"");
        }
        if (quote < 0) {
            break;
        }
        joined += CXString(pieces++ == 0 ? "'\"'" : ", '\"'");
        start = quote + 1;
    }
    // concat() takes two arguments at least; one piece stands alone.
    return pieces == 1 ? joined : CXString("concat(") + joined + CXString(")");
}

// The name prefix counts by its stored length, then up to a null in it.
CXString QueryBuilderFullName(BSTR namePrefix, const WCHAR* localName)
{
    // Prefix and local name are joined with nothing between them: psk: and PageMediaSize give
    // psk:PageMediaSize. Either may be null; with both missing the name is empty.
    CXString name;
    if (SysStringLen(namePrefix) > 0) {
        name = CXString(static_cast<const char16_t*>(namePrefix));
    }
    if (localName != nullptr) {
        name += CXString(localName);
    }
    return name;
}

}  // namespace

// An empty prefix is not refused here; the first Add call throws E_FAIL for it.
PrintTicketQueryBuilder::PrintTicketQueryBuilder(const WCHAR* prefix) : m_bstrPrefix(prefix) {}

// The initial query becomes the start of the path, and later steps are appended to it.
PrintTicketQueryBuilder::PrintTicketQueryBuilder(const WCHAR* prefix, const WCHAR* initialQuery)
    : m_bstrQuery(initialQuery), m_bstrPrefix(prefix)
{
}

PrintTicketQueryBuilder::PrintTicketQueryBuilder(const PrintTicketQueryBuilder& other) = default;

PrintTicketQueryBuilder& PrintTicketQueryBuilder::operator=(const PrintTicketQueryBuilder& other)
{
    m_bstrQuery = other.m_bstrQuery;
    m_bstrPrefix = other.m_bstrPrefix;
    return *this;
}

PrintTicketQueryBuilder::~PrintTicketQueryBuilder() = default;

// Drops the query but keeps the prefix, so the builder can be used for the next one.
void PrintTicketQueryBuilder::Clear()
{
    m_bstrQuery.Empty();
}

void PrintTicketQueryBuilder::GetQuery(BSTR* query) const
{
    const char* const method = "PrintTicketQueryBuilder::GetQuery";
    if (query == nullptr) {
        ThrowTavikComException(E_POINTER, kPrintTicketQueryBuilderSource, __LINE__, method);
    }
    // The caller's variable is freed before it is filled, so it must hold null or a valid BSTR,
    // not an uninitialised value. The caller owns the new string.
    SysFreeString(*query);
    *query = nullptr;
    // When there is no query string the caller gets null, not an empty string.
    if (m_bstrQuery.m_str != nullptr) {
        *query = SysAllocStringLen(m_bstrQuery.m_str, m_bstrQuery.Length());
        if (*query == nullptr) {
            ThrowTavikComException(E_OUTOFMEMORY, kPrintTicketQueryBuilderSource, __LINE__, method);
        }
    }
}

// Runs before a step is built, so a missing prefix throws with the query unchanged.
void PrintTicketQueryBuilder::RequireElementPrefix(const char* method) const
{
    if (m_bstrPrefix.IsEmpty()) {
        ThrowTavikComException(E_FAIL, kPrintTicketQueryBuilderSource, __LINE__, method);
    }
}

// Builds the longer string in full before it replaces the old one; a throw on the way leaves the
// query as it was.
void PrintTicketQueryBuilder::Append(const char* method, const CXString& text)
{
    const std::uint64_t held = m_bstrQuery.Length();
    const std::uint64_t added = static_cast<std::uint64_t>(text.GetLength());
    if (added > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        ThrowTavikComException(E_INVALIDARG, kPrintTicketQueryBuilderSource, __LINE__, method);
    }
    // A BSTR keeps its byte length in 32 bits. With two-byte characters 2147483647 of them make
    // 4294967294 bytes and pass, one more makes 4294967296 and throws. The sum is taken in 64 bits
    // so that it cannot wrap before the test.
    if ((held + added) * sizeof(OLECHAR) > std::numeric_limits<std::uint32_t>::max()) {
        ThrowTavikComException(HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW), kPrintTicketQueryBuilderSource, __LINE__,
                               method);
    }
    BSTR joined = SysAllocStringLen(nullptr, static_cast<UINT>(held + added));
    if (joined == nullptr) {
        ThrowTavikComException(E_OUTOFMEMORY, kPrintTicketQueryBuilderSource, __LINE__, method);
    }
    if (held > 0) {
        std::memcpy(joined, m_bstrQuery.m_str, held * sizeof(OLECHAR));
    }
    if (added > 0) {
        std::memcpy(joined + held, text.GetString(), added * sizeof(OLECHAR));
    }
    // Attach frees the old string and takes over the new one, so it has to come after the copy
    // from the old.
    m_bstrQuery.Attach(joined);
}

// With prefix psf:, axis //, element Feature and name psk:PageMediaSize the step is
// //psf:Feature[@name = "psk:PageMediaSize"]. The value flag adds /psf:Value behind the test,
// which selects the element's value child instead of the element.
void PrintTicketQueryBuilder::AddNamedStep(const char* method, const char* axis, const char* element, BSTR namePrefix,
                                           const WCHAR* localName, bool value)
{
    RequireElementPrefix(method);
    const CXString prefix(static_cast<const char16_t*>(m_bstrPrefix.m_str));
    // Joined piece by piece: the converters build these steps for every
    // feature they read or write.
    CXString step(axis);
    step += prefix;
    step += CXString(element);
    step += CXString("[@name = ");
    step += QueryBuilderLiteral(QueryBuilderFullName(namePrefix, localName));
    step += u']';
    if (value) {
        step += u'/';
        step += prefix;
        step += CXString("Value");
    }
    Append(method, step);
}

// The // axis finds the feature at any depth below what the query selects so far, or anywhere in
// the ticket when the query is empty.
void PrintTicketQueryBuilder::AddFeature(BSTR namePrefix, const WCHAR* localName)
{
    AddNamedStep("PrintTicketQueryBuilder::AddFeature", "//", "Feature", namePrefix, localName, false);
}

void PrintTicketQueryBuilder::AddProperty(BSTR namePrefix, const WCHAR* localName)
{
    AddNamedStep("PrintTicketQueryBuilder::AddProperty", "//", "Property", namePrefix, localName, false);
}

// The single slash matches direct children only, so a property of the same name nested deeper is
// not found.
void PrintTicketQueryBuilder::AddChildProperty(BSTR namePrefix, const WCHAR* localName)
{
    AddNamedStep("PrintTicketQueryBuilder::AddChildProperty", "/", "Property", namePrefix, localName, false);
}

void PrintTicketQueryBuilder::AddChildPropertyValue(BSTR namePrefix, const WCHAR* localName)
{
    AddNamedStep("PrintTicketQueryBuilder::AddChildPropertyValue", "/", "Property", namePrefix, localName, true);
}

void PrintTicketQueryBuilder::AddScoredProperty(BSTR namePrefix, const WCHAR* localName)
{
    AddNamedStep("PrintTicketQueryBuilder::AddScoredProperty", "//", "ScoredProperty", namePrefix, localName, false);
}

void PrintTicketQueryBuilder::AddParameterRef(BSTR namePrefix, const WCHAR* localName)
{
    AddNamedStep("PrintTicketQueryBuilder::AddParameterRef", "//", "ParameterRef", namePrefix, localName, false);
}

void PrintTicketQueryBuilder::AddParameterDef(BSTR namePrefix, const WCHAR* localName)
{
    AddNamedStep("PrintTicketQueryBuilder::AddParameterDef", "//", "ParameterDef", namePrefix, localName, false);
}

void PrintTicketQueryBuilder::AddParameterInit(BSTR namePrefix, const WCHAR* localName)
{
    AddNamedStep("PrintTicketQueryBuilder::AddParameterInit", "//", "ParameterInit", namePrefix, localName, false);
}

// Matches an option by its own name attribute; AddOption adds options without such a test.
void PrintTicketQueryBuilder::AddChildOptionName(BSTR namePrefix, const WCHAR* localName)
{
    AddNamedStep("PrintTicketQueryBuilder::AddChildOptionName", "/", "Option", namePrefix, localName, false);
}

void PrintTicketQueryBuilder::AddValue()
{
    const char* const method = "PrintTicketQueryBuilder::AddValue";
    RequireElementPrefix(method);
    Append(method,
           TavikUtilities::formatString("/%sValue", CXString(static_cast<const char16_t*>(m_bstrPrefix.m_str))));
}

void PrintTicketQueryBuilder::AddOption(const WCHAR* optionNamePrefix)
{
    const char* const method = "PrintTicketQueryBuilder::AddOption";
    RequireElementPrefix(method);
    const CXString prefix(static_cast<const char16_t*>(m_bstrPrefix.m_str));
    // The path so far is copied because it is needed a second time, after Append has already
    // extended the query.
    const CXString before = m_bstrQuery.m_str != nullptr
                                ? CXString(static_cast<const char16_t*>(m_bstrQuery.m_str), m_bstrQuery.Length())
                                : CXString();
    CXString optionName = optionNamePrefix != nullptr ? CXString(optionNamePrefix) : CXString();
    optionName += CXString("OptionName");
    // From a query Q with prefix psf: and name prefix psk: the result is Q/psf:Option |
    // Q/psf:ScoredProperty[@name = "psk:OptionName"]/psf:Value. The union covers both the option
    // elements and an option name held as a scored property. A step added afterwards extends only
    // the right-hand path.
    Append(method, TavikUtilities::formatString("/%sOption", prefix));
    Append(method, CXString(" | "));
    Append(method, before);
    Append(method, TavikUtilities::formatString("/%sScoredProperty[@name = %s]/%sValue", prefix,
                                                QueryBuilderLiteral(optionName), prefix));
}
