#include "toolbelt/productdata.h"

CXString ProductData::GetInfo(const CXString& key) const
{
    const auto found = m_info.find(key);
    return found != m_info.end() ? found->second : CXString();
}

void ProductData::SetInfo(const CXString& key, const CXString& text)
{
    m_info[key] = text;
}

void ProductData::CopyFromAnother(const ProductData& source, bool, bool)
{
    if (&source != this) {
        m_info = source.m_info;
        m_printer = source.m_printer;
    }
}
