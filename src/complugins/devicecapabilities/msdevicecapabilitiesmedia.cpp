// The media type and colour answers, the print-quality levels, the stapling
// options, the media ready in the trays and the driver's dependent files.
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilitiesids.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/capabilitiesnode.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/optionwithstate.h"
#include "datamodel/handlers/mediahandler.h"
#include "deviceinterface/finisherdatabase.h"
#include "toolbelt/dimension.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/textresourceloader.h"

using namespace DevCapsIds;
using namespace DataModelIds;

namespace {

constexpr auto kMediaNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

// Lays the records out after a list header.
template <class Record>
void WriteDevCapsList(ByteBuffer& blob, const std::vector<Record>& records)
{
    DevCapsListHeader header{};
    header.count = static_cast<std::uint32_t>(records.size());
    std::memcpy(blob.GetData(), &header, sizeof header);
    if (!records.empty()) {
        std::memcpy(blob.GetData() + sizeof header, records.data(), records.size() * sizeof(Record));
    }
}

DevCapsTwoValuesNamedRec TwoValuesRecord(const ValueId& value, const CXString& name)
{
    DevCapsTwoValuesNamedRec record{};
    record.value = value.GetValueEnum();
    record.secondValue = value.GetValueEnum();
    SetDevCapsName(record.name, sizeof record.name, name);
    return record;
}

bool ContainsDevCapsValue(const std::vector<ValueId>& values, tagValueEnum value)
{
    return std::find(values.begin(), values.end(), ValueId(value)) != values.end();
}

}  // namespace

// ---- Media types and colours ----

void MSDeviceCapabilities::BuildMediaTypeCaps()
{
    if (!IsFeatureAvailable(FeatureId(kMediaType))) {
        DropAnswer(kAnswerMediaTypes);
        return;
    }
    BuildNamedValueAnswer(kAnswerMediaTypes, kMediaType);
}

void MSDeviceCapabilities::BuildMediaColorCaps()
{
    BuildNamedValueAnswer(kAnswerMediaColors, kMediaColor);
}

void MSDeviceCapabilities::BuildNamedValueAnswer(AnswerKind answer, tagFeatureEnum feature)
{
    const SettingIdentifier setting(kEffectiveCol, kMediaCol, feature);
    std::vector<ValueId> values;
    Capabilities().GetSupportedValues(setting, values);
    std::vector<DevCapsNamedValueRec> records;
    if (m_pFeatureServices != nullptr) {
        const std::unique_ptr<FeatureRef> reference = m_pFeatureServices->GetFeature(setting);
        const std::unique_ptr<CapabilitiesNode> node = reference ? reference->GetCapabilities() : nullptr;
        if (!node || !node->IsRequired()) {
            DevCapsNamedValueRec unspecified{};
            unspecified.value = kUnspecified;
            SetDevCapsName(unspecified.name, sizeof unspecified.name,
                           TextResourceLoader::LoadStringW(kTextUnspecifiedMedia));
            records.push_back(unspecified);
        }
    }
    for (const ValueId& value : values) {
        DevCapsNamedValueRec record{};
        record.value = value.GetValueEnum();
        SetDevCapsName(record.name, sizeof record.name, GetValueName(value));
        records.push_back(record);
    }
    WriteDevCapsList(StartAnswer(answer, sizeof(DevCapsListHeader) + records.size() * sizeof(DevCapsNamedValueRec)),
                     records);
    FinishAnswer(answer);
}

// ---- Print-quality levels ----

void MSDeviceCapabilities::BuildPrintQualityLevels()
{
    std::vector<ValueId> values;
    Capabilities().GetSupportedValues(SettingIdentifier(kPrintQualityLevel), values);
    const ValueId preferred = m_pIntegrator->GetDefaultSettings().GetOptionFeature(FeatureId(kPrintQualityLevel))
                                  .GetDefaultValue();
    // The default leads, whether or not it is listed; a model without a
    // default keeps its order.
    if (IsFeatureAvailable(FeatureId(kPrintQualityLevel)) && !values.empty() &&
        preferred.GetValueEnum() != kUnspecified) {
        std::erase(values, preferred);
        values.insert(values.begin(), preferred);
    }
    std::vector<DevCapsTwoValuesNamedRec> records;
    for (const ValueId& value : values) {
        records.push_back(TwoValuesRecord(value, GetValueName(value)));
    }
    WriteDevCapsList(StartAnswer(kAnswerPrintQualityLevels,
                                 sizeof(DevCapsListHeader) + records.size() * sizeof(DevCapsTwoValuesNamedRec)),
                     records);
    FinishAnswer(kAnswerPrintQualityLevels);
}

// ---- Stapling options ----

void MSDeviceCapabilities::BuildStaplingCapabilities()
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    FinisherDatabase finishers;
    finishers.initialize(m_productData);
    const ValueId unit =
        m_pFeatureServices->GetOptionFeature(SettingIdentifier(kInstallableOptionsCol, kOutputDeliveryUnit))
            .GetValue();
    std::vector<tagValueEnum> stapling;
    if (const FinisherDBEntry* finisher = finishers.getFinisher(unit.GetValueEnum())) {
        finisher->getSupportedStaplingValues(stapling);
    }
    const SettingIdentifier booklet(kInstallableOptionsCol, kBookletModule);
    if (m_pFeatureServices->IsFeatureSupported(booklet, true) &&
        m_pFeatureServices->GetOptionFeature(booklet).GetValue().GetValueEnum() == kBookletInstalled &&
        std::find(stapling.begin(), stapling.end(), kFinishingsBooklet) == stapling.end()) {
        stapling.push_back(kFinishingsBooklet);
    }
    if (!stapling.empty() && std::find(stapling.begin(), stapling.end(), kFinishingsNone) == stapling.end()) {
        stapling.push_back(kFinishingsNone);
    }
    std::vector<ValueId> offered;
    if (const std::unique_ptr<const OptionCapability> finishings =
            m_pFeatureServices->GetOptionFeature(SettingIdentifier(kFinishings)).GetOptionCapabilities()) {
        for (int i = 0; i < finishings->GetNumberOfValues(); ++i) {
            offered.push_back(finishings->GetOptionWithState(static_cast<unsigned int>(i)).GetValueId());
        }
    }
    std::vector<DevCapsTwoValuesNamedRec> records;
    for (const tagValueEnum value : stapling) {
        if (ContainsDevCapsValue(offered, value)) {
            records.push_back(TwoValuesRecord(ValueId(value), GetValueName(ValueId(value))));
        }
    }
    WriteDevCapsList(StartAnswer(kAnswerStaplingOptions,
                                 sizeof(DevCapsListHeader) + records.size() * sizeof(DevCapsTwoValuesNamedRec)),
                     records);
    FinishAnswer(kAnswerStaplingOptions);
}

// ---- Media ready ----

CXString MSDeviceCapabilities::FormatPaperSizeText(const Dimension& width, const Dimension& length,
                                                  const ValueId& units)
{
    tagValueEnum shown = units.GetValueEnum();
    if (shown != kUnitsInches && shown != kUnitsMillimetres) {
        shown = OperatingSystem::UseEnglishPaperSizes() ? kUnitsInches : kUnitsMillimetres;
    }
    const bool inches = shown == kUnitsInches;
    const int unit = inches ? DU_INCHES : DU_MILLIMETRES;
    const int decimals = inches ? 2 : 1;
    return width.GetStringValue(unit, decimals, 0.499999, false, false) + " x " +
           length.GetStringValue(unit, decimals, 0.499999, false, false) + (inches ? " inches" : " mm");
}

void MSDeviceCapabilities::BuildMediaReady()
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    MediaHandler& media = Media();
    std::vector<std::pair<CXString, CXString>> loaded;
    const auto add = [&loaded](const CXString& paper, const CXString& mediaType) {
        const bool known = std::any_of(loaded.begin(), loaded.end(), [&](const std::pair<CXString, CXString>& p) {
            return p.first.CompareNoCase(paper) == 0 && p.second.CompareNoCase(mediaType) == 0;
        });
        if (!known) {
            loaded.emplace_back(paper, mediaType);
        }
    };
    if (IsFeatureAvailable(FeatureId(kInputTraysCol))) {
        const ListOfValuesRef trays = m_pFeatureServices->GetListOfValues(SettingIdentifier(kInputTraysCol));
        if (trays.GetContainedFeatureRefType() == FEATURE_REF_LIST_OF_FEATURES) {
            for (unsigned int item = 0; item < trays.GetNumItems(); ++item) {
                const ListOfFeaturesRef tray = trays.GetListOfFeatures(item);
                SettingIdentifier place(kEffectiveCol, kMediaCol);
                ValueId size = tray.GetOptionFeatureFromContext(SettingIdentifier(place, kMediaSizeOption)).GetValue();
                if (size.GetValueEnum() == kUnspecified) {
                    place = SettingIdentifier(kMediaCol);
                    size = tray.GetOptionFeatureFromContext(SettingIdentifier(place, kMediaSizeOption)).GetValue();
                }
                if (size.GetValueEnum() == kUnspecified) {
                    continue;
                }
                const ValueId type = tray.GetOptionFeatureFromContext(SettingIdentifier(place, kMediaType)).GetValue();
                const CXString typeName = type.GetValueEnum() == kUnspecified ? CXString() : GetValueName(type);
                if (media.Exists(size)) {
                    add(media.GetPageSize(size).GetDisplayString(), typeName);
                    continue;
                }
                Dimension width;
                Dimension length;
                tray.GetDimensionFeatureFromContext(SettingIdentifier(kMediaCol, kMediaSize, kXDimension))
                    .GetValue(width, kMediaNoAssert);
                tray.GetDimensionFeatureFromContext(SettingIdentifier(kMediaCol, kMediaSize, kYDimension))
                    .GetValue(length, kMediaNoAssert);
                if (media.AnyExist(width, length)) {
                    for (const PageSize& match : media.GetPageSizes(width, length, true, false)) {
                        add(match.GetDisplayString(), typeName);
                    }
                } else {
                    add(FormatPaperSizeText(width, length, ValueId(kUnspecified)), typeName);
                }
            }
        }
    }
    if (loaded.empty()) {
        loaded.emplace_back(
            media.GetPageSize(ValueId(OperatingSystem::UseEnglishPaperSizes() ? kLetter : kA4)).GetDisplayString(),
            CXString());
    }
    std::vector<DevCapsMediaReadyRec> records;
    for (const auto& [paper, mediaType] : loaded) {
        DevCapsMediaReadyRec record{};
        SetDevCapsName(record.paperName, sizeof record.paperName, paper);
        SetDevCapsName(record.mediaTypeName, sizeof record.mediaTypeName, mediaType);
        records.push_back(record);
    }
    WriteDevCapsList(StartAnswer(kAnswerMediaReady, sizeof(DevCapsListHeader) + records.size() * sizeof(DevCapsMediaReadyRec)),
                     records);
    FinishAnswer(kAnswerMediaReady);
}

// ---- Dependent files ----

void MSDeviceCapabilities::CacheDependentFiles()
{
    std::vector<CXString> files;
    try {
        files = PrintDriver::GetDriverDependentFiles(m_hPrinter);
    } catch (const ExceptionPrintDriverFailure&) {
        files.clear();
    }
    // No file is a blob of count 0: the answer is had, and empty.
    std::vector<DevCapsFileNameRec> records;
    for (const CXString& file : files) {
        DevCapsFileNameRec record{};
        SetDevCapsName(record.name, sizeof record.name, file);
        records.push_back(record);
    }
    WriteDevCapsList(StartAnswer(kAnswerDependentFiles, sizeof(DevCapsListHeader) + records.size() * sizeof(DevCapsFileNameRec)),
                     records);
    FinishAnswer(kAnswerDependentFiles);
}
