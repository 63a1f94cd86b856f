// The data model of a TraditionalWorkflow: its instantiation at a level, the
// device interface it queries the device through and the order of its data
// sources.
#include <algorithm>
#include <mutex>
#include <vector>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "complugins/featureservices/commonfeatureconfigmgr.h"
#include "complugins/featureservices/configurationentry.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "deviceinterface/deviceinterface.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "viewkit/uimanager.h"
#include "workflow/traditional/traditionalworkflow.h"

using namespace DataModelIds;

namespace {

constexpr std::int32_t kTwmDeviceBidi = 256;              // "tkdv-device-bidi-communication"
constexpr std::int32_t kTwmDeviceBidiAddress = 257;       // "tkdv-device-bidi-ip-address"
constexpr std::int32_t kTwmReadCommunity = 259;           // "tkdv-device-bidi-snmp-read-community-name"
constexpr std::int32_t kTwmWriteCommunity = 260;          // "tkdv-device-bidi-snmp-write-community-name"
constexpr std::int32_t kTwmUniversalModels = 574;         // "tkdv-universal-driver-models"
constexpr std::int32_t kTwmBidiAuto = 7750;               // "bidi-communication-auto"
constexpr std::int32_t kTwmBidiOff = 7751;                // "bidi-communication-off"
constexpr std::int32_t kTwmFamilyModel = 8840;            // "tkdv-upd-family_m"
const char* const kTwmFamilyModelName = "tkdv-upd-family_m";

// The counters that bracket every instantiation.
constexpr std::uint32_t kTwmInstantiateStartedCounter = 1;
constexpr std::uint32_t kTwmInstantiateEndedCounter = 2;
constexpr std::int64_t kTwmCounterAmount = 1000;

constexpr std::uint32_t kTwmInstantiateContext = 31516;
constexpr const char* kTwmSource = "workflow\\traditional\\traditionalworkflow";

// The device interface's option bits.
constexpr std::uint64_t kTwmDeviceInterfaceOptions = 2;

// The printer data value of the administrator's device defaults and its
// name space of device settings.
const char* const kTwmAdminDevDefaults = "AdminDevDefaults";
constexpr std::int32_t kTwmDeviceSettingsNameSpace = 2;

// The suffixes of the driver's page-description languages, first bit first.
struct TwmPdlSuffix {
    std::uint64_t bit;
    const char* suffix;
};
constexpr TwmPdlSuffix kTwmPdlSuffixes[] = {
    {0x200, " PS"},
    {0x40, " PCL6"},
    {0x400, " XPS"},
    {0x80000, " PDF"},
};

// The kinds of the provider's sources that a model of the device
// capabilities alone takes, and the kind that always comes last.
bool TwmIsDeviceCapabilitiesKind(std::int32_t kind)
{
    return kind == DATA_SOURCE_KIND_MS_FEATURE_MANAGER || kind == DATA_SOURCE_KIND_DEVICE_CAPABILITIES ||
           kind == DATA_SOURCE_KIND_FINISHING;
}

// Overwrites a secret before the text lets its memory go.
void TwmClearSecret(CXString& text)
{
    std::fill(text.Str().begin(), text.Str().end(), u'\0');
    text.Empty();
}

void TwmClearEntries(std::vector<ConfigurationEntry>& entries)
{
    for (ConfigurationEntry& entry : entries) {
        TwmClearSecret(entry.m_strValue);
    }
    entries.clear();
}

TraditionalWorkflow::DeviceInterfaceFactory& TwmFactory()
{
    static TraditionalWorkflow::DeviceInterfaceFactory factory;
    return factory;
}

std::mutex& TwmFactoryLock()
{
    static std::mutex lock;
    return lock;
}

DeviceInterface* TwmMakeDeviceInterface(const DeviceInterfaceArguments& arguments)
{
    TraditionalWorkflow::DeviceInterfaceFactory factory;
    {
        const std::lock_guard<std::mutex> lock(TwmFactoryLock());
        factory = TwmFactory();
    }
    if (factory) {
        return factory(arguments);
    }
    return new DeviceInterface(arguments.printerName, arguments.address, arguments.printer,
                               static_cast<DeviceInterface::_BidiFlag>(arguments.bidiFlag), arguments.optionBits,
                               arguments.productData, nullptr, arguments.readCommunity, arguments.writeCommunity,
                               arguments.queriesWanted);
}

// Counts the end of an instantiation on every way out.
class TwmInstantiateCount {
public:
    explicit TwmInstantiateCount(HANDLE printer) : m_hPrinter(printer)
    {
        TavikUtilities::IncrementProcmonDiagnosticCounter(m_hPrinter, kTwmInstantiateStartedCounter,
                                                          kTwmCounterAmount);
    }
    ~TwmInstantiateCount()
    {
        TavikUtilities::IncrementProcmonDiagnosticCounter(m_hPrinter, kTwmInstantiateEndedCounter, kTwmCounterAmount);
    }
    TwmInstantiateCount(const TwmInstantiateCount&) = delete;
    TwmInstantiateCount& operator=(const TwmInstantiateCount&) = delete;

private:
    HANDLE m_hPrinter;
};

}  // namespace

void TraditionalWorkflow::SetDeviceInterfaceFactory(DeviceInterfaceFactory factory)
{
    const std::lock_guard<std::mutex> lock(TwmFactoryLock());
    TwmFactory() = std::move(factory);
}

void TraditionalWorkflow::InstantiateDatamodel(DataModelModeEnum mode, std::uint32_t level)
{
    const TwmInstantiateCount count(m_hPrinter);
    if (m_pDataModelManager != nullptr) {
        return;
    }
    const ScopedExecutionContext context(kTwmInstantiateContext, kTwmSource, "TraditionalWorkflow::InstantiateDatamodel",
                                         __LINE__);
    m_nRequestedLevel = level;
    m_taggedDataSources.clear();
    if (m_pDataSourceProvider != nullptr) {
        m_pDataSourceProvider->ProvideDataSources(m_taggedDataSources);
    }
    LoadCachedDeviceSettings();

    // The administrator's common configuration: whether device communication
    // is configured off.
    std::vector<ConfigurationEntry> entries;
    {
        CommonFeatureConfigMgr configuration;
        configuration.Initialize(m_hPrinter, GetConfigurationModelName(), Printer(m_hPrinter).GetPrinterName(),
                                 GetWorkFlowType());
        configuration.MapConfigurationToFeatures(entries);
    }
    const auto bidi = std::find_if(entries.begin(), entries.end(),
                                   [](const ConfigurationEntry& entry) { return entry.m_iFeature == kTwmDeviceBidi; });
    const bool configuredOff = bidi != entries.end() && bidi->m_eValue == kTwmBidiOff;

    // The services of a model that is gone are no one's.
    m_pFeatureServices = nullptr;
    m_pSourceDataIntegrator = nullptr;
    m_pDataModelManager =
        new DataModelManager(mode, PrintDriver::GetTavikDriverDataFilePathFromHandle(m_hPrinter),
                             *GetProductStringLoader(), m_pApplicationFeatureServices, m_bNoPermission, false);
    ListOfFeaturesRef defaults = m_pDataModelManager->GetDefaultSettings();
    ConfigureMediaTypesSourceAndAccountIds(defaults, entries);
    // The entries may carry the administrator's community names.
    TwmClearEntries(entries);

    CXString address;
    if (m_pDeviceInterface == nullptr && m_hPrinter != nullptr && m_hPrinter != INVALID_HANDLE_VALUE) {
        CreateDeviceInterface(mode, level, configuredOff, address);
    }

    std::vector<DataSource*> sources;
    CollectDataSources(sources, level);
    m_pDataModelManager->PopulateFromSourceData(sources, true);

    if (m_pFeatureServices != nullptr) {
        const SettingIdentifier bidiSetting(static_cast<tagFeatureEnum>(kTwmDeviceBidi));
        const SettingIdentifier addressSetting(static_cast<tagFeatureEnum>(kTwmDeviceBidiAddress));
        if (m_pFeatureServices->GetOptionFeature(bidiSetting).GetValue().GetValueEnum() == kTwmBidiAuto &&
            m_pFeatureServices->IsFeatureSupported(addressSetting, true)) {
            m_pFeatureServices->GetStringFeature(addressSetting).SetValue(address);
        }
    }
    if (level != WF_DM_NONE) {
        SaveDataModelInfoNuggets(m_hPrinter);
    }
}

CXString TraditionalWorkflow::GetConfigurationModelName()
{
    const CXString modelName = GetProductDataObj()->GetModelName();
    if (modelName == CXString(kTwmFamilyModelName) ||
        Printer::GetPrinterProductUniqueIdFromIniFile(m_hPrinter) == CXString("UNIV")) {
        return modelName;
    }
    const std::uint64_t capabilities = GetDriverCapabilities(m_hPrinter);
    for (const TwmPdlSuffix& pdl : kTwmPdlSuffixes) {
        if ((capabilities & pdl.bit) != 0) {
            return modelName + pdl.suffix;
        }
    }
    return modelName;
}

void TraditionalWorkflow::CreateDeviceInterface(DataModelModeEnum mode, std::uint32_t level, bool configuredOff,
                                                CXString& address)
{
    // The universal driver opened for document settings with the family
    // model asks no device for its address.
    bool fetchAddress = true;
    if (GetWorkFlowType() == 3) {
        CXString valueName = GetProductDataObj()->GetModelName();
        const std::int32_t model =
            m_deviceSettings.GetOptionValueOrNewId(AttributeBytesFeatureId(kTwmUniversalModels), valueName);
        fetchAddress = mode == DM_MODE_DEVICE || (mode == DM_MODE_DOCUMENT && model != kTwmFamilyModel);
    }
    if (fetchAddress) {
        Printer::GetCurrentPrinterIPOrHost(m_hPrinter, address, &m_deviceSettings);
    }

    DeviceInterfaceArguments arguments;
    arguments.printerName = Printer(m_hPrinter).GetPrinterName();
    arguments.address = address;
    arguments.printer = m_hPrinter;
    arguments.optionBits = kTwmDeviceInterfaceOptions;
    arguments.productData = &m_productData;
    const bool off = configuredOff || m_deviceSettings.GetOptionValue(AttributeBytesFeatureId(kTwmDeviceBidi)) ==
                                          kTwmBidiOff;
    arguments.queriesWanted = !off;
    const bool queriesUsed = arguments.queriesWanted && !address.IsEmpty();
    if (queriesUsed) {
        ReadCommunityNames(arguments.readCommunity, arguments.writeCommunity);
    }
    if (arguments.queriesWanted) {
        m_productData.UpdateCachedMapData(true);
    }
    const bool productReady = InitializeProductData();
    if (queriesUsed && productReady) {
        arguments.bidiFlag = level == WF_DM_FULLBLOWN ? DeviceInterface::BIDI_FLAG_ONE_TIME_QUERIES
                                                      : DeviceInterface::BIDI_FLAG_PERIODIC_REFRESH;
    }
    DeviceInterface* created = TwmMakeDeviceInterface(arguments);
    TwmClearSecret(arguments.readCommunity);
    TwmClearSecret(arguments.writeCommunity);
    delete m_pDeviceInterface;
    m_pDeviceInterface = created;
    if (m_pApplicationFeatureServices != nullptr) {
        m_pApplicationFeatureServices->CopyProductData(m_productData);
    }
}

void TraditionalWorkflow::ReadCommunityNames(CXString& readCommunity, CXString& writeCommunity) const
{
    const AttributeBytesFeatureId read(kTwmReadCommunity);
    const AttributeBytesFeatureId write(kTwmWriteCommunity);
    if (m_deviceSettings.GetNumberOfAttributeBytes() != 0) {
        readCommunity = m_deviceSettings.GetStringValue(read);
        writeCommunity = m_deviceSettings.GetStringValue(write);
        return;
    }
    ByteBuffer state;
    if (!Printer(m_hPrinter).GetPrinterDataBytes(CXString(kTwmAdminDevDefaults), state)) {
        return;
    }
    {
        // Another process wrote the value: what does not read counts as
        // absent. The lists holding the names go at the end of this block.
        const PersistentAttributes stored(state, true, nullptr);
        AttributeBytesRawList deviceDefaults;
        if (stored.GetAttributeBytesListForNameSpace(AttributeBytesNameSpacesId(kTwmDeviceSettingsNameSpace),
                                                     deviceDefaults)) {
            AttributeBytesIndexedList list;
            list.ImportFromRawList(deviceDefaults);
            readCommunity = list.GetStringValue(read);
            writeCommunity = list.GetStringValue(write);
            list.DeleteAllAttributeBytes();
        }
    }
    std::fill(state.GetData(), state.GetData() + state.GetSize(), std::uint8_t{0});
}

void TraditionalWorkflow::LoadCachedDeviceSettings()
{
    const Printer printer(m_hPrinter);
    m_deviceSettings = DeviceSettingsManager(printer).GetAttributeBytesIndexedListRef();
}

void TraditionalWorkflow::CacheDeviceSettingWithDatamodelData(const std::vector<unsigned char>& deviceSettings)
{
    const Printer printer(m_hPrinter);
    DeviceSettingsManager manager(printer);
    if (deviceSettings.empty()) {
        manager.ClearDeviceSettingsCacheIfExists();
    } else {
        manager.CacheUpdatedDeviceSettingsFromDataModel(deviceSettings);
    }
}

void TraditionalWorkflow::CollectDataSources(std::vector<DataSource*>& sources, std::uint32_t level)
{
    if (m_pDeviceInterface != nullptr) {
        sources.push_back(m_pDeviceInterface);
    }
    const bool deviceCapabilitiesOnly = level == WF_DM_DEVICECAPABILITIESONLY;
    DataSource* savedSettings = nullptr;
    for (const TaggedDataSource& tagged : m_taggedDataSources) {
        if (tagged.source == nullptr) {
            continue;
        }
        if (tagged.kind == DATA_SOURCE_KIND_SAVED_SETTINGS) {
            savedSettings = tagged.source;
        } else if (!deviceCapabilitiesOnly || TwmIsDeviceCapabilitiesKind(tagged.kind)) {
            sources.push_back(tagged.source);
        }
    }
    if (m_pUIManager != nullptr) {
        m_pUIManager->addDataSources(sources);
    }
    WorkflowBase::CollectDataSources(sources, level);
    sources.push_back(static_cast<DataSource*>(this));
    if (savedSettings != nullptr && !deviceCapabilitiesOnly) {
        sources.push_back(savedSettings);
    }
}
