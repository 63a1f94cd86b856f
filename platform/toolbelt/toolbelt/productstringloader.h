// The installed product's display names: texts for enumeration values and
// texts by resource id, filled in from the product's data.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "toolbelt/cxstring.h"

class ProductData;

class ProductStringLoader {
public:
    // Empty when the product names nothing for this value or id.
    CXString GetStringForValue(std::int32_t valueEnum) const;
    CXString GetStringForFeature(std::int32_t featureEnum) const;
    CXString LoadStringW(std::uint32_t id) const;

    void SetStringForValue(std::int32_t valueEnum, const CXString& text);
    void SetStringForFeature(std::int32_t featureEnum, const CXString& text);
    void SetString(std::uint32_t id, const CXString& text);

    // The product data the texts were loaded with; not owned, null when the
    // loader was filled without them.
    ProductData* GetProductData() const { return m_pProductData; }
    void SetProductData(ProductData* productData) { m_pProductData = productData; }

private:
    std::unordered_map<std::int32_t, CXString> m_valueStrings;
    std::unordered_map<std::int32_t, CXString> m_featureStrings;
    std::unordered_map<std::uint32_t, CXString> m_strings;
    ProductData* m_pProductData = nullptr;
};
