// The printer's stored device settings: the attribute-byte list of what the
// device reported of itself (installed options, device switches), kept in
// the printer's driver data as the state of a raw list. Read once, when the
// object is made, and read as attribute bytes; absent settings read as
// false, 0, unspecified or empty. Any process may have written the value:
// one that does not read as a list counts as no settings.
//
// The data model's device settings replace the stored ones as a whole
// (CacheUpdatedDeviceSettingsFromDataModel); bytes that do not read as a
// list are refused, so nothing stored is ever replaced by damage.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/bytebuffer.h"
#include "win/windows.h"

class Printer;

class DeviceSettingsManager : public AttributeBytesReader {
public:
    static constexpr const char* kDeviceSettingsValue = "XDeviceSettings";

    // A printer that did not open has no settings. Writes go to the printer
    // of the handle the printer has now.
    explicit DeviceSettingsManager(const Printer& printer);
    // A copy shares the settings list until either changes it.
    DeviceSettingsManager(const DeviceSettingsManager& other);
    DeviceSettingsManager& operator=(const DeviceSettingsManager& other);

    // The stored bytes as they are, and their CRC-32 (Crc32::GetCrc, seed
    // 0), which changes whenever the settings do. False, bytes empty and the
    // CRC 0, when the printer did not open or has no stored settings.
    static bool GetDeviceSettingsDataFromStorage(HANDLE printer, ByteBuffer& settings, std::uint32_t& crc);

    // Stores the state of a raw list as the printer's device settings, which
    // the object then holds; false, and nothing changed, for bytes that do
    // not read as a list or a printer that did not open.
    bool CacheUpdatedDeviceSettingsFromDataModel(const std::vector<unsigned char>& state);
    // The same for a list the data model exported.
    bool SaveUpdatedDeviceSettingsFromDataModel(const AttributeBytesRawList& list);
    // The settings held, as a list for the data model to import; false (the
    // list emptied) when there are none.
    bool GetDeviceSettingsRawListForDataModel(AttributeBytesRawList& list) const;
    // Removes the stored device settings when there are any; the object
    // holds none afterwards.
    void ClearDeviceSettingsCacheIfExists();

    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override { return *m_pSettings; }
    // The list made the object's own first.
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override;
    void Dump() const override {}

private:
    void SetSettings(AttributeBytesIndexedList settings);

    HANDLE m_hPrinter;
    // Never null. While shared (with the thread's list of the last stored
    // bytes read, or with a copy of this object) nobody changes it: a change
    // takes a copy first.
    std::shared_ptr<AttributeBytesIndexedList> m_pSettings;
    mutable bool m_sharedSettings = false;
};
