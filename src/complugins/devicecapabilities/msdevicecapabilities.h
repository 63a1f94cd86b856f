// The answers to the spooler's DeviceCapabilities queries. While a plug-in's
// data model lives, the object is one of its data sources: it builds each
// answer from the model as a flat list of fixed-size records (the layouts of
// devicecapabilitiesrecords.h), keeps a CRC per answer and writes the
// answers that changed into the printer's data. Later queries, from any
// process, are answered from those values without a data model.
//
// Sources (one class, several files):
//   msdevicecapabilities.cpp         life as data source and observer, model queries
//   msdevicecapabilitiespapers.cpp   the paper answer
//   msdevicecapabilitiesbins.cpp     the bin answer
//   msdevicecapabilitiesmedia.cpp    media types and colours, quality, stapling, media ready, files
//   msdevicecapabilitiesdevice.cpp   the device record, the staple flag, resolutions
//   msdevicecapabilitiescaches.cpp   the printer-data caches: keys, loads, writes, invalidation
//   msdevicecapabilitiesqueries.cpp  binding and the copy-out into callers' buffers
//   msdevicecapabilitiesvectors.cpp  the vector queries
//   msdevicecapabilitiesforms.cpp    the printer's forms and the model's page sizes kept in step
//   msdevicecapabilitiespublish.cpp  the printer's properties for the directory service
//
// Printer data is outside input: a blob is taken only when its header and
// records fit its size, and a blob carried in a DEVMODE only when its CRC
// matches. No copy-out writes past a capacity the caller gives.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "complugins/devicecapabilities/devicecapabilitiesrecords.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/productdata.h"
#include "win/devicecapabilities.h"
#include "win/devmode.h"
#include "win/hresult.h"
#include "win/windows.h"
#include "datamodel/attributes/datamodelids.h"

class CForms;
class DataCache;
class Dimension;
class FeatureId;
class FeatureServices;
class ICapabilitiesIntegrator;
class MediaHandler;
class SourceDataIntegratorInterfaces;
class ValueId;
class XDevmode;
struct IPrintOemDriverUI;

class MSDeviceCapabilities : public IObserver, public DataSource {
public:
    // The answers, in the order of their buffers.
    enum AnswerKind : int {
        kAnswerPapers,
        kAnswerMediaTypes,
        kAnswerMediaColors,
        kAnswerPrintQualityLevels,
        kAnswerStaplingOptions,
        kAnswerMediaReady,
        kAnswerBins,
        kAnswerDependentFiles,
        kAnswerDeviceRecord,
        kAnswerStaple,
        kAnswerResolutions,
        kAnswerCount,
    };

    // The answer bits of the cache-state mask.
    static constexpr std::uint32_t kBitPapers = 0x2000;
    static constexpr std::uint32_t kBitBins = 0x4000;
    static constexpr std::uint32_t kBitMediaTypes = 0x8000;
    static constexpr std::uint32_t kBitMediaColors = 0x80000;
    static constexpr std::uint32_t kBitPrintQualityLevels = 0x100000;
    static constexpr std::uint32_t kBitStaplingOptions = 0x200000;
    static constexpr std::uint32_t kBitMediaReady = 0x20000;
    static constexpr std::uint32_t kBitDependentFiles = 0x1000;
    static constexpr std::uint32_t kBitDeviceRecord = 0x1FF;
    static constexpr std::uint32_t kBitStaple = 0x10000;
    static constexpr std::uint32_t kBitResolutions = 0x800;

    // The seed of every answer CRC until a printer's cache key replaces it.
    static constexpr std::uint32_t kInitialCrcSeed = 0x534B47B9;
    // The state flags that make the cache complete.
    static constexpr std::uint32_t kCacheComplete = 0x5EF;
    static constexpr std::uint32_t kStateFormsSettled = 0x200;

    // Where an answer lives and how its blob is laid out.
    struct AnswerLayout {
        const char* valueName;      // the printer-data value
        std::uint32_t bit;          // its bit in the cache-state mask
        std::size_t headerSize;     // the smallest valid size
        std::size_t recordSize;     // 0: one fixed record
        std::size_t crcOffset;
        std::size_t countOffset;
    };
    static const AnswerLayout& GetAnswerLayout(AnswerKind answer);
    // The answer a DeviceCapabilities index is answered from; kAnswerCount
    // for an index that has no cached value.
    static AnswerKind GetAnswerForIndex(std::uint16_t index);
    // Whether the blob's header and records fit its size: a blob read from
    // outside counts only then.
    static bool IsAnswerBlobValid(AnswerKind answer, const ByteBuffer& blob);
    // The record count of a valid blob (1 for the fixed records).
    static std::uint32_t GetAnswerRecordCount(AnswerKind answer, const ByteBuffer& blob);

    MSDeviceCapabilities();
    ~MSDeviceCapabilities() override;
    MSDeviceCapabilities(const MSDeviceCapabilities&) = delete;
    MSDeviceCapabilities& operator=(const MSDeviceCapabilities&) = delete;

    // ---- Data source (msdevicecapabilities.cpp) ----
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    void Dump() const override {}
    using IObserver::Dump;
    // The data model's feature services this object was given; null before.
    FeatureServices* GetFeatureServices() const { return m_pFeatureServices; }

    // Runs the builders of the answers whose bits are in the mask, in their
    // fixed order; nothing while no integrator is bound.
    void RebuildAnswers(std::uint32_t mask);

    // ---- Builders: each replaces its answer, its built CRC and its bit ----
    void BuildPaperCaps();
    void BuildBinCaps();
    void BuildMediaTypeCaps();
    void BuildMediaColorCaps();
    void BuildPrintQualityLevels();
    void BuildStaplingCapabilities();
    void BuildMediaReady();
    void CacheDependentFiles();
    void BuildDevCaps();
    void BuildStapleCaps();
    void CacheResolutions();

    // One bin while the bin answer is collected.
    struct TrayBin {
        std::uint16_t binId;
        std::int32_t trayValue;
        CXString name;
    };
    // Appends the bins of the supported trays; the second pass (tray
    // mapping) appends only the trays it numbered anew. False when the model
    // offers no tray at all.
    bool CollectTrayBins(std::vector<TrayBin>& bins, bool firstPass);
    // Sorts by bin number and makes repeated names unique with "~1", "~2".
    static void MakeBinNamesUnique(std::vector<TrayBin>& bins);
    // Both orders of the paper records.
    static bool PaperRecordLess(const _tag_FormsInfoRec& a, const _tag_FormsInfoRec& b, bool englishOrder);
    // The size text of a paper without a page size: width " x " length and
    // " mm" or " inches"; other units than those two follow the locale.
    static CXString FormatPaperSizeText(const Dimension& width, const Dimension& length, const ValueId& units);

    // ---- Model queries the builders use ----
    bool IsFeatureAvailable(const FeatureId& feature) const;
    bool IsValueAvailable(const FeatureId& feature, const ValueId& value) const;
    std::int32_t GetIntegerSetting(const FeatureId& feature) const;

    // ---- Printer forms (msdevicecapabilitiesforms.cpp) ----
    // Adds the model's named sizes that the printer's forms lack as printer
    // forms; the forms count as settled afterwards whatever happened.
    void AddMissingFormsToSpooler();
    // Gives the model's sizes the paper numbers and names of the matching
    // forms and makes the user's forms custom sizes of the model.
    void MatchSpoolerFormsToPageSizes(ICapabilitiesIntegrator& capabilities);
    // The same from the paper answer in memory or in printer data; false
    // when there is none or it holds no paper.
    bool ApplyCachedPaperNamesAndIds(ICapabilitiesIntegrator& capabilities);
    // Whether a form's name marks it as an envelope: it holds text 2189,
    // "Envelope", text 1930 or "Env.", as written.
    static bool IsEnvelopeFormName(const CXString& name);

    // ---- Caches in printer data (msdevicecapabilitiescaches.cpp) ----
    // Makes sure the printer's names, the cache key and the cache exist;
    // true when the cache is complete, or when forced.
    bool RefreshDataCache(bool force);
    bool RunsInSpooler();
    HRESULT LoadCapabilityCache(std::uint16_t index, std::uint32_t check, std::uint8_t flag);
    HRESULT LoadAllCapabilityCaches(std::uint32_t check, std::uint8_t flag, bool mediaReady, bool allRequired);
    bool DoesCacheExist(std::uint16_t index, bool alternative) const;
    std::unique_ptr<ByteBuffer> GetCachedBytes(const CXString& valueName, bool alternative) const;
    std::uint32_t GetCapsFlags() const;
    // Reads "XCapsFlags" afresh (after a refresh of the cache, not forced)
    // and keeps it as the stored and the loaded flags: true when it is not
    // 0, that is when any answer was rebuilt since the values were made, so
    // that what is published of the printer is out of date.
    bool LoadCapabilityFlags();
    // A blob the DEVMODE's private block carries for the index: taken only
    // when its CRC (seeded with the cache's current CRC) matches.
    std::unique_ptr<ByteBuffer> GetDevmodeCapabilityBlob(XDevmode* devmode, std::uint16_t index) const;
    std::uint32_t GetFormsCRC();
    std::uint32_t GetCustomFormsCRC();
    void FlushCaches();
    void FlushCapsFlags();
    bool WriteCacheValue(const CXString& valueName, const ByteBuffer* buffer);
    void DeleteCaches();
    // Deletes the caches, writes "XCapsFlags" as 0 and starts the cache key
    // afresh: the seed, the mask, the stored flags and the port name back to
    // their first values, then a refresh (not forced).
    void ResetCaches();
    void ClearCachedBlobs();
    bool IsCacheReloadDue(std::uint16_t index) const;
    void MarkCacheReloaded(std::uint16_t index) const;
    static CXString GetCacheValueName(std::uint16_t index);

    // ---- Observer: invalidation and the end of initialisation ----
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;
    void FinishInitialization();

    // ---- Queries (msdevicecapabilitiesqueries.cpp) ----
    // Binds the object to a printer: a null or INVALID_HANDLE_VALUE handle
    // throws ExceptionInvalidPrinterHandle. The answer mode is kept, the
    // secondary mode (the workflow type) only when it is not 0, and the
    // low-rights flag becomes lowRightsWanted where the process may write
    // the user's settings, else 1. The same handle stays bound unless
    // forceRebind; a new binding (or a forced one) empties the printer's
    // names, clears the state flags, keeps the core driver's interface
    // (null when there is none) and refreshes the printer-data cache.
    void Initialize(HANDLE printer, IPrintOemDriverUI* driverUI, bool forceRebind, std::int32_t mode,
                    std::int32_t secondaryMode, std::uint8_t lowRightsWanted);
    // The same binding without force or secondary mode; the low-rights flag
    // is whether the process may not write the user's settings.
    void InitializeWithSeeding(HANDLE printer, IPrintOemDriverUI* driverUI, std::int32_t mode);
    // The binding the property sheets make: the object takes a copy of the
    // product data, then binds as Initialize does.
    void SetContext(HANDLE printer, IPrintOemDriverUI* driverUI, bool forceRebind, std::int32_t mode,
                    std::int32_t secondaryMode, const ProductData& productData, std::uint8_t lowRightsWanted);
    // What the last binding kept.
    IPrintOemDriverUI* GetDriverUI() const { return m_pDriverUI; }
    std::int32_t GetSecondaryMode() const { return m_iWorkflowType; }
    std::uint8_t GetLowRightsFlag() const { return m_bDeferWrites; }
    HANDLE GetBoundPrinter() const { return m_hPrinter; }
    // The plug-in DeviceCapabilities entry: of the arguments only the
    // printer, the index, the output, the old value (the result when nothing
    // is answered, the capacity of lists, DEVCAPS_UNKNOWN_CAPACITY when
    // unknown) and the result are used.
    HRESULT GetCachedDeviceCapabilities(void* plugin, HANDLE printer, const char16_t* deviceName, std::uint16_t index,
                                        void* output, DEVMODEW* publicDevmode, void* privateDevmode,
                                        std::uint32_t oldValue, std::uint32_t* result);
    HRESULT AnswerCachedDeviceCapability(std::uint16_t index, void* output, std::uint32_t oldValue,
                                         std::uint32_t* result);
    // The user-interface plug-in's dispatcher (the arguments of the core
    // driver's plug-in call): the result starts as the old one; DC_FIELDS
    // adds 0x0201990E to it and DC_COLLATE answers 1, whatever the printer's
    // data holds; DC_STAPLE and DC_MEDIAREADY answer S_OK with the old
    // result while the capability data is not available; every other index
    // without its data, or without an answer of its own, is E_FAIL, as is a
    // printer-data cache that cannot be used.
    HRESULT DeviceCapabilitiesHandler(void* plugin, HANDLE printer, const char16_t* deviceName, std::uint16_t index,
                                      void* output, DEVMODEW* publicDevmode, void* privateDevmode,
                                      std::uint32_t oldResult, std::uint32_t* result);
    // A switch of the module: the user-interface plug-in answers
    // GetCachedDeviceCapabilities through DeviceCapabilitiesHandler; the
    // other modules keep AnswerCachedDeviceCapability.
    static void SetAnswersThroughHandler(bool on) { m_sbAnswersThroughHandler = on; }
    // State bit: the driver's installation state is beyond 3.
    static constexpr std::uint32_t kStateInstalledBeyondThree = 0x80;

    // The copy-outs: (answer, index, output, capacity, result).
    HRESULT CopyPaperCapabilities(const ByteBuffer* answer, std::uint16_t index, void* output, std::uint32_t capacity,
                                  std::uint32_t* result);
    HRESULT GetBinCapabilities(std::uint16_t index, void* output, std::uint32_t capacity, std::uint32_t* result);
    HRESULT CopyBinCapabilities(const ByteBuffer* answer, std::uint16_t index, void* output, std::uint32_t capacity,
                                std::uint32_t* result);
    HRESULT CopyMediaTypeCapabilities(const ByteBuffer* answer, std::uint16_t index, void* output,
                                      std::uint32_t capacity, std::uint32_t* result);
    HRESULT CopyMediaColorCapabilities(const ByteBuffer* answer, std::uint16_t index, void* output,
                                       std::uint32_t capacity, std::uint32_t* result);
    HRESULT CopyMediaReadyCapabilities(const ByteBuffer* answer, std::uint16_t index, void* output,
                                       std::uint32_t capacity, std::uint32_t* result);
    HRESULT CopyDependentFiles(const ByteBuffer* answer, std::uint16_t index, void* output, std::uint32_t capacity,
                               std::uint32_t* result);
    HRESULT CopyDeviceCapabilityValue(const ByteBuffer* answer, std::uint16_t index, void* output,
                                      std::uint32_t oldValue, std::uint32_t* result);
    HRESULT CopyResolutions(const ByteBuffer* answer, std::uint16_t index, void* output, std::uint32_t capacity,
                            std::uint32_t* result);
    HRESULT CopyResolutionRecords(const ByteBuffer* answer, std::uint16_t index, void* output, std::uint32_t capacity,
                                  std::uint32_t* result);

    // ---- Vector queries (msdevicecapabilitiesvectors.cpp) ----
    HRESULT GetPaperDatabaseCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                           std::vector<_tag_FormsInfoRec>& papers);
    HRESULT GetInputBinNamesCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                           std::vector<CXString>& names);
    HRESULT GetInputBinEnumPairsCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                               std::vector<DevCapsBinPair>& pairs);
    HRESULT GetInputBinDataCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                          std::vector<_tag_InputBinCapsRec>& bins);
    // The bin numbers DC_BINS answers, in its order.
    HRESULT GetInputBinIdCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                        std::vector<std::uint16_t>& ids);
    // The same for a DEVMODE (null for none): its private block is read
    // through a temporary XDevmode.
    HRESULT GetInputBinIdsForDevmode(HANDLE printer, DEVMODEW* devmode, std::vector<std::uint16_t>& ids);
    HRESULT GetResolutionEnumsCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                             std::vector<DevCapsResolutionRec>& resolutions);
    HRESULT GetMediaTypeCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                       std::vector<DevCapsIdName>& mediaTypes);
    HRESULT GetMediaColorCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                        std::vector<DevCapsIdName>& mediaColors);
    HRESULT GetPrintQualityLevelCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                               std::vector<DevCapsIdValueName>& levels);
    HRESULT GetStaplingOptionsCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                             std::vector<DevCapsIdValueName>& options);

    // ---- Directory publishing (msdevicecapabilitiespublish.cpp) ----
    // Writes what the directory service shows of the bound printer (loaded
    // media, bins, colour, duplex, stapling, speed) into its "DsDriver"
    // data, each value only when its answer is had; never throws.
    void PublishCapabilities();
    // Multi-string lists of the cached answers, each name cut to its slot
    // and followed by one zero: 0x0004DC01, or E_FAIL with the buffer empty.
    // The second argument is not used.
    HRESULT GetInputBinNamesMultiSZCachedDeviceCapabilitiesByteBuffer(HANDLE printer, void* unused,
                                                                      ByteBuffer& buffer);
    HRESULT GetPaperNamesMultiSZCachedDeviceCapabilitiesByteBuffer(HANDLE printer, void* unused, ByteBuffer& buffer);
    // Each loaded medium as "paper" or "paper, media type".
    HRESULT GetMediaReadyMultiSZCachedDeviceCapabilitiesByteBuffer(HANDLE printer, void* unused, ByteBuffer& buffer);
    // The names of the bound printer's standard Letter papers (A4 where the
    // locale does not use English sizes). The first argument is not used.
    HRESULT GetDefaultMediaReadyMultiSZByteBuffer(void* unused, XDevmode* devmode, ByteBuffer& buffer);
    // Count × slot units, zeroed, the names one after another; a list whose
    // names fill every slot gets one more zero so that it stays a valid
    // multi-string.
    static void PutMultiSzNames(const std::vector<CXString>& names, std::size_t slotUnits, ByteBuffer& buffer);

    // ---- State that callers outside read or switch ----
    const ByteBuffer* GetAnswer(AnswerKind answer) const { return m_answers[answer].get(); }
    std::uint32_t GetCacheStateMask() const { return m_uiCacheStateMask; }
    std::uint32_t GetLoadedFlags() const { return m_uiLoadedFlags; }
    std::uint32_t GetStoredCapsFlags() const { return m_uiStoredCapsFlags; }
    // The print-ticket provider keeps both words as it loads the caches itself.
    void SetLoadedFlags(std::uint32_t flags) { m_uiLoadedFlags = flags; }
    void SetStoredCapsFlags(std::uint32_t flags) { m_uiStoredCapsFlags = flags; }
    std::uint32_t GetStateFlags() const { return m_uiStateFlags; }
    std::uint32_t GetCrcSeed() const { return m_uiCrcSeed; }
    std::uint32_t GetBuiltCrc(AnswerKind answer) const { return m_crcs[answer].built; }
    std::uint32_t GetWrittenCrc(AnswerKind answer) const { return m_crcs[answer].written; }
    bool ArePapersStale() const { return m_bPapersStale; }
    std::int32_t GetCallerMode() const { return m_iCallerMode; }
    // The rendering plug-in's form: every binding (Initialize) marks the
    // object as answering from the stored caches alone (blob mode 0), so
    // that no answer is rebuilt and no capability blob a DEVMODE carries
    // is taken. A switch of the module (each plug-in carries its own copy
    // of this layer); the rendering plug-in sets it when it loads.
    static void SetAnswersFromStoredCachesOnly(bool on) { m_sbAnswersFromStoredCachesOnly = on; }
    static bool AnswersFromStoredCachesOnly() { return m_sbAnswersFromStoredCachesOnly; }
    static constexpr std::int32_t kBlobModeStoredCaches = 0;
    // The printer events give the object their event number as the mode:
    // 1 (a new connection) lets the vector queries take the blobs a DEVMODE
    // carries, and the holders made from the object for 3, 10500 and 10501
    // (installation and upgrades) delete the printer's cached values.
    std::int32_t GetDevmodeBlobMode() const { return m_iDevmodeBlobMode; }
    void SetDevmodeBlobMode(std::int32_t mode) { m_iDevmodeBlobMode = mode; }
    // The object's own copy of the product data.
    ProductData& GetProductData() { return m_productData; }
    // Each sets the byte and returns its previous value.
    std::uint8_t ExchangeDeferWrites(std::uint8_t defer);
    std::uint8_t ExchangeForceWrites(std::uint8_t force);

private:
    struct CrcPair {
        std::uint32_t built = 0;
        std::uint32_t written = 0;
    };

    ICapabilitiesIntegrator& Capabilities() const;
    MediaHandler& Media() const;
    // The product's name of a value, else its display string.
    CXString GetValueName(const ValueId& value) const;
    // The driver's manufacturer, else the device's "xManufacturer" setting
    // without its double quotes.
    CXString GetDriverManufacturer() const;
    // Replaces the answer by a zero-filled buffer of the size.
    ByteBuffer& StartAnswer(AnswerKind answer, std::size_t size);
    // CRC of the answer with its CRC field 0, stored in that field; the bit
    // is set when it differs from the built CRC.
    void FinishAnswer(AnswerKind answer);
    // Drops the answer and sets its bit.
    void DropAnswer(AnswerKind answer);
    // Whether the answer holds records, loaded from the printer's data or
    // built before: a model that knows nothing of what it answers keeps them.
    bool HoldsRecords(AnswerKind answer) const;
    // The media type or colour answer: the supported effective values, led
    // by "unspecified" when the feature is not required.
    void BuildNamedValueAnswer(AnswerKind answer, DataModelIds::tagFeatureEnum feature);
    bool IsWritingAllowed() const { return m_bForceWrites != 0 || m_bDeferWrites == 0; }
    // Writes the answer when its bit is set, its CRC changed and writing is
    // allowed; true when it was handled.
    bool WriteAnswerIfChanged(AnswerKind answer, bool allowed);
    void WriteStateWord(const char* valueName, std::uint32_t word);
    CXString GetThrottleKey(std::uint16_t index) const;
    void Rebind(HANDLE printer);
    std::uint32_t CrcOfBlob(AnswerKind answer, const ByteBuffer& blob) const;

    // Vector queries' common steps: the answer read from printer data (or
    // the DEVMODE), valid, or a failure code.
    HRESULT ReadAnswerForVector(HANDLE printer, XDevmode* devmode, std::uint16_t index, const ByteBuffer*& answer);
    // One vector query: the answer read, then converted; exceptions are
    // reported under the query's name and give E_FAIL.
    HRESULT RunVectorQuery(const char* method, HANDLE printer, XDevmode* devmode, std::uint16_t index,
                           const std::function<HRESULT(const ByteBuffer&)>& convert);
    HRESULT CopyListRecords(const ByteBuffer* answer, AnswerKind kind, std::uint16_t index, void* output,
                            std::uint32_t capacity, std::uint32_t* result, std::uint32_t floor);
    // The staple word of "XStaple"; E_FAIL when it cannot be read.
    HRESULT AnswerStaple(std::uint32_t* result);
    // The answer's blob, read once, handed to its copy-out.
    HRESULT AnswerFromBlob(AnswerKind answer, std::uint16_t index, void* output, std::uint32_t oldValue,
                           std::uint32_t* result);

    std::uint8_t m_bDeferWrites = 0;
    HANDLE m_hPrinter = INVALID_HANDLE_VALUE;
    IPrintOemDriverUI* m_pDriverUI = nullptr;
    CXString m_strPrinterName;
    CXString m_strPortName;
    std::uint64_t m_uiRebindWord = 0;
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
    FeatureServices* m_pFeatureServices = nullptr;
    std::unique_ptr<CForms> m_pForms;
    std::unique_ptr<ByteBuffer> m_answers[kAnswerCount];
    std::unique_ptr<DataCache> m_pCache;
    std::uint32_t m_uiStoredCapsFlags = 0;
    std::uint32_t m_uiLoadedFlags = 0;
    std::uint32_t m_uiCacheStateMask = 0;
    std::uint32_t m_uiFormsDatabaseCrc = 0xFFFFFFFFu;
    CrcPair m_crcs[kAnswerCount];
    std::uint32_t m_uiCacheCurrentCrc = 0;
    std::uint32_t m_uiCustomFormsCrc = 0;
    std::uint64_t m_uiDriverCapability = 0;
    OperatingSystem m_operatingSystem;
    ProductData m_productData;
    std::uint8_t m_bRunsInSpooler = 0;
    std::uint32_t m_uiStateFlags = 0;
    std::uint32_t m_uiFormsDatabaseWord = 0;
    std::uint16_t m_wRegistryLocation = 12;
    bool m_bPapersStale = true;
    bool m_bInitializationFinished = false;
    bool m_bSheetCollateSupported = false;
    bool m_bPaperSourceColSupported = false;
    std::uint32_t m_uiRegistrationRebuildMask = kBitPapers | kBitBins | kBitResolutions;
    std::int32_t m_iWorkflowType = 0;
    std::int32_t m_iCallerMode = 2;
    std::int32_t m_iDevmodeBlobMode = -1;
    static inline bool m_sbAnswersFromStoredCachesOnly = false;
    static inline bool m_sbAnswersThroughHandler = false;
    std::uint32_t m_uiCrcSeed = kInitialCrcSeed;
    std::uint8_t m_bForceWrites = 0;
};
