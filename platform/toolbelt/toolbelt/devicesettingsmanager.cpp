#include "toolbelt/devicesettingsmanager.h"

#include <utility>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/crc32.h"
#include "toolbelt/printer.h"
#include "toolbelt/tavikexception.h"

namespace {

// The last stored bytes this thread read as a list, with that list. A job
// makes the manager many times over the same stored bytes, and reading them
// costs several times what sharing the list they give costs. The list is a
// function of the bytes alone, so bytes equal to the last ones share its
// list, which no one changes while it is shared; any other bytes are read
// afresh. The stored value itself is read every time, so a change by anyone
// is seen at once.
struct LastReadSettings {
    ByteBuffer state;
    std::shared_ptr<AttributeBytesIndexedList> settings;
};

thread_local LastReadSettings t_lastRead;

// The list of no settings, never changed.
const std::shared_ptr<AttributeBytesIndexedList>& NoSettings()
{
    static const auto none = std::make_shared<AttributeBytesIndexedList>();
    return none;
}

}  // namespace

DeviceSettingsManager::DeviceSettingsManager(const Printer& printer)
    : m_hPrinter(printer.GetPrinterHandle(false)), m_pSettings(NoSettings()), m_sharedSettings(true)
{
    ByteBuffer state;
    if (!printer.GetPrinterDataBytes(CXString(kDeviceSettingsValue), state)) {
        return;
    }
    LastReadSettings& last = t_lastRead;
    if (last.settings != nullptr && last.state == state) {
        m_pSettings = last.settings;
        return;
    }
    std::shared_ptr<AttributeBytesIndexedList> settings;
    try {
        settings = std::make_shared<AttributeBytesIndexedList>(state);
    } catch (const TavikException&) {
        return;
    }
    m_pSettings = settings;
    // Remembered only whole.
    last.settings.reset();
    last.state = std::move(state);
    last.settings = std::move(settings);
}

DeviceSettingsManager::DeviceSettingsManager(const DeviceSettingsManager& other)
    : AttributeBytesReader(other), m_hPrinter(other.m_hPrinter), m_pSettings(other.m_pSettings), m_sharedSettings(true)
{
    other.m_sharedSettings = true;
}

DeviceSettingsManager& DeviceSettingsManager::operator=(const DeviceSettingsManager& other)
{
    if (this != &other) {
        m_hPrinter = other.m_hPrinter;
        m_pSettings = other.m_pSettings;
        m_sharedSettings = true;
        other.m_sharedSettings = true;
    }
    return *this;
}

AttributeBytesIndexedList& DeviceSettingsManager::GetAttributeBytesIndexedListRef()
{
    if (m_sharedSettings) {
        m_pSettings = std::make_shared<AttributeBytesIndexedList>(*m_pSettings);
        m_sharedSettings = false;
    }
    return *m_pSettings;
}

void DeviceSettingsManager::SetSettings(AttributeBytesIndexedList settings)
{
    m_pSettings = std::make_shared<AttributeBytesIndexedList>(std::move(settings));
    m_sharedSettings = false;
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
    SetSettings(std::move(settings));
    return true;
}

void DeviceSettingsManager::ClearDeviceSettingsCacheIfExists()
{
    Printer(m_hPrinter).DeletePrinterData(CXString(kDeviceSettingsValue));
    m_pSettings = NoSettings();
    m_sharedSettings = true;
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
    if (m_pSettings->GetNumberOfAttributeBytes() == 0) {
        return false;
    }
    list.ImportFromIndexedList(*m_pSettings);
    return true;
}
