/*
 * Reads an attribute path from left to right, one segment between slashes at a time, and takes
 * each as a feature to append or as an item index to set. A single segment that is neither empties
 * the result and ends the reading, so a failed call leaves no half-built identifier behind. The
 * name tests beside it work on the text alone.
 */
#include "datamodel/datamodeldll/attributestringconverter.h"

#include <cstdint>

#include "datamodel/attributes/featureid.h"

namespace {

// Decimal digits only, and small enough for an item index; anything larger
// is refused rather than cut down to what an item can hold.
bool ReadItemIndex(const CXString& segment, std::uint32_t& index)
{
    if (segment.IsEmpty()) {
        return false;
    }
    std::uint32_t value = 0;
    for (int i = 0; i < segment.GetLength(); ++i) {
        const char16_t ch = segment[i];
        if (ch < u'0' || ch > u'9') {
            return false;
        }
        value = value * 10 + static_cast<std::uint32_t>(ch - u'0');
        // Tested after each digit, so a long number is refused as soon as it passes the limit and
        // not after the 32-bit value may have wrapped.
        if (value > SettingIdentifier::kMaxItemIndex) {
            return false;
        }
    }
    index = value;
    return true;
}

}  // namespace

bool AttributeStringConverter::CreateFeatureIdWithContextFromAttributeString(const CXString& path,
                                                                             SettingIdentifier& result) const
{
    result.ClearFullContext();
    int start = 0;
    for (;;) {
        const int slash = path.Find(u'/', start);
        const int end = slash < 0 ? path.GetLength() : slash;
        const CXString segment = path.Mid(start, end - start);
        std::uint32_t index = 0;
        // Names are tried before numbers, so a feature whose name is all digits is read as a
        // feature.
        if (FeatureId::DoesFeatureIdExist(segment)) {
            result.PushFeature(FeatureId(segment).GetFeatureEnum());
        } else if (ReadItemIndex(segment, index)) {
            result.PushListOfValuesItemId(index);
        } else {
            result.ClearFullContext();
            return false;
        }
        if (slash < 0) {
            return true;
        }
        // After a trailing slash start equals the length, and the empty segment that follows is
        // refused.
        start = slash + 1;
    }
}

bool AttributeStringConverter::IsHelperAttribute(const CXString& name) const
{
    const int dot = name.ReverseFind(u'.');
    if (dot <= 0) {
        return false;
    }
    const CXString suffix = name.Mid(dot + 1);
    return suffix == CXString("helper") || suffix == CXString("alias");
}

CXString AttributeStringConverter::ExpandAliases(const CXString& name) const
{
    return name;
}
