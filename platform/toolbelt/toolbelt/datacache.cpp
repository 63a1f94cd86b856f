/*
 * Keeps named byte blocks in the state database under a hive and key path fixed once, at
 * construction. Both constructors go through Place, and the later operations go to StateDatabase
 * with that path, so the object itself holds no block. Writing puts the store time before the
 * block, and reading splits it off again. Errors in writing and deleting are rethrown as
 * ExceptionDataCacheFailure, while reads go through RunStateRequest.
 */
#include "toolbelt/datacache.h"

#include <optional>

#include "spooler/printerhandle.h"
#include "toolbelt/staterequest.h"
#include "toolbelt/throwexception.h"
#include "win/statedatabase.h"

namespace {

const char* const kDataCacheSource = "toolbelt/datacache";
constexpr std::size_t kStoreTimeSize = 8;

}  // namespace

DataCache::DataCache(HANDLE printer, std::int32_t root, const CXString& key, bool, std::uint32_t tag, bool)
{
    // Place runs first, so a handle that gives no printer name is reported before a bad key. Root
    // 2, key "Tray" and tag 7 give "DataCache\2\Tray\7".
    Place(printer, std::to_string(root) + "\\" + key.ToUtf8() + "\\" + std::to_string(tag), tag);
    // A backslash would split the key into two path levels, and an empty key would leave a level
    // without a name.
    if (!IsUsableKey(key)) {
        ThrowTavikException<ExceptionDataCacheFailure>(kDataCacheSource, __LINE__, "DataCache::DataCache",
                                                       "unusable cache key \"%s\"", key);
    }
}

DataCache::DataCache(HANDLE printer, bool, std::uint32_t tag, bool)
{
    Place(printer, std::to_string(tag), tag);
}

void DataCache::Place(HANDLE printer, const std::string& below, std::uint32_t tag)
{
    const std::u16string printerName = GetPrinterNameFromHandle(printer);
    if (printerName.empty()) {
        ThrowTavikException<ExceptionDataCacheFailure>(kDataCacheSource, __LINE__, "DataCache::DataCache",
                                                       "no open printer handle");
    }
    m_hive = "printer:" + Utf16ToUtf8(printerName);
    m_tag = tag;
    m_keyPath = "DataCache\\" + below;
}

std::string DataCache::KeyPath(bool alternative) const
{
    return alternative ? m_keyPath + "\\Alternative" : m_keyPath;
}

void DataCache::SetCachedValue(const CXString& name, const ByteBuffer& bytes, bool alternative)
{
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const std::uint64_t stamp = (std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    StateValue value;
    value.type = StateValueType::kBinary;
    value.data.reserve(kStoreTimeSize + bytes.GetSize());
    // Shifting fixes the byte order whatever the machine's own: a stamp of 0x0102 is stored as 02
    // 01 and then six zero bytes.
    for (std::size_t i = 0; i < kStoreTimeSize; ++i) {
        value.data.push_back(static_cast<std::uint8_t>(stamp >> (8 * i)));
    }
    value.data.insert(value.data.end(), bytes.GetData(), bytes.GetData() + bytes.GetSize());
    try {
        StateDatabase().WriteValue(m_hive, KeyPath(alternative), name.ToUtf8(), value);
    } catch (const StateDatabaseError& e) {
        ThrowTavikException<ExceptionDataCacheFailure>(kDataCacheSource, __LINE__, "DataCache::SetCachedValue", "%s",
                                                       e.what());
    }
}

bool DataCache::DoesCacheExist(const CXString& name, bool alternative) const
{
    // The whole block is read and dropped, so a value that GetCachedBytesValue would turn down
    // counts as absent here too.
    ByteBuffer ignored;
    return GetCachedBytesValue(name, ignored, nullptr, alternative);
}

bool DataCache::GetCachedBytesValue(const CXString& name, ByteBuffer& bytes, FILETIME* storeTime,
                                    bool alternative) const
{
    // Emptied before the read, so that an exception leaves no old bytes behind either.
    bytes.Clear();
    const std::optional<StateValue> value =
        RunStateRequest(kDataCacheSource, __LINE__, "DataCache::GetCachedBytesValue",
                        [&] { return StateDatabase().ReadValue(m_hive, KeyPath(alternative), name.ToUtf8()); });
    // Exactly eight bytes pass: that is an empty block, which exists and comes back with size
    // zero.
    if (!value || value->type != StateValueType::kBinary || value->data.size() < kStoreTimeSize) {
        return false;
    }
    if (storeTime != nullptr) {
        std::uint64_t stamp = 0;
        for (std::size_t i = 0; i < kStoreTimeSize; ++i) {
            stamp |= std::uint64_t(value->data[i]) << (8 * i);
        }
        storeTime->dwLowDateTime = static_cast<DWORD>(stamp & 0xFFFFFFFFu);
        storeTime->dwHighDateTime = static_cast<DWORD>(stamp >> 32);
    }
    bytes.Append(value->data.data() + kStoreTimeSize, value->data.size() - kStoreTimeSize);
    return true;
}

bool DataCache::DeleteCache(const CXString& name, bool alternative)
{
    try {
        return StateDatabase().DeleteValue(m_hive, KeyPath(alternative), name.ToUtf8());
    } catch (const StateDatabaseError& e) {
        ThrowTavikException<ExceptionDataCacheFailure>(kDataCacheSource, __LINE__, "DataCache::DeleteCache", "%s",
                                                       e.what());
    }
}
