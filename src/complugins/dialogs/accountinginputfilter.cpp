/*
 * Decides, one character at a time, what a field of the accounting prompt takes. Accepts holds the
 * rule; Filtered runs a whole text through it, and DescribeAccepted asks it about the ASCII
 * characters to build its sentence, except for variant 2, whose sentences are fixed and must be
 * changed by hand along with the rule. An object holds only its three constructor values and
 * nothing changes them, so calls may come in any order.
 */
#include "complugins/dialogs/accountinginputfilter.h"

#include "deviceinterface/productidlists.h"

namespace accountinginputfilter_detail {

constexpr char16_t kBackspace = 8;

bool IsAsciiLetterOrDigit(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool IsIn(char16_t c, const char16_t* set)
{
    return std::u16string_view(set).find(c) != std::u16string_view::npos;
}

// What a quoted value of the job's header cannot carry (and the header's
// name cleaning would drop): control characters, DEL, the C1 controls, the
// double quote and the line and paragraph separators.
bool IsHeaderSafe(char16_t c)
{
    return c >= 0x20 && c != u'"' && !(c >= 0x7F && c < 0xA0) && c != 0x2028 && c != 0x2029;
}

bool IsIdField(AccountingInputFilter::Field field)
{
    using Field = AccountingInputFilter::Field;
    return field == Field::kUserId || field == Field::kAccountId || field == Field::kBillingId;
}

constexpr const char16_t* kVariant3Extra = u" -~!@#$%^&*()_=\\:/.'{|}";
constexpr const char16_t* kVariant4Extra = u"+,;<>?`][\"";
constexpr const char16_t* kGeneralAccepted = u" ();,:'./\\-=~!@#$%^*_ &";

}  // namespace accountinginputfilter_detail

// The comma flag is read only in the default branch of Accepts; variants 1 to 4 ignore it.
AccountingInputFilter::AccountingInputFilter(std::int32_t variant, Field field, bool commaAllowed)
    : m_iVariant(variant), m_eField(field), m_bCommaAllowed(commaAllowed)
{
    using namespace accountinginputfilter_detail;
}

bool AccountingInputFilter::IsFiltered(std::int32_t variant, Field field)
{
    using namespace accountinginputfilter_detail;
    if (variant == 2) {
        return true;
    }
    // Outside variant 2 the billing id and both passcodes are not filtered, so Accepts takes any
    // character for them.
    return field == Field::kUserId || field == Field::kAccountId;
}

bool AccountingInputFilter::RefusesPaste() const
{
    using namespace accountinginputfilter_detail;
    // Accepts takes everything for this field, so Filtered would let a paste through; the caller
    // has to ask here first.
    return m_iVariant == 2 && m_eField == Field::kBillingPasscode;
}

bool AccountingInputFilter::Accepts(char16_t c) const
{
    using namespace accountinginputfilter_detail;
    if (c == kBackspace) {
        return true;
    }
    if (!IsFiltered(m_iVariant, m_eField)) {
        return true;
    }
    // Comes before the switch because the sets below are wider: variant 2's range 32 to 255
    // includes DEL and the C1 controls, and variant 4's extra signs include the double quote.
    if (IsIdField(m_eField) && !IsHeaderSafe(c)) {
        return false;
    }
    switch (m_iVariant) {
    case 1:
        return IsAsciiLetterOrDigit(c);
    case 2:
        switch (m_eField) {
        case Field::kUserId:
        case Field::kBillingId:
            return c >= 32 && c <= 255;
        case Field::kAccountId:
        case Field::kUserPasscode:
            return c >= 32 && c <= 126;
        case Field::kBillingPasscode:
            return true;
        }
        return false;
    case 3:
        return IsAsciiLetterOrDigit(c) || IsIn(c, kVariant3Extra);
    case 4:
        return IsAsciiLetterOrDigit(c) || IsIn(c, kVariant3Extra) || IsIn(c, kVariant4Extra);
    default:
        // The general rule, in its order.
        if (IsAsciiLetterOrDigit(c)) {
            return true;
        }
        // The order of these tests matters, since kGeneralAccepted itself contains the comma, the
        // apostrophe and the semicolon. An allowed comma returns here; otherwise the refusal below
        // catches it before the set is searched.
        if (c == u',' && m_bCommaAllowed) {
            return true;
        }
        // These three are not in kGeneralAccepted, so they need a test of their own.
        if (c == u'{' || c == u'|' || c == u'}') {
            return true;
        }
        if (c == u'\'' || c == u';' || c == u',') {
            return false;
        }
        return IsIn(c, kGeneralAccepted);
    }
}

CXString AccountingInputFilter::Filtered(const CXString& text) const
{
    using namespace accountinginputfilter_detail;
    CXString kept;
    for (const char16_t c : text.Str()) {
        // The lower limit is needed because Accepts takes backspace, and takes everything for an
        // unfiltered field. With variant 1, the user id "12", a backspace, "3" and a line feed
        // come out as "123".
        if (c >= 32 && Accepts(c)) {
            kept.Str().push_back(c);
        }
    }
    return kept;
}

CXString AccountingInputFilter::DescribeAccepted() const
{
    using namespace accountinginputfilter_detail;
    if (m_iVariant == 2 && (m_eField == Field::kUserId || m_eField == Field::kBillingId)) {
        return CXString(u"the letters, digits, blanks and signs of Latin-1 (ISO 8859-1) but the double quote");
    }
    if (m_iVariant == 2) {
        return CXString(m_eField == Field::kAccountId ? u"ASCII letters, digits, blanks and signs but the double quote"
                                                      : u"ASCII letters, digits, blanks and signs");
    }
    // The signs this field takes, in ASCII order.
    std::u16string signs;
    bool blank = false;
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        if (IsAsciiLetterOrDigit(c) || !Accepts(c)) {
            continue;
        }
        if (c == u' ') {
            blank = true;
        } else {
            signs.push_back(c);
        }
    }
    std::u16string text = u"ASCII letters and digits";
    if (!signs.empty()) {
        text += blank ? u", blanks and the signs " : u" and the signs ";
        for (std::size_t i = 0; i < signs.size(); ++i) {
            text += (i == 0 ? u"" : u" ");
            text.push_back(signs[i]);
        }
    } else if (blank) {
        text += u" and blanks";
    }
    return CXString(text);
}

bool AccountingInputFilter::CommaAllowed(bool longIds, const CXString& productId)
{
    using namespace accountinginputfilter_detail;
    // Long ids settle the answer before the product list is searched.
    return !longIds && !ProductIdLists::Contains(ProductIdLists::kAccountingCommaExcluded, productId, true);
}
