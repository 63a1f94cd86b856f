// The printer's stored device settings: the attribute-byte list of what the
// device reported of itself (installed options, device switches), kept in
// the printer's driver data as the state of a raw list. Read once, when the
// object is made, and read as attribute bytes; absent settings read as
// false, 0, unspecified or empty. Any process may have written the value:
// one that does not read as a list counts as no settings.
#pragma once

#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"

class Printer;

class DeviceSettingsManager : public AttributeBytesReader {
public:
    static constexpr const char* kDeviceSettingsValue = "XDeviceSettings";

    // A printer that did not open has no settings.
    explicit DeviceSettingsManager(const Printer& printer);

    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override { return m_settings; }
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override { return m_settings; }
    void Dump() const override {}

private:
    AttributeBytesIndexedList m_settings;
};
