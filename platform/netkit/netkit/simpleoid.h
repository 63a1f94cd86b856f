// The request and answer records of SNMP transactions.
#pragma once

#include <cstdint>
#include <deque>

#include "toolbelt/cxstring.h"

// One object: its name going out, its value coming back.
struct SimpleOID {
    static constexpr int kMaxNameLength = 512;
    static constexpr int kMaxValueLength = 256;
    // ASN.1 tags of the value types.
    static constexpr std::int32_t kInteger = 2;
    static constexpr std::int32_t kOctetString = 4;
    static constexpr std::int32_t kObjectId = 6;

    SimpleOID() = default;
    explicit SimpleOID(const CXString& name) : m_strName(name) {}

    // Dotted decimal, with or without a leading dot; after a get-next the
    // name of the object that answered, without one.
    CXString m_strName;
    // The value as text: a number in decimal, an object id or an IP address
    // in dotted form, an octet string one octet to a unit. At most
    // kMaxValueLength units; empty when the object gave no value.
    CXString m_strValue;
    // The ASN.1 tag of the value (also of a set request's value); 0 before an answer.
    std::int32_t m_iType = 0;
    // The value as a 32-bit integer for numeric types (counters wrap), else 0.
    std::int32_t m_iValue = 0;
    // The same integer for numeric types; the length of the value text for
    // the others.
    std::int32_t m_iValueOrLength = 0;

    // The value as text to show or to compare with text. Devices send text
    // that is not plain ASCII in UTF-8, so an octet string whose octets are
    // valid UTF-8 is decoded as UTF-8; any other octet string is one octet
    // to a character (ISO 8859-1), as m_strValue holds it. Values of other
    // types are m_strValue.
    CXString GetText() const;
};

// Records for one multi-object request. Records keep their place in memory
// while the list grows.
class CSimpleOIDList {
public:
    // The argument says that the list owns its records, which it always does.
    explicit CSimpleOIDList(int ownsRecords);

    // A new record for the name at the end of the list.
    SimpleOID* AddOID(const CXString& name);
    // A copy of the record at the end of the list.
    SimpleOID* AddItem(const SimpleOID& record);
    // ExceptionIndexOutOfBounds past the end.
    SimpleOID* operator[](int index);
    const SimpleOID* operator[](int index) const;
    int GetSize() const { return static_cast<int>(m_records.size()); }

private:
    std::deque<SimpleOID> m_records;
};
