/*
 * Implements what values of every kind share: the specified flag, the link to the holding node,
 * the checked cast to a list and the kind names. A change to the flag opens a ChangeBracket, which
 * forwards to the node's BeginChange and EndChange. A value without a node changes with no bracket
 * at all.
 */
#include "datamodel/attributes/attributevalue.h"

#include <iterator>

#include "datamodel/attributes/listvalue.h"
#include "datamodel/transactions/transactor.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kAttributeValueSource = "datamodel/attributes/attributevalue";

}  // namespace

AttributeValue::~AttributeValue() = default;

// Only records the pointer, which is not owned, so the node must unbind or outlive the value.
void AttributeValue::ProcessTransactorChange(Transactor* transactor)
{
    m_pTransactor = transactor;
}

CXString AttributeValue::GetDumpDisplayString(bool) const
{
    return TavikUtilities::formatString("%s is %s", GetTypeDebugDisplayString(),
                                        m_bSpecified ? "Specified" : "Unspecified");
}

void AttributeValue::SetIsSpecified(bool specified)
{
    // A refusal returns silently before any bracket is opened. Clearing the flag never consults
    // OkToSetToSpecified.
    if (specified && !OkToSetToSpecified()) {
        return;
    }
    // Opens even when the flag already has the requested value.
    ChangeBracket bracket(*this);
    m_bSpecified = specified;
}

void AttributeValue::BeginChange()
{
    if (m_pTransactor != nullptr) {
        m_pTransactor->BeginChange();
    }
}

void AttributeValue::EndChange()
{
    if (m_pTransactor != nullptr) {
        m_pTransactor->EndChange();
    }
}

// Every list derives from ListValue, the one class that answers IsList()
// with true, so the check stands in for a dynamic_cast: tree walks ask for
// the list of each level they pass, and the cast's type-name comparisons
// cost more than the look-up they serve.
ListValue& AttributeValue::GetListValue()
{
    if (!IsList()) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kAttributeValueSource, __LINE__,
                                                                 "AttributeValue::GetListValue");
    }
    return static_cast<ListValue&>(*this);
}

const ListValue& AttributeValue::GetListValue() const
{
    if (!IsList()) {
        ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kAttributeValueSource, __LINE__,
                                                                 "AttributeValue::GetListValue");
    }
    return static_cast<const ListValue&>(*this);
}

CXString AttributeValue::GetDebugDisplayString(AttributeValueEnum kind)
{
    static const char* const kNames[] = {
        "AVTE_UNSPECIFIED",      "AVTE_OPTION",       "AVTE_INTEGER",          "AVTE_DIMENSION",
        "AVTE_STRING",           "AVTE_BOOLEAN",      "AVTE_RANGEOFINTEGER",   "AVTE_RANGEOFDIMENSION",
        "AVTE_PAGESIZE",         "AVTE_RESOLUTION",   "AVTE_LISTOFVALUES",     "AVTE_LISTOFATTRIBUTES",
        "AVTE_BYTES",            "AVTE_DATETIME",
    };
    // Kinds can come from stored numbers, so the range is checked before the table is indexed.
    if (kind < AVTE_UNSPECIFIED || kind > AVTE_DATETIME) {
        return "UNKNOWN!";
    }
    // Kinds start at 1, so the last kind's number equals the count of names: 14 for both.
    static_assert(std::size(kNames) == AVTE_DATETIME);
    // AVTE_STRING is 5, so it reads entry 4.
    return kNames[kind - AVTE_UNSPECIFIED];
}
