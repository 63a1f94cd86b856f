// When the accounting prompt's OK may be pressed, by template and accounting
// system, from what the fields hold; and which fields the four table-driven
// systems use.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

struct AccountingFieldState {
    CXString userId;
    CXString accountId;
    CXString billingId;
    CXString userPasscode;
    CXString billingPasscode;
    bool listMode = false;
    bool accountSelected = false;
    // The type selector's index; -1 none.
    std::int32_t typeIndex = -1;
    // Template 7: the ids are entered at the device (radio 1013).
    bool enterAtDevice = false;
};

class AccountingOkRule {
public:
    enum class Use { kRequired, kOptional, kNotUsed };
    struct FieldUse {
        Use userId, userPasscode, accountId, billingId, billingPasscode;
    };

    // Not blank: holds a character other than a blank.
    static bool IsGiven(const CXString& text);
    // The four table-driven systems' field use; false for other systems.
    static bool TableFieldUse(std::int32_t system, FieldUse& use);
    static bool IsEnabled(std::int32_t templateId, std::int32_t system, const AccountingFieldState& state);
};
