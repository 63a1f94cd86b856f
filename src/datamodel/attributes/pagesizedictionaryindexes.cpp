/*
 * Derives the lookup keys under which page sizes are filed, and readable forms of them. Each
 * GetKey ignores the key number and sets moreKeys to false, so an entry yields one key per index.
 * Keys are computed from the entry's current fields, so a changed field can mean a changed key.
 */
#include "datamodel/attributes/pagesizedictionaryindexes.h"

#include <cstdint>
#include <utility>

#include "toolbelt/formatstring.h"

namespace {

// A side in whole millimetres: rounded (x.5 down), then truncated.
std::int64_t WholeMillimetres(const Dimension& side)
{
    return static_cast<std::int64_t>(side.GetDoubleValue(DU_MILLIMETRES, 0, 0.499999));
}

// Decimal and hexadecimal together: the key 6436 gives "6436 (0x1924)".
CXString NumberKeyText(int key) { return TavikUtilities::formatString("%ld (0x%lx)", key, key); }

}  // namespace

DataModelIds::tagValueEnum PageSizeValueEnumIndex::GetKey(const PageSizeDictionaryEntry& entry, unsigned,
                                                          bool& moreKeys) const
{
    moreKeys = false;
    return entry.GetValueId().GetValueEnum();
}

CXString PageSizeValueEnumIndex::GetKeyAsString(const DataModelIds::tagValueEnum& key) const
{
    return NumberKeyText(static_cast<int>(key));
}

int PageSizeDimensionIndex::GetDimensionKey(const Dimension& a, const Dimension& b)
{
    std::int64_t shortSide = WholeMillimetres(a);
    std::int64_t longSide = WholeMillimetres(b);
    if (longSide < shortSide) {
        std::swap(shortSide, longSide);
    }
    // For 210 by 297 mm this puts 298 in the upper half and 210 in the lower, 0x012A00D2. The
    // added one keeps the key for 0 by 0 from being 0. A longer side of up to 65534 mm fits its 16
    // bits.
    const std::uint32_t packed = ((static_cast<std::uint32_t>(longSide + 1) & 0xFFFFu) << 16) |
                                 (static_cast<std::uint32_t>(shortSide) & 0xFFFFu);
    return static_cast<int>(packed);
}

int PageSizeDimensionIndex::GetKey(const PageSizeDictionaryEntry& entry, unsigned, bool& moreKeys) const
{
    moreKeys = false;
    return GetDimensionKey(entry.GetWidth(), entry.GetLength());
}

CXString PageSizeDimensionIndex::GetKeyAsString(const int& key) const
{
    // Back to unsigned before the shift, as a longer side of 32767 mm or more makes the int key
    // negative. An upper half of 298 then reads as 297.
    const std::uint32_t packed = static_cast<std::uint32_t>(key);
    return TavikUtilities::formatString("%ld x %ld mm", static_cast<int>(packed & 0xFFFFu),
                                        static_cast<int>(packed >> 16) - 1);
}

int PageSizeTypeIndex::GetKey(const PageSizeDictionaryEntry& entry, unsigned, bool& moreKeys) const
{
    moreKeys = false;
    return static_cast<int>(entry.GetType());
}

CXString PageSizeTypeIndex::GetKeyAsString(const int& key) const { return NumberKeyText(key); }

int PageSizeMsIdIndex::GetKey(const PageSizeDictionaryEntry& entry, unsigned, bool& moreKeys) const
{
    moreKeys = false;
    return entry.GetMsId();
}

CXString PageSizeMsIdIndex::GetKeyAsString(const int& key) const { return NumberKeyText(key); }

CXString PageSizeMsFormNameIndex::GetKey(const PageSizeDictionaryEntry& entry, unsigned, bool& moreKeys) const
{
    moreKeys = false;
    return entry.GetMsFormName();
}

CXString PageSizeTavikNameIndex::GetKey(const PageSizeDictionaryEntry& entry, unsigned, bool& moreKeys) const
{
    moreKeys = false;
    // SetDimensions leaves this key alone, as the default string is not rebuilt, but setting or
    // clearing the override can change it.
    return entry.GetOverrideDisplayString().IsEmpty() ? entry.GetDefaultDisplayString()
                                                      : entry.GetOverrideDisplayString();
}

CXString PageSizeOptionNameIndex::GetKey(const PageSizeDictionaryEntry& entry, unsigned, bool& moreKeys) const
{
    moreKeys = false;
    return entry.GetMsPageMediaSizeOptionName();
}
