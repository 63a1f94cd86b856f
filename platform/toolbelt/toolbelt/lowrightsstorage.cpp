#include "toolbelt/lowrightsstorage.h"

#include <sys/statvfs.h>

#include <optional>
#include <utility>

#include "spooler/printerhandle.h"
#include "toolbelt/printer.h"
#include "toolbelt/printerportname.h"
#include "win/statedatabase.h"
#include "toolbelt/staterequest.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kLowRightsStorageSource = "toolbelt/lowrightsstorage";

// Empty parts are left out: the database refuses empty key names.
void AppendLowRightsKeyName(std::string& path, const CXString& name)
{
    if (name.IsEmpty()) {
        return;
    }
    if (!path.empty()) {
        path += '\\';
    }
    path += name.ToUtf8();
}

template <class F>
auto LowRightsRequest(int line, const char* method, F&& request) -> decltype(request())
{
    return RunStateRequest<ExceptionUserFailure>(kLowRightsStorageSource, line, method, std::forward<F>(request));
}

}  // namespace

LowRightsStorage::LowRightsStorage(HANDLE printer, const CXString& printerName, const CXString& portsKey,
                                   const CXString& portName, const char16_t* furtherName, std::int32_t storageKind)
{
    CXString name = printerName;
    if (name.IsEmpty() && printer != nullptr) {
        name = GetPrinterNameFromHandle(printer);
    }
    if (name.IsEmpty()) {
        ThrowTavikException<ExceptionUserFailure>(kLowRightsStorageSource, __LINE__,
                                                  "LowRightsStorage::LowRightsStorage", "no printer to store for");
    }
    m_hive = "printer:" + name.ToUtf8();
    m_keyPath = "LowRights\\" + std::to_string(storageKind);
    AppendLowRightsKeyName(m_keyPath, portsKey);
    AppendLowRightsKeyName(m_keyPath, TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(portName, false));
    if (furtherName != nullptr) {
        AppendLowRightsKeyName(m_keyPath, furtherName);
    }
}

std::string LowRightsStorage::KeyPath(const CXString& subKey) const
{
    std::string path = m_keyPath;
    AppendLowRightsKeyName(path, subKey);
    return path;
}

CXString LowRightsStorage::GetStringValue(const CXString& subKey, const CXString& name,
                                          const CXString& defaultValue) const
{
    const std::optional<StateValue> value = LowRightsRequest(__LINE__, "LowRightsStorage::GetStringValue", [&] {
        return StateDatabase().ReadValue(m_hive, KeyPath(subKey), name.ToUtf8());
    });
    auto text = value ? value->AsString() : std::nullopt;
    return text ? CXString(std::move(*text)) : defaultValue;
}

std::int32_t LowRightsStorage::GetLongValue(const CXString& subKey, const CXString& name,
                                            std::int32_t defaultValue) const
{
    const std::optional<StateValue> value = LowRightsRequest(__LINE__, "LowRightsStorage::GetLongValue", [&] {
        return StateDatabase().ReadValue(m_hive, KeyPath(subKey), name.ToUtf8());
    });
    const auto number = value ? value->AsDword() : std::nullopt;
    return number ? static_cast<std::int32_t>(*number) : defaultValue;
}

void LowRightsStorage::SetStringValue(const CXString& subKey, const CXString& name, const CXString& value)
{
    LowRightsRequest(__LINE__, "LowRightsStorage::SetStringValue", [&] {
        StateDatabase().WriteValue(m_hive, KeyPath(subKey), name.ToUtf8(), StateValue::String(value.Str()));
    });
}

void LowRightsStorage::SetLongValue(const CXString& subKey, const CXString& name, std::int32_t value)
{
    LowRightsRequest(__LINE__, "LowRightsStorage::SetLongValue", [&] {
        StateDatabase().WriteValue(m_hive, KeyPath(subKey), name.ToUtf8(),
                                   StateValue::Dword(static_cast<std::uint32_t>(value)));
    });
}

bool LowRightsStorage::IsDiskReadOnly()
{
    struct statvfs disk {};
    if (::statvfs(StateDatabase::StateFolder().c_str(), &disk) != 0) {
        return false;
    }
    return (disk.f_flag & ST_RDONLY) != 0;
}

void LowRightsStorage::SetLowRightsDriverFlag(HANDLE printer)
{
    Printer(printer).SetPrinterDataDword(CXString(kLowRightsDriverValue), 1);
}
