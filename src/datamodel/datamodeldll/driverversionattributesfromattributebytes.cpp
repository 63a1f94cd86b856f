// Reading a header from an attribute-byte list, keyed by the features'
// enumerators.
#include "datamodel/datamodeldll/driverversionattributes.h"

#include "toolbelt/attributebytesindexedlist.h"

namespace {

ValueId ReadValue(const AttributeBytesIndexedList& list, std::int32_t feature)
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

CXString ReadString(const AttributeBytesIndexedList& list, std::int32_t feature)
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
    m_driverPdl = ReadValue(list, 231);
    m_driverInBox = ReadValue(list, 253);
    m_driverRenderer = ReadValue(list, 650);
    m_printerControllerFamily = ReadValue(list, 285);
    m_printerCompanyName = ReadValue(list, 607);
    m_creatorNameAttributes = ReadValueOrNewId(list, 623);
    m_creatorNamePdl = ReadValueOrNewId(list, 628);
    m_creatorVersionAttributes = ReadString(list, 624);
    m_creatorVersionPdl = ReadString(list, 629);
    m_printerProductUid = ReadString(list, 543);
    m_printerModelId = ReadString(list, 542);
    m_driverUniqueFilenameChars = ReadString(list, 596);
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
