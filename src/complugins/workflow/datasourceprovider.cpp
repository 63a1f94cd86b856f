/*
 * Saves, tests, reads and deletes two byte blocks in a printer's data cache, and judges their age
 * by a CRC tied to the device's settings and auto-configuration. The public methods only choose a
 * value name; four private helpers do the work, so nuggets and state behave alike. Each helper
 * first obtains the cache, which is created once and kept until it is released. Work on the cache
 * runs inside RunReportingExceptions, and the helpers return defaults when it fails.
 */
#include "complugins/workflow/datasourceprovider.h"

#include <vector>

#include "toolbelt/crc32.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datacache.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/printer.h"
#include "toolbelt/printerportname.h"

namespace {

const char* const kProviderSource = "complugins/workflow/datasourceprovider";
// The registry location the printer's data caches share.
constexpr std::int32_t kProviderCacheRoot = 20;
// "XInstallableOptionsState" when none was saved.
constexpr std::uint32_t kNoInstallableOptionsState = 0xFFFFFFFFu;

// Taking a seed lets calls be chained, so that one CRC covers several texts in order.
std::uint32_t ContinueCrcOverText(const CXString& text, std::uint32_t seed)
{
    // The 16-bit characters, two bytes each, without a terminator.
    const ByteBuffer units(text);
    return Crc32::GetCrc(units.GetData(), units.GetSize(), seed);
}

}  // namespace

DataSourceProvider::DataSourceProvider() = default;

DataSourceProvider::~DataSourceProvider() = default;

// The handle matters only while there is no cache; afterwards the existing one is returned
// whatever handle is passed. A provider therefore serves one printer until ReleaseDataCache is
// called.
DataCache* DataSourceProvider::EnsureDataCache(HANDLE printer)
{
    if (m_pDataCache) {
        return m_pDataCache.get();
    }
    RunReportingExceptions(kProviderSource, __LINE__, CXString("DataSourceProvider::EnsureDataCache"), [&] {
        // The values belong to one port and one current model.
        const Printer held(printer);
        const CXString port = held.GetPrinterPort();
        const std::vector<CXString> model = held.GetPrinterDataStrings("xUPDCurrentModel");
        std::uint32_t key = ContinueCrcOverText(port, 0);
        // The port's CRC seeds the model's, so a change in either changes the key. A missing model
        // counts as empty text; the test is needed because front() on an empty vector is
        // undefined.
        key = ContinueCrcOverText(model.empty() ? CXString() : model.front(), key);
        m_pDataCache = std::make_unique<DataCache>(
            printer, kProviderCacheRoot, TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(port, false),
            true, key, true);
    });
    return m_pDataCache.get();
}

// The settings bytes are only tested for being present; they enter the check through the seed
// filled in by the same call. A missing auto-configuration is no failure: the CRC then runs over
// zero bytes.
bool DataSourceProvider::ComputeInstallableOptionsCheck(HANDLE printer, DataCache& cache, std::uint32_t& check) const
{
    ByteBuffer settings;
    std::uint32_t seed = 0;
    if (!DeviceSettingsManager::GetDeviceSettingsDataFromStorage(printer, settings, seed) ||
        settings.GetSize() == 0) {
        return false;
    }
    ByteBuffer autoConfig;
    cache.GetCachedBytesValue(CXString(kAutoConfigValue), autoConfig, nullptr, false);
    check = Crc32::GetCrc(autoConfig.GetData(), autoConfig.GetSize(), seed);
    return true;
}

// A store that fails in any of the four is reported in the trace and the
// operation ends as if there were no cache: the model is then built afresh.
void DataSourceProvider::SaveValue(HANDLE printer, const char* valueName, const ByteBuffer& bytes)
{
    DataCache* cache = EnsureDataCache(printer);
    if (cache == nullptr) {
        return;
    }
    RunReportingExceptions(kProviderSource, __LINE__, CXString("DataSourceProvider::SaveValue"), [&] {
        // The block is written before the check value, so if this write throws, no new check value
        // is recorded for it.
        cache->SetCachedValue(CXString(valueName), bytes, false);
        std::uint32_t check = 0;
        if (ComputeInstallableOptionsCheck(printer, *cache, check)) {
            // The signed cast keeps all 32 bits, and IsValueCurrent casts back: 0x80000001 is
            // stored as a negative number and compares equal again when read.
            cache->SetCachedValue(CXString(kInstallableOptionsStateValue), ByteBuffer::createFromIntValue(
                                                                               static_cast<std::int32_t>(check)),
                                  false);
        }
    });
}

std::int32_t DataSourceProvider::IsValueCurrent(HANDLE printer, const char* valueName)
{
    DataCache* cache = EnsureDataCache(printer);
    if (cache == nullptr) {
        return -1;
    }
    // Set outside the guarded code, so an early return or an exception leaves the answer at -1.
    std::int32_t current = -1;
    RunReportingExceptions(kProviderSource, __LINE__, CXString("DataSourceProvider::IsValueCurrent"), [&] {
        ByteBuffer saved;
        cache->GetCachedBytesValue(CXString(valueName), saved, nullptr, false);
        if (saved.GetSize() == 0) {
            return;
        }
        // Another process may have written the value: only a whole 32-bit
        // word counts.
        ByteBuffer stored;
        cache->GetCachedBytesValue(CXString(kInstallableOptionsStateValue), stored, nullptr, false);
        // A missing or three-byte value becomes 0xFFFFFFFF, which the test below takes as no check
        // value.
        const std::uint32_t state =
            stored.GetSize() == 4 ? static_cast<std::uint32_t>(stored.getAsIntValue()) : kNoInstallableOptionsState;
        std::uint32_t check = 0;
        if (state == kNoInstallableOptionsState || !ComputeInstallableOptionsCheck(printer, *cache, check)) {
            return;
        }
        current = state == check ? 1 : 0;
    });
    return current;
}

// Removing the shared check value also affects the block that stays: its currency test answers -1
// until the next save records a check value.
void DataSourceProvider::DeleteValue(HANDLE printer, const char* valueName)
{
    DataCache* cache = EnsureDataCache(printer);
    if (cache == nullptr) {
        return;
    }
    RunReportingExceptions(kProviderSource, __LINE__, CXString("DataSourceProvider::DeleteValue"), [&] {
        cache->DeleteCache(CXString(valueName), false);
        cache->DeleteCache(CXString(kInstallableOptionsStateValue), false);
    });
}

void DataSourceProvider::GetValue(HANDLE printer, const char* valueName, ByteBuffer& bytes)
{
    bytes.Clear();
    DataCache* cache = EnsureDataCache(printer);
    if (cache == nullptr) {
        return;
    }
    if (!RunReportingExceptions(kProviderSource, __LINE__, CXString("DataSourceProvider::GetValue"),
                                [&] { cache->GetCachedBytesValue(CXString(valueName), bytes, nullptr, false); })) {
        // A read that fails midway may have left bytes in the buffer; clearing it keeps the caller
        // from taking them for a saved value.
        bytes.Clear();
    }
}

void DataSourceProvider::SaveDataModelInfoNuggets(HANDLE printer, const ByteBuffer& nuggets)
{
    SaveValue(printer, kInfoNuggetsValue, nuggets);
}

std::int32_t DataSourceProvider::AreDataModelInfoNuggetsCurrent(HANDLE printer)
{
    return IsValueCurrent(printer, kInfoNuggetsValue);
}

void DataSourceProvider::DeleteDataModelInfoNuggets(HANDLE printer)
{
    DeleteValue(printer, kInfoNuggetsValue);
}

void DataSourceProvider::GetDataModelInfoNuggets(HANDLE printer, ByteBuffer& nuggets)
{
    GetValue(printer, kInfoNuggetsValue, nuggets);
}

void DataSourceProvider::SaveDataModelState(HANDLE printer, const ByteBuffer& state)
{
    SaveValue(printer, kDataModelStateValue, state);
}

std::int32_t DataSourceProvider::IsDataModelStateCurrent(HANDLE printer)
{
    return IsValueCurrent(printer, kDataModelStateValue);
}

void DataSourceProvider::DeleteDataModelState(HANDLE printer)
{
    DeleteValue(printer, kDataModelStateValue);
}

void DataSourceProvider::GetDataModelState(HANDLE printer, ByteBuffer& state)
{
    GetValue(printer, kDataModelStateValue, state);
}

// The port and model are read only when the cache is created, so this call is what lets a change
// in either take effect within the life of the provider.
void DataSourceProvider::ReleaseDataCache()
{
    m_pDataCache.reset();
}
