// The printer's stored device settings: the attribute-byte list of what the
// device reported of itself (installed options, device switches), kept in
// the printer's driver data as the state of a raw list. Read once, when the
// object is made, and read as attribute bytes; absent settings read as
// false, 0, unspecified or empty. Any process may have written the value:
// one that does not read as a list counts as no settings.
#pragma once

#include <cstdint>

#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/bytebuffer.h"
#include "win/windows.h"

class Printer;

class DeviceSettingsManager : public AttributeBytesReader {
public:
    static constexpr const char* kDeviceSettingsValue = "XDeviceSettings";

    // A printer that did not open has no settings.
    explicit DeviceSettingsManager(const Printer& printer);

    // The stored bytes as they are, and their CRC-32 (Crc32::GetCrc, seed
    // 0), which changes whenever the settings do. False, bytes empty and the
    // CRC 0, when the printer did not open or has no stored settings.
    static bool GetDeviceSettingsDataFromStorage(HANDLE printer, ByteBuffer& settings, std::uint32_t& crc);

    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override { return m_settings; }
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override { return m_settings; }
    void Dump() const override {}

private:
    AttributeBytesIndexedList m_settings;
};
