#include "toolbelt/devicesettingsmanager.h"

#include "toolbelt/bytebuffer.h"
#include "toolbelt/crc32.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"

DeviceSettingsManager::DeviceSettingsManager(const Printer& printer) : m_hPrinter(printer.GetPrinterHandle(false))
{
    ByteBuffer state;
    if (!printer.GetPrinterDataBytes(CXString(kDeviceSettingsValue), state)) {
        return;
    }
    try {
        m_settings = AttributeBytesIndexedList(state);
    } catch (const TavikException&) {
        m_settings = AttributeBytesIndexedList();
    }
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
