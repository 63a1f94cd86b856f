#include "filterpipeline/filterutilities/mediatypedataentry.h"

#include "datamodel/attributes/valueid.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/crc32.h"

namespace {

struct MediaTypeRow {
    std::int32_t value;
    const char* printSchemaName;
};

// The public Print Schema names; every other table value keeps its own
// keyword as a private name.
const MediaTypeRow kMediaTypeRows[] = {
    {DataModelValues::VAL_UNSPECIFIED, "AutoSelect"},
    {DataModelValues::VAL_STATIONERY, "Plain"},
    {DataModelValues::VAL_TRANSPARENCY, "Transparency"},
    {DataModelValues::VAL_PRE_CUT_TABS, "TabStockPreCut"},
    {DataModelValues::VAL_FULL_CUT_TABS, "TabStockFull"},
    {DataModelValues::VAL_LABELS, "Label"},
    {DataModelValues::VAL_ENVELOPE, "EnvelopePlain"},
    {DataModelValues::VAL_BOND, "Bond"},
    {DataModelValues::VAL_CARDSTOCK, "CardStock"},
    {DataModelValues::VAL_MEDIA_TYPE_PHOTOGRAPHIC, "Photographic"},
    {DataModelValues::VAL_ARCHIVAL, "Archive"},
};

}  // namespace

MediaTypeDataEntry::MediaTypeDataEntry()
    : m_eValue(DataModelIds::VALUE_ENUM_UNSPECIFIED),
      m_bIsPrintSchemaKeyword(false),
      m_pszBackCoating(u""),
      m_pszFrontCoating(u""),
      m_pszMaterial(u""),
      m_pszPrePrinted(u""),
      m_pszPrePunched(u""),
      m_pszRecycled(u""),
      m_nScoredValue(-1)
{
}

MediaTypeDataEntry::~MediaTypeDataEntry() = default;

void MediaTypeDataEntry::SetScoredProperties(const WCHAR* backCoating, const WCHAR* frontCoating, const WCHAR* material,
                                             const WCHAR* prePrinted, const WCHAR* prePunched, const WCHAR* recycled,
                                             std::int32_t scoredValue)
{
    m_pszBackCoating = backCoating;
    m_pszFrontCoating = frontCoating;
    m_pszMaterial = material;
    m_pszPrePrinted = prePrinted;
    m_pszPrePunched = prePunched;
    m_pszRecycled = recycled;
    m_nScoredValue = scoredValue;
}

MediaTypeDataEntry MediaTypeDataEntry::GetMediaTypeAndPrintSchemaMappings(const DataModelIds::tagValueEnum* value,
                                                                          const CXString& displayName) const
{
    MediaTypeDataEntry entry;
    if (value == nullptr) {
        return entry;
    }
    const ValueId id(*value);
    entry.m_eValue = *value;
    entry.m_strDisplayName = !displayName.IsEmpty() ? displayName : id.GetDisplayString();
    if (*value > ValueId::kLastTableValue) {
        // The user's own types: the same display name always gives the same name.
        const ByteBuffer units(entry.m_strDisplayName);
        entry.m_strPrintSchemaName =
            TavikUtilities::formatString("CustomType_%u", Crc32::GetCrc(units.GetData(), units.GetSize()));
        return entry;
    }
    entry.m_strPrintSchemaName = id.GetAsCpssString();
    for (const MediaTypeRow& row : kMediaTypeRows) {
        if (row.value == *value) {
            entry.m_strPrintSchemaName = row.printSchemaName;
            entry.m_bIsPrintSchemaKeyword = true;
        }
    }
    switch (static_cast<std::int32_t>(*value)) {
        case DataModelValues::VAL_STATIONERY:
            entry.SetScoredProperties(u"None", u"None", u"Paper", u"None", u"None", u"None", -1);
            break;
        case DataModelValues::VAL_TRANSPARENCY:
            entry.m_pszMaterial = u"Transparency";
            break;
        case DataModelValues::VAL_BOND:
        case DataModelValues::VAL_CARDSTOCK:
            entry.m_pszMaterial = u"Paper";
            break;
        case DataModelValues::VAL_STATIONERY_LETTERHEAD:
            entry.m_pszMaterial = u"Paper";
            entry.m_pszPrePrinted = u"Letterhead";
            break;
        case DataModelValues::VAL_STATIONERY_PRE_PUNCHED:
            entry.m_pszMaterial = u"Paper";
            entry.m_pszPrePunched = u"PrePunched";
            break;
        case DataModelValues::VAL_STATIONERY_PRE_PRINTED:
            entry.m_pszMaterial = u"Paper";
            entry.m_pszPrePrinted = u"PrePrinted";
            break;
        case DataModelValues::VAL_STATIONERY_RECYCLED:
            entry.m_pszMaterial = u"Paper";
            entry.m_pszRecycled = u"Standard";
            break;
        default:
            break;
    }
    return entry;
}
