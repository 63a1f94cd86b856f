#include "filterpipeline/filterutilities/mediacolordataentry.h"

#include "datamodel/attributes/valueid.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/crc32.h"

namespace {

struct MediaColorRow {
    std::int32_t value;
    const char* printSchemaName;  // null: the value's own keyword
    bool isPrintSchemaKeyword;
    const WCHAR* argb;
};

const MediaColorRow kMediaColorRows[] = {
    {DataModelValues::VAL_UNSPECIFIED, "media-color-unspecified", false, u""},
    {DataModelValues::VAL_NO_COLOR, "NoColor", true, u""},
    {DataModelValues::VAL_MEDIA_COLOR_WHITE, "White", true, u"#FFFFFFFF"},
    {DataModelValues::VAL_PINK, "Pink", true, u"#FFFFC0CB"},
    {DataModelValues::VAL_MEDIA_COLOR_YELLOW, "Yellow", true, u"#FFFFFF00"},
    {DataModelValues::VAL_MEDIA_COLOR_BLUE, "Blue", true, u"#FF0000FF"},
    {DataModelValues::VAL_MEDIA_COLOR_GREEN, "Green", true, u"#FF008000"},
    {DataModelValues::VAL_GOLDENROD, "GoldenRod", true, u"#FFDAA520"},
    {DataModelValues::VAL_MEDIA_COLOR_RED, "Red", true, u"#FFFF0000"},
    {DataModelValues::VAL_GRAY, "Gray", true, u"#FF808080"},
    {DataModelValues::VAL_IVORY, "Ivory", true, u"#FFFFFFF0"},
    {DataModelValues::VAL_MEDIA_COLOR_ORANGE, "Orange", true, u"#FFFFA500"},
    {DataModelValues::VAL_BUFF, nullptr, false, u"#FFFEE0C6"},
};

}  // namespace

MediaColorDataEntry::MediaColorDataEntry()
    : m_eValue(DataModelIds::VALUE_ENUM_UNSPECIFIED), m_bIsPrintSchemaKeyword(false), m_pszColorArgb(u"")
{
}

MediaColorDataEntry::~MediaColorDataEntry() = default;

MediaColorDataEntry MediaColorDataEntry::GetMediaColorAndPrintSchemaMappings(
    const DataModelIds::tagValueEnum* value) const
{
    MediaColorDataEntry entry;
    if (value == nullptr) {
        return entry;
    }
    const ValueId id(*value);
    entry.m_eValue = *value;
    entry.m_strDisplayName = id.GetDisplayString();
    if (*value > ValueId::kLastTableValue) {
        // The user's own colours: named by the display name, as the
        // print-ticket provider names them.
        const ByteBuffer units(entry.m_strDisplayName);
        entry.m_strPrintSchemaName =
            TavikUtilities::formatString("CustomColor_%u", Crc32::GetCrc(units.GetData(), units.GetSize()));
        return entry;
    }
    for (const MediaColorRow& row : kMediaColorRows) {
        if (row.value == *value) {
            entry.m_strPrintSchemaName =
                row.printSchemaName != nullptr ? CXString(row.printSchemaName) : id.GetAsCpssString();
            entry.m_bIsPrintSchemaKeyword = row.isPrintSchemaKeyword;
            entry.m_pszColorArgb = row.argb;
            return entry;
        }
    }
    entry.m_strPrintSchemaName = id.GetAsCpssString();
    return entry;
}
