// The base of every data-source provider: a plug-in's supplier of data
// sources to the data model that the workflow object builds, and the keeper
// of two pieces of data-model information between processes, each in the
// printer's data-cache with a staleness test: the data model's info nuggets
// ("XDataModelInfoNuggets") and its state ("XDataModelState").
//
// Both are current while the installable options are those of the last
// save: every save also records a check value over the device's stored
// settings and its cached auto-configuration ("XAutoConfig") under
// "XInstallableOptionsState", one value for the two. The cache is made on
// first use for one printer port and one current model ("xUPDCurrentModel"),
// so a printer that moves to another port or model starts with no values.
//
// The stored bytes may have been written by another process or another
// driver version: they are handed back byte for byte, and whoever reads
// them treats them as outside input. A cache that cannot be made is traced
// and answered as no cache (-1, empty, nothing written), so that the model
// is simply built afresh.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "win/windows.h"

class DataCache;
class DataSource;

// One entry of the provider's list: the kind of source and its DataSource
// part. The workflow object relies on the kinds: it takes the saved settings
// (kind 7) last, and only kinds 1, 4 and 9 for a model of the device
// capabilities only.
struct TaggedDataSource {
    std::int32_t kind = 0;
    DataSource* source = nullptr;
};
using TaggedDataSourceList = std::vector<TaggedDataSource>;

enum DataSourceKindEnum : std::int32_t {
    DATA_SOURCE_KIND_WATERMARK = 0,
    DATA_SOURCE_KIND_MS_FEATURE_MANAGER = 1,
    DATA_SOURCE_KIND_LAYOUT_FEATURE_MANAGER = 2,
    DATA_SOURCE_KIND_JOB_ACCOUNTING = 3,
    DATA_SOURCE_KIND_DEVICE_CAPABILITIES = 4,
    DATA_SOURCE_KIND_USER_PREFERENCES = 5,
    DATA_SOURCE_KIND_LAN_FAX = 6,
    DATA_SOURCE_KIND_SAVED_SETTINGS = 7,
    DATA_SOURCE_KIND_FINISHING = 9,
    DATA_SOURCE_KIND_ADV_SECURE_PRINT = 10,
    DATA_SOURCE_KIND_LDAP_PRINT = 11,
};

class DataSourceProvider {
public:
    // The printer-data values the provider keeps.
    static constexpr const char* kInfoNuggetsValue = "XDataModelInfoNuggets";
    static constexpr const char* kDataModelStateValue = "XDataModelState";
    static constexpr const char* kInstallableOptionsStateValue = "XInstallableOptionsState";
    static constexpr const char* kAutoConfigValue = "XAutoConfig";

    DataSourceProvider();
    DataSourceProvider(const DataSourceProvider&) = delete;
    DataSourceProvider& operator=(const DataSourceProvider&) = delete;

    // Virtual operations, in this order.
    // Deletes the cache object; the stored values stay.
    virtual ~DataSourceProvider();
    // Appends the provider's data sources to the list.
    virtual void ProvideDataSources(TaggedDataSourceList& sources) = 0;
    // Writes the nuggets and, when there is one, the installable-options
    // check value.
    virtual void SaveDataModelInfoNuggets(HANDLE printer, const ByteBuffer& nuggets);
    // 1 when the saved nuggets belong to the installable options of now, 0
    // when they changed since, -1 when nothing can be said (no cache, no
    // nuggets, no check value saved or none to compute).
    virtual std::int32_t AreDataModelInfoNuggetsCurrent(HANDLE printer);
    // Deletes the nuggets and the check value.
    virtual void DeleteDataModelInfoNuggets(HANDLE printer);
    // The saved nuggets, byte for byte; empty when there are none.
    virtual void GetDataModelInfoNuggets(HANDLE printer, ByteBuffer& nuggets);
    // The same four for the data model's state.
    virtual void SaveDataModelState(HANDLE printer, const ByteBuffer& state);
    virtual std::int32_t IsDataModelStateCurrent(HANDLE printer);
    virtual void DeleteDataModelState(HANDLE printer);
    virtual void GetDataModelState(HANDLE printer, ByteBuffer& state);
    // Forgets the cache object (not the stored values); the next operation
    // makes a new one.
    virtual void ReleaseDataCache();

    // The cache, made for the printer when there is none yet; null (traced)
    // when it cannot be made.
    DataCache* EnsureDataCache(HANDLE printer);

private:
    void SaveValue(HANDLE printer, const char* valueName, const ByteBuffer& bytes);
    std::int32_t IsValueCurrent(HANDLE printer, const char* valueName);
    void DeleteValue(HANDLE printer, const char* valueName);
    void GetValue(HANDLE printer, const char* valueName, ByteBuffer& bytes);
    // The check value of the installable options, when there is one.
    bool ComputeInstallableOptionsCheck(HANDLE printer, DataCache& cache, std::uint32_t& check) const;

    std::unique_ptr<DataCache> m_pDataCache;
};
