#include "toolbelt/devicesettingsmanager.h"

#include "toolbelt/bytebuffer.h"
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
