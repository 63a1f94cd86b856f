// Which characters the accounting prompt's fields take, by the device
// family's filter variant (0 to 4): what a typed character or a paste may
// put into the user id, account id, billing id and the two passcodes.
// Backspace is taken by every filter; other control characters by none.
// The ids go into the job's header as they are, in quoted values: an id
// field takes no character such a value cannot carry (the double quote, the
// C1 controls, DEL, the line and paragraph separators), whatever its
// variant, so that the job never bills another id than the one typed.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class AccountingInputFilter {
public:
    enum class Field { kUserId, kAccountId, kBillingId, kUserPasscode, kBillingPasscode };

    // commaAllowed: variant 0's comma rule (short ids and a product that is
    // not one of the comma-excluded models).
    AccountingInputFilter(std::int32_t variant, Field field, bool commaAllowed);

    // Whether the variant filters this field at all.
    static bool IsFiltered(std::int32_t variant, Field field);
    // Variant 2's billing passcode: typing is free, a paste is refused.
    bool RefusesPaste() const;
    bool Accepts(char16_t c) const;
    // The text with every character the filter rejects removed.
    CXString Filtered(const CXString& text) const;
    // What the field takes, as a person reads it ("ASCII letters and
    // digits", then the signs one by one): the end of the sentence "The
    // user ID may hold only ...".
    CXString DescribeAccepted() const;

    // Variant 0's comma rule for the record: short ids and a product that is
    // not on the "AccountingCommaExcluded" list.
    static bool CommaAllowed(bool longIds, const CXString& productId);

private:
    std::int32_t m_iVariant;
    Field m_eField;
    bool m_bCommaAllowed;
};
