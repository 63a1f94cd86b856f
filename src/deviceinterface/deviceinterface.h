// The one object through which a client reaches the printing device, and a
// data source of the client's data model. It identifies the device once, at
// construction, chooses the product data that describe it, checks for
// device compatibility packs, starts the sources that fit the device and
// owns them (one of each kind, plus the status source it creates) for its
// whole life. While a data model is populated it adds the driver's own
// features, defaults and code-built constraints, registers for the setting
// changes and events it answers and writes its part of the current
// settings. The job monitor also uses its small job-control interface.
//
// Everything runs on the thread that constructs it: that thread owns the
// sources' message-only windows and the data model, and must pump messages.
// The lock serialises the refresh intervals, the getters and the validity
// test with the source-data integration, which holds it for its whole run.
// A client ends the device interface before its data model, or raises
// EVENT_SHUT_DOWN_THREADS in the model first: until their threads stop, the
// sources hand what they download to the model they were given.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/namedpaper/stocklibraryfetchobserver.h"
#include "deviceinterface/autoconfig.h"
#include "deviceinterface/autoconfigtkds.h"
#include "deviceinterface/basicdevicedetection.h"
#include "deviceinterface/contextbasedrestrictions.h"
#include "deviceinterface/devcapinterface.h"
#include "deviceinterface/devicecapabilitiestkds.h"
#include "deviceinterface/devicestatus.h"
#include "deviceinterface/jobstatus.h"
#include "deviceinterface/tamarackvcds.h"
#include "deviceinterface/v52colorpin.h"
#include "deviceinterface/v52customtype.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/criticalresource.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/productdata.h"

class DataModelObserverInterfaces;
class EventNotification;
class FeatureChangeNotification;
class FeatureServices;
class ICapabilitiesIntegrator;
class IConstraintsIntegratorMkII;
class INotification;
class ListOfFeaturesRef;
class SourceDataIntegratorInterfaces;
class StockLibraryDownload;

class DeviceInterface : public IObserver, public DataSource {
public:
    // How the device is queried.
    enum _BidiFlag : std::int32_t {
        BIDI_FLAG_NO_QUERIES = 0,
        BIDI_FLAG_PERIODIC_REFRESH = 1,
        BIDI_FLAG_ONE_TIME_QUERIES = 2,
    };

    // Whether product data were set up for a detected device.
    enum _ProductDataState : std::int32_t {
        PRODUCT_DATA_INITIALIZED = 0,
        PRODUCT_DATA_INITIALIZATION_FAILED = 1,
        PRODUCT_DATA_NOT_ATTEMPTED = 2,
    };

    // Bit 0 of the option bits enables the job source.
    static constexpr std::uint64_t kOptionJobSource = 1;
    // The mask of the driver capability bits read at construction.
    static constexpr std::uint64_t kDriverCapabilityMask = 0x807C0;
    static constexpr std::int32_t kInitialStatusRefreshMilliseconds = 3000;
    static constexpr std::int32_t kColorPinRefreshMilliseconds = 100000000;
    // The refresh-rate setting counts in units of this many milliseconds.
    static constexpr std::int32_t kRefreshRateUnitMilliseconds = 6000;
    static constexpr std::uint32_t kConstructionContextId = 31518;

    // The stock library file that the stock library download fetches.
    static const CXString m_sStockLibraryFileName;

    // The port is the device address; empty when the printer has none. The
    // product data are required and stay the caller's. The byte buffer and
    // the last flag are not read.
    DeviceInterface(const CXString& printerName, const CXString& port, void* printer, _BidiFlag bidiFlag,
                    std::uint64_t optionBits, ProductData* productData, ByteBuffer* unused, CXString readCommunity,
                    CXString writeCommunity, bool unusedFlag);
    // Every source stops its threads before its members go.
    ~DeviceInterface() override;

    DeviceInterface(const DeviceInterface&) = delete;
    DeviceInterface& operator=(const DeviceInterface&) = delete;

    // IObserver: the events of the device interface and the setting changes
    // it follows.
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // DataSource
    void ProvideAdditionalDataSourceObjects(std::vector<DataSource*>& sources) override;
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // Keeps the integrator for the upgrades of imported default settings,
    // which may arrive before the integration.
    void SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(
        SourceDataIntegratorInterfaces& integrator) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;

    // Getters, under the lock.
    CXString& GetName();
    CXString& GetPort();
    CXString& GetModelName();
    // True when the device was detected and product data set up for it.
    bool IsValid();

    // Sets the status refresh interval (and the status source's) and the
    // job source's; returns the previous status refresh interval. Each
    // source asks the device at its start and then once per interval (0:
    // only on request); a changed interval takes effect at once.
    std::int32_t SetRefreshInterval(std::int32_t statusMilliseconds, std::int32_t jobMilliseconds);
    // A status download now, and a job download when that one succeeded.
    void ForcedRefreshDeviceStatus();
    // Asks the job source for the device's job list now and returns at
    // once; the list reaches the data model as every refresh's does.
    void RequestJobRefresh();
    bool DoesPrinterTrackJobs();
    // -1 when the device interface is not valid; else the result of the
    // job source's cancel of the job with that "job-id" (0: cancelled; never
    // another user's job). With the owner and name the caller shows for the
    // job, a device whose rows may be given to other jobs cancels only while
    // the job's row still holds them (JobStatus::kTerminateJobChanged
    // otherwise).
    std::int32_t DeleteActivePrintJob(std::int32_t jobId);
    std::int32_t DeleteActivePrintJob(std::int32_t jobId, const CXString& expectedOwner, const CXString& expectedName);
    // Why the last cancel's request was not delivered or carried out, in
    // net-snmp's words; empty when it was, or there was no such request.
    std::string GetDeleteActivePrintJobError();
    bool FindCompletedTamarackJob(JobStatus::_CompletedJob& job);
    void UpdateDataModelWithAutoConfigInfo();
    // Writes the directory data the device announced into the printer's
    // LAN-fax store; nothing when there are none.
    void UpdateLANFaxRegistryInfo();

    // Copies one installable option of the settings root into its item of
    // "installable-options-actual-col".
    void ProcessInstallableOptionsUpgradeInParticularSettings(ListOfFeaturesRef& settings,
                                                              DataModelIds::tagFeatureEnum feature);

    // One of _ProductDataState; fixed at construction.
    std::int32_t GetProductDataState() const { return m_iProductDataState; }
    // What the detection read from the device; empty when nothing was detected.
    const CXString& GetDeviceObjectIdentifier() const;
    // The status source, or null when none was made.
    DeviceStatus* GetDeviceStatus() const { return m_pDeviceStatus.get(); }

private:
    bool IsColorDevice(SourceDataIntegratorInterfaces& integrator);
    void InitializeDriverColorFeatures();

    // Construction steps.
    void DetectDeviceAndInitializeSources();
    void InitializeSourcesForDevice();
    void InitializeSourcesWithoutDevice();
    void CreateDeviceStatus(const CXString& objectIdentifier);
    // True when packs were installed or their mappings refreshed.
    bool CheckForCompatibilityPacks(const CXString& deviceObjectIdentifier, ProductData& productData);

    // Event and setting-change reactions.
    void ProcessEvent(const EventNotification& event, std::uint32_t deliveryNumber);
    void ProcessSettingChanges(const INotification& notification);
    void ProcessSettingChange(const FeatureChangeNotification& change);
    void ProcessRestrictedUserChange();
    void ProcessRefreshRateChange();
    void ProcessColorAccessControlChange();
    void ProcessInstallableOptionsCollectionChange();
    void ProcessTabMarginShiftChange();

    bool IsTabMarginShiftSupported() const;

    // Parts of UpdateCurrentSettings.
    void UpdateWebLinks();
    void UpdateDeviceConnection();
    void UpdateDeviceFeatures();
    void UpdateTrimming();

    // ---- Source-data integration and the code-built constraints ----
    // (deviceinterfaceintegration*.cpp, deviceinterfaceconstraints*.cpp)
    void IntegrateSourceDataCommon(SourceDataIntegratorInterfaces& integrator);
    void IntegrateSourceDataCorvane(SourceDataIntegratorInterfaces& integrator);
    void IntegrateSourceDataHalcyon(SourceDataIntegratorInterfaces& integrator);
    void IntegrateSourceDataProduction(SourceDataIntegratorInterfaces& integrator);
    void IntegrateSourceDataBasaltController(SourceDataIntegratorInterfaces& integrator);
    void IntegrateSourceDataObelisk(SourceDataIntegratorInterfaces& integrator);
    void IntegrateSourceDataUniversal(SourceDataIntegratorInterfaces& integrator);
    void AddCommonConstraints(IConstraintsIntegratorMkII& constraints);
    void AddUniversalConstraints(IConstraintsIntegratorMkII& constraints);

public:
    // Has no caller here; kept for the clients that add the family's set.
    void AddHalcyonConstraints(SourceDataIntegratorInterfaces& integrator, IConstraintsIntegratorMkII& constraints);

private:
    void AddCommonHalcyonConstraints(IConstraintsIntegratorMkII& constraints);
    void AddCorvaneConstraints1(SourceDataIntegratorInterfaces& integrator);
    // ---- End of the source-data integration block ----

    CXString m_strPort;
    _BidiFlag m_eBidiFlag;
    std::uint64_t m_ullOptionBits;
    void* m_hPrinter;
    std::uint64_t m_ullDriverCapabilityBits = 0;
    CXString m_strPrinterName;
    CXString m_strModelName;
    // The effective media type and the effective media size option, in any context.
    SettingIdentifier m_effectiveMediaTypeSetting{DataModelIds::CAPTYPE_NO_MORE_ENUMS};
    SettingIdentifier m_effectiveMediaSizeOptionSetting{DataModelIds::CAPTYPE_NO_MORE_ENUMS};
    std::int32_t m_iStatusRefreshInterval = kInitialStatusRefreshMilliseconds;
    std::int32_t m_iProductDataState = PRODUCT_DATA_NOT_ATTEMPTED;
    FeatureServices* m_pFeatureServices = nullptr;                  // not owned
    DataModelObserverInterfaces* m_pObserverInterfaces = nullptr;   // not owned
    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;  // not owned
    ICapabilitiesIntegrator* m_pCapabilitiesIntegrator = nullptr;   // not owned
    std::unique_ptr<DeviceStatus> m_pDeviceStatus;
    ByteBuffer m_capabilitiesBuffer;

    // The sources, in construction order.
    AutoConfig m_autoConfig;
    AutoConfigTKDS m_autoConfigTKDS;
    DeviceCapabilitiesTKDS m_deviceCapabilitiesTKDS;
    V52CustomType m_v52CustomType;
    V52ColorPin m_v52ColorPin;
    TamarackVCDs m_tamarackVCDs;
    JobStatus m_jobStatus;
    DevCapInterface m_devCapInterface;
    BasicDeviceDetection m_basicDeviceDetection;

    CXString m_strReadCommunity;
    ProductData* m_pProductData;  // not owned
    CriticalResource m_lock;
    ContextBasedRestrictions m_contextBasedRestrictions;
    bool m_bRestrictionsInitialized = false;

    // The stock library fetch for the named papers, made once feature
    // services are known.
    std::unique_ptr<StockLibraryDownload> m_pStockLibraryDownload;
    std::unique_ptr<StockLibraryFetchObserver> m_pStockLibraryFetchObserver;
    bool m_bQuick = false;
};
