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

constexpr const char16_t* kVariant3Extra = u" -~!@#$%^&*()_=\\:/.'{|}";
constexpr const char16_t* kVariant4Extra = u"+,;<>?`][\"";
constexpr const char16_t* kGeneralAccepted = u" ();,:'./\\-=~!@#$%^*_ &";

}  // namespace accountinginputfilter_detail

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
    return field == Field::kUserId || field == Field::kAccountId;
}

bool AccountingInputFilter::RefusesPaste() const
{
    using namespace accountinginputfilter_detail;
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
        if (c == u',' && m_bCommaAllowed) {
            return true;
        }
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
        if (c >= 32 && Accepts(c)) {
            kept.Str().push_back(c);
        }
    }
    return kept;
}

bool AccountingInputFilter::CommaAllowed(bool longIds, const CXString& productId)
{
    using namespace accountinginputfilter_detail;
    return !longIds && !ProductIdLists::Contains(ProductIdLists::kAccountingCommaExcluded, productId, true);
}
