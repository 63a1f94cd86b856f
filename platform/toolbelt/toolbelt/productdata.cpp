#include "toolbelt/productdata.h"

#include <string>

CXString ProductData::GetInfo(const CXString& key) const
{
    const auto found = m_info.find(key);
    return found != m_info.end() ? found->second : CXString();
}

void ProductData::SetInfo(const CXString& key, const CXString& text)
{
    m_info[key] = text;
}

CXString ProductData::GetInfo(std::int32_t item) const
{
    return GetInfo(CXString::FromUtf8(std::to_string(item)));
}

void ProductData::SetInfo(std::int32_t item, const CXString& text)
{
    SetInfo(CXString::FromUtf8(std::to_string(item)), text);
}

std::int32_t ProductData::GetControllerFamily(bool) const
{
    return m_controllerFamily;
}

ProductData::PrintTkptAttributesEnum ProductData::GetPrintTkptAttributesType(const CXString& text)
{
    CXString trimmed = text;
    trimmed.Trim();
    const std::string digits = trimmed.ToUtf8();
    if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '6') {
        return static_cast<PrintTkptAttributesEnum>(digits[0] - '0');
    }
    return PRINT_TKPT_ATTRIBUTES_NONE;
}

void ProductData::CopyFromAnother(const ProductData& source, bool, bool)
{
    if (&source != this) {
        *this = source;
    }
}
