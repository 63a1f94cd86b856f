#include "toolbelt/devicesettingsmanager.h"

#include "toolbelt/bytebuffer.h"
#include "toolbelt/crc32.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"

DeviceSettingsManager::DeviceSettingsManager(const Printer& printer)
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
