// Reading a header from an attribute-byte list, keyed by the features'
// enumerators.
#include "datamodel/datamodeldll/driverversionattributes.h"

#include "toolbelt/attributebytesindexedlist.h"

namespace {

ValueId EntryValue(const AttributeBytesIndexedList& list, std::int32_t feature)
{
    return ValueId(static_cast<DataModelIds::tagValueEnum>(list.GetOptionValue(AttributeBytesFeatureId(feature))));
}

// A value held by name comes back as this process's value of that name.
ValueId ReadValueOrNewId(const AttributeBytesIndexedList& list, std::int32_t feature)
{
    CXString name;
    return ValueId(
        static_cast<DataModelIds::tagValueEnum>(list.GetOptionValueOrNewId(AttributeBytesFeatureId(feature), name)));
}

CXString EntryString(const AttributeBytesIndexedList& list, std::int32_t feature)
{
    return list.GetStringValue(AttributeBytesFeatureId(feature));
}

void ReadOptionalInteger(const AttributeBytesIndexedList& list, std::int32_t feature,
                         std::unique_ptr<std::int32_t>& member)
{
    bool found = false;
    const std::int32_t value = list.GetIntegerValue(AttributeBytesFeatureId(feature), &found);
    if (found) {
        member = std::make_unique<std::int32_t>(value);
    }
}

}  // namespace

DriverVersionAttributes::DriverVersionAttributes(const AttributeBytesIndexedList& list)
    : m_eKindOfDriverData(KODD_SETTINGS_ATTRIBUTE_BYTES)
{
    m_driverPdl = EntryValue(list, 231);
    m_driverInBox = EntryValue(list, 253);
    m_driverRenderer = EntryValue(list, 650);
    m_printerControllerFamily = EntryValue(list, 285);
    m_printerCompanyName = EntryValue(list, 607);
    m_creatorNameAttributes = ReadValueOrNewId(list, kHeaderFeaturesHeldByName[0]);
    m_creatorNamePdl = ReadValueOrNewId(list, kHeaderFeaturesHeldByName[1]);
    m_creatorVersionAttributes = EntryString(list, 624);
    m_creatorVersionPdl = EntryString(list, 629);
    m_printerProductUid = EntryString(list, 543);
    m_printerModelId = EntryString(list, 542);
    m_driverUniqueFilenameChars = EntryString(list, 596);
    ReadOptionalInteger(list, 544, m_pPrinterModelVersion);
    ReadOptionalInteger(list, 250, m_pDevCapabilityPrintRatePpm);

    bool haveHigh = false;
    bool haveLow = false;
    const std::int32_t high = list.GetIntegerValue(AttributeBytesFeatureId(594), &haveHigh);
    const std::int32_t low = list.GetIntegerValue(AttributeBytesFeatureId(595), &haveLow);
    if (haveHigh && haveLow) {
        m_pDriverVersion =
            std::make_unique<DriverVersion>(static_cast<std::uint32_t>(high), static_cast<std::uint32_t>(low));
    }
}
