/*
 * Works out from a snapshot of the prompt's fields whether OK may be pressed. IsEnabled tries
 * three groups of rules in order: templates 1 and 7, then five systems with rules written out,
 * then the systems TableFieldUse describes, whose fields go through FieldFine one by one. Nothing
 * is stored between calls, so the caller has to ask again after a field changes.
 */
#include "complugins/dialogs/accountingokrule.h"

namespace accountingokrule_detail {

constexpr std::int32_t kStandard = 7621;
constexpr std::int32_t kUserOnly = 7623;
constexpr std::int32_t kAccountOnly = 7624;
constexpr std::int32_t kBillingOnly = 7625;
constexpr std::int32_t kUserAndAccount = 7626;
constexpr std::int32_t kAll = 7627;
constexpr std::int32_t kLocalBillingSecure = 7628;
constexpr std::int32_t kNetworkBilling = 7629;
constexpr std::int32_t kInternal = 7630;
constexpr std::int32_t kBilling = 7631;

using Use = AccountingOkRule::Use;

// An optional field is empty or, when something is typed, not blanks only.
bool OptionalFine(const CXString& text)
{
    return text.IsEmpty() || AccountingOkRule::IsGiven(text);
}

bool FieldFine(Use use, const CXString& text)
{
    switch (use) {
    case Use::kRequired:
        return AccountingOkRule::IsGiven(text);
    case Use::kOptional:
        return OptionalFine(text);
    case Use::kNotUsed:
        return true;
    }
    return true;
}

}  // namespace accountingokrule_detail

bool AccountingOkRule::IsGiven(const CXString& text)
{
    using namespace accountingokrule_detail;
    // Only the space counts as blank: "" and three spaces are not given, while " 7 " or a lone tab
    // is. The text is only looked at, not trimmed.
    return text.Str().find_first_not_of(u' ') != std::u16string::npos;
}

// The values stand in FieldUse's order (user id, user passcode, account id, billing id, billing
// passcode), which differs from the order in AccountingFieldState. For kNetworkBilling the two
// required values are therefore the user id and the account id. On false, use is left untouched.
bool AccountingOkRule::TableFieldUse(std::int32_t system, FieldUse& use)
{
    using namespace accountingokrule_detail;
    switch (system) {
    case kInternal:
        use = {Use::kRequired, Use::kOptional, Use::kNotUsed, Use::kNotUsed, Use::kNotUsed};
        return true;
    case kNetworkBilling:
        use = {Use::kRequired, Use::kNotUsed, Use::kRequired, Use::kNotUsed, Use::kNotUsed};
        return true;
    case kLocalBillingSecure:
        use = {Use::kRequired, Use::kOptional, Use::kOptional, Use::kNotUsed, Use::kNotUsed};
        return true;
    case kBilling:
        use = {Use::kNotUsed, Use::kNotUsed, Use::kNotUsed, Use::kRequired, Use::kOptional};
        return true;
    default:
        return false;
    }
}

bool AccountingOkRule::IsEnabled(std::int32_t templateId, std::int32_t system, const AccountingFieldState& state)
{
    using namespace accountingokrule_detail;
    // Has to come before the next test, which would ask for a user id that is not typed here.
    if (templateId == 7 && state.enterAtDevice) {
        return true;
    }
    if (templateId == 1 || templateId == 7) {
        if (state.listMode) {
            // Type 0 needs no account; any other index, -1 included, needs one selected in the
            // list.
            return IsGiven(state.userId) && (state.accountSelected || state.typeIndex == 0);
        }
        if (!IsGiven(state.userId)) {
            return false;
        }
        // A typed account id is demanded only for kStandard with type 1 or 2. With user "ann" and
        // no account id, type 1 gives false and type 0 gives true.
        return !(system == kStandard && (state.typeIndex == 1 || state.typeIndex == 2)) || IsGiven(state.accountId);
    }
    const bool account = state.listMode ? state.accountSelected : IsGiven(state.accountId);
    switch (system) {
    case kUserOnly:
        return IsGiven(state.userId) && OptionalFine(state.userPasscode);
    case kAccountOnly:
        return account;
    case kUserAndAccount:
        return IsGiven(state.userId) && account;
    case kAll:
        return IsGiven(state.userId) && account && IsGiven(state.billingId);
    case kBillingOnly:
        return IsGiven(state.billingId);
    default:
        break;
    }
    FieldUse use{};
    // A system that has neither a case above nor a table row keeps OK disabled.
    if (!TableFieldUse(system, use)) {
        return false;
    }
    if (!FieldFine(use.userId, state.userId) || !FieldFine(use.userPasscode, state.userPasscode)) {
        return false;
    }
    if (state.listMode) {
        if (use.accountId == Use::kRequired && !state.accountSelected) {
            return false;
        }
        // Only kLocalBillingSecure has an optional account id, and it uses no billing field, so
        // returning here skips no check. A new row with both an optional account and billing
        // fields would lose its billing checks in list mode.
        if (use.accountId == Use::kOptional) {
            // In list mode an optional account ends the check.
            return true;
        }
    } else if (!FieldFine(use.accountId, state.accountId)) {
        return false;
    }
    if (!FieldFine(use.billingId, state.billingId)) {
        return false;
    }
    // A billing passcode of blanks only is refused while the billing id is given.
    if (IsGiven(state.billingId) && !state.billingPasscode.IsEmpty() && !IsGiven(state.billingPasscode) &&
        use.billingPasscode != Use::kNotUsed) {
        return false;
    }
    // For kBilling with billing id "42", an empty passcode gives true and a passcode of two spaces
    // gives false.
    return FieldFine(use.billingPasscode, state.billingPasscode);
}
