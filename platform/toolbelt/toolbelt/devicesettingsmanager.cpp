#include "toolbelt/devicesettingsmanager.h"

#include <utility>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/crc32.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"

namespace {

// The last stored bytes this thread read as a list, with that list. A job
// makes the manager many times over the same stored bytes, and reading them
// costs several times a copy of the list they give. The list is a function
// of the bytes alone, so bytes equal to the last ones give a copy of its
// list; any other bytes are read afresh. The stored value itself is read
// every time, so a change by anyone is seen at once.
struct LastReadSettings {
    ByteBuffer state;
    AttributeBytesIndexedList settings;
    bool valid = false;
};

thread_local LastReadSettings t_lastRead;

}  // namespace

DeviceSettingsManager::DeviceSettingsManager(const Printer& printer) : m_hPrinter(printer.GetPrinterHandle(false))
{
    ByteBuffer state;
    if (!printer.GetPrinterDataBytes(CXString(kDeviceSettingsValue), state)) {
        return;
    }
    LastReadSettings& last = t_lastRead;
    if (last.valid && last.state == state) {
        m_settings = last.settings;
        return;
    }
    try {
        m_settings = AttributeBytesIndexedList(state);
    } catch (const TavikException&) {
        m_settings = AttributeBytesIndexedList();
        return;
    }
    // A copy that fails leaves nothing remembered.
    last.valid = false;
    last.settings = m_settings;
    last.state = std::move(state);
    last.valid = true;
}

bool DeviceSettingsManager::GetDeviceSettingsDataFromStorage(HANDLE printer, ByteBuffer& settings, std::uint32_t& crc)
{
    crc = 0;
    if (!Printer(printer).GetPrinterDataBytes(CXString(kDeviceSettingsValue), settings)) {
        settings.Clear();
        return false;
    }
    crc = Crc32::GetCrc(settings.GetData(), settings.GetSize());
    return true;
}

bool DeviceSettingsManager::CacheUpdatedDeviceSettingsFromDataModel(const std::vector<unsigned char>& state)
{
    const ByteBuffer bytes(state.data(), state.size());
    AttributeBytesIndexedList settings;
    try {
        settings = AttributeBytesIndexedList(bytes);
    } catch (const TavikException&) {
        return false;
    }
    if (!Printer(m_hPrinter).SetPrinterDataBytes(CXString(kDeviceSettingsValue), bytes)) {
        return false;
    }
    m_settings = std::move(settings);
    return true;
}

void DeviceSettingsManager::ClearDeviceSettingsCacheIfExists()
{
    Printer(m_hPrinter).DeletePrinterData(CXString(kDeviceSettingsValue));
    m_settings = AttributeBytesIndexedList();
}

bool DeviceSettingsManager::SaveUpdatedDeviceSettingsFromDataModel(const AttributeBytesRawList& list)
{
    const ByteBuffer state = list.GetAttributeBytesRawListState();
    return CacheUpdatedDeviceSettingsFromDataModel(std::vector<unsigned char>(state.GetData(),
                                                                              state.GetData() + state.GetSize()));
}

bool DeviceSettingsManager::GetDeviceSettingsRawListForDataModel(AttributeBytesRawList& list) const
{
    list = AttributeBytesRawList();
    if (m_settings.GetNumberOfAttributeBytes() == 0) {
        return false;
    }
    list.ImportFromIndexedList(m_settings);
    return true;
}
