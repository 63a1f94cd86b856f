#include "toolbelt/devicesettingsmanager.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>

#include "toolbelt/attributebytescodec.h"
#include "toolbelt/attributebyteslistvalue.h"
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

// The members of a collection value, else null. A list of values is no
// collection: the order of its items is part of its value.
const AttributeBytesListValue* CollectionValueOf(const AttributeBytes& entry)
{
    const AttributeBytesValue& value = entry.GetAttributeBytesValue();
    if (value.GetAttributeBytesValueType() != AttributeBytesValue::ABVT_LIST) {
        return nullptr;
    }
    const auto& list = static_cast<const AttributeBytesListValue&>(value);
    return list.GetKindOfList() == AttributeBytesListValue::kKindCollection ? &list : nullptr;
}

// The written entries in the order the stored list gives their ids, those
// it lacks after them in their written order; a collection's members
// likewise after its stored members. Whoever exports the settings may list
// them in any order (the data model's does), and the same settings are
// then the same bytes.
AttributeBytesRawList InStoredOrder(const AttributeBytesRawList& written, const AttributeBytesList& stored)
{
    std::vector<AttributeBytes> before;
    std::unordered_map<std::string, std::size_t> place;
    for (AttributeBytesListIterator it = stored.GetIterator(); stored.IsValid(it);) {
        AttributeBytes entry = stored.GetNextAttributeBytes(it);
        place.emplace(AttributeBytesCodec::GetIdKey(entry.GetAttributeBytesId()), before.size());
        before.push_back(std::move(entry));
    }
    const std::vector<AttributeBytes>& entries = written.GetEntries();
    std::vector<std::pair<std::size_t, std::size_t>> order;  // rank, written position
    order.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto found = place.find(AttributeBytesCodec::GetIdKey(entries[i].GetAttributeBytesId()));
        order.emplace_back(found != place.end() ? found->second : before.size() + i, i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    AttributeBytesRawList result;
    for (const auto& [rank, i] : order) {
        AttributeBytes entry = entries[i];
        const AttributeBytesListValue* members = CollectionValueOf(entry);
        const AttributeBytesListValue* storedMembers = rank < before.size() ? CollectionValueOf(before[rank]) : nullptr;
        if (members != nullptr && storedMembers != nullptr) {
            auto value = std::make_unique<AttributeBytesListValue>(
                members->GetKindOfList(), InStoredOrder(members->GetValue(), storedMembers->GetValue()));
            value->SetIsSpecified(members->IsSpecified());
            entry.SetAttributeBytesValue(std::move(value));
        }
        result.AddAttributeBytes(std::move(entry));
    }
    return result;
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
    ByteBuffer bytes;
    AttributeBytesIndexedList settings;
    try {
        bytes = InStoredOrder(AttributeBytesRawList(ByteBuffer(state.data(), state.size())), *m_pSettings)
                    .GetAttributeBytesRawListState();
        settings = AttributeBytesIndexedList(bytes);
    } catch (const TavikException&) {
        return false;
    }
    // Settings that are the stored ones are not stored again.
    const Printer printer(m_hPrinter);
    ByteBuffer stored;
    const CXString name(kDeviceSettingsValue);
    if (!(printer.GetPrinterDataBytes(name, stored) && stored == bytes) && !printer.SetPrinterDataBytes(name, bytes)) {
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
