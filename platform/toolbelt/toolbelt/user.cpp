#include "toolbelt/user.h"

#include <pwd.h>
#include <unistd.h>
#include <utmpx.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "toolbelt/staterequest.h"
#include "toolbelt/throwexception.h"
#include "win/processclock.h"
#include "win/shellfolders.h"
#include "win/useraccount.h"

namespace {

const char* const kUserSource = "toolbelt/user";

template <class F>
auto StoreRequest(int line, const char* method, F&& request) -> decltype(request())
{
    return RunStateRequest(kUserSource, line, method, std::forward<F>(request));
}

std::string StoreHive(const CXString& storeName)
{
    return "user:" + std::to_string(::getuid()) + "/" + storeName.ToUtf8();
}

}  // namespace

User::User(const CXString& storeName)
    : m_storeName(storeName.ToUtf8()), m_hive(StoreHive(storeName)), m_database(StoreRequest(__LINE__, "User::User", [] { return StateDatabase(); }))
{
}

CXString User::GetCurrentUserName()
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr) {
        return CXString::FromUtf8(found->pw_name);
    }
    return CXString::FromUtf8(std::to_string(::getuid()));
}

std::int64_t User::GetCurrentUserLogonTime()
{
    // 11644473600 seconds lie between 1601-01-01 and 1970-01-01.
    constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
    constexpr std::int64_t kIntervalsPerSecond = 10000000;
    const auto asFileTime = [](std::int64_t seconds, std::int64_t microseconds) -> std::int64_t {
        if (seconds < -kSecondsFrom1601To1970) {
            return -1;
        }
        return (seconds + kSecondsFrom1601To1970) * kIntervalsPerSecond + microseconds * 10;
    };
    if (const std::optional<std::int64_t> standIn = ProcessClock::GetLogonTime()) {
        return asFileTime(*standIn, 0);
    }
    const std::string name = GetCurrentUserName().ToUtf8();
    // The login records are read through one cursor per process.
    static std::mutex records;
    const std::lock_guard<std::mutex> guard(records);
    std::int64_t latest = -1;
    ::setutxent();
    while (const utmpx* record = ::getutxent()) {
        if (record->ut_type != USER_PROCESS ||
            ::strncmp(record->ut_user, name.c_str(), sizeof record->ut_user) != 0) {
            continue;
        }
        const std::int64_t at = asFileTime(record->ut_tv.tv_sec, record->ut_tv.tv_usec);
        if (at > latest) {
            latest = at;
        }
    }
    ::endutxent();
    return latest;
}

CXString User::GetCurrentUsersDomain() const
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return CXString();
    }
    return CXString::FromUtf8(name);
}

CXString User::GetFullComputerName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) {
        return CXString();
    }
    return CXString::FromUtf8(name);
}

CXString User::GetFullyQualifyDomainName()
{
    const std::string name = GetFullComputerName().ToUtf8();
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? CXString() : CXString::FromUtf8(name.substr(dot + 1));
}

namespace {

// -1 until set: then the process's own rights decide.
std::atomic<int> g_userRunningAsAdmin{-1};
std::atomic<bool> g_userRunningAsGuest{false};

}  // namespace

bool User::IsThreadRunningAsAdmin() const
{
    const int set = g_userRunningAsAdmin.load();
    return set >= 0 ? set == 1 : IsAdministratorAccount();
}

void User::SetThreadRunningAsAdmin(bool admin)
{
    g_userRunningAsAdmin.store(admin ? 1 : 0);
}

void User::ForgetThreadRunningAsAdmin()
{
    g_userRunningAsAdmin.store(-1);
    g_userRunningAsGuest.store(false);
}

bool User::IsThreadRunningAsGuest() const
{
    return g_userRunningAsGuest.load();
}

void User::SetThreadRunningAsGuest(bool guest)
{
    g_userRunningAsGuest.store(guest);
}

std::optional<StateValue> User::Read(const CXString& keyPath, const CXString& valueName, int line,
                                     const char* method) const
{
    return StoreRequest(line, method,
                        [&] { return m_database.ReadValue(m_hive, keyPath.ToUtf8(), valueName.ToUtf8()); });
}

void User::Write(const CXString& keyPath, const CXString& valueName, const StateValue& value, int line,
                 const char* method)
{
    StoreRequest(line, method, [&] { m_database.WriteValue(m_hive, keyPath.ToUtf8(), valueName.ToUtf8(), value); });
}

bool User::DeleteUserKey(const CXString& keyPath)
{
    return StoreRequest(__LINE__, "User::DeleteUserKey", [&] { return m_database.DeleteKey(m_hive, keyPath.ToUtf8()); });
}

bool User::DeleteUserValue(const CXString& keyPath, const CXString& valueName)
{
    return StoreRequest(__LINE__, "User::DeleteUserValue",
                        [&] { return m_database.DeleteValue(m_hive, keyPath.ToUtf8(), valueName.ToUtf8()); });
}

bool User::DoesUserKeyExist(const CXString& keyPath) const
{
    return StoreRequest(__LINE__, "User::DoesUserKeyExist",
                        [&] { return m_database.KeyExists(m_hive, keyPath.ToUtf8()); });
}

bool User::EnumUserKeyNames(const CXString& keyPath, std::vector<CXString>& names) const
{
    const std::vector<std::string> found = StoreRequest(
        __LINE__, "User::EnumUserKeyNames", [&] { return m_database.EnumSubkeyNames(m_hive, keyPath.ToUtf8()); });
    names.clear();
    for (const std::string& name : found) {
        names.push_back(CXString::FromUtf8(name));
    }
    return true;
}

std::int32_t User::GetUserDataLongFromRegistry(const CXString& keyPath, const CXString& valueName,
                                               std::int32_t defaultValue) const
{
    const auto value = Read(keyPath, valueName, __LINE__, "User::GetUserDataLongFromRegistry");
    const auto number = value ? value->AsDword() : std::nullopt;
    return number ? static_cast<std::int32_t>(*number) : defaultValue;
}

void User::StoreUserDataLongInRegistry(const CXString& keyPath, const CXString& valueName, std::int32_t value)
{
    Write(keyPath, valueName, StateValue::Dword(static_cast<std::uint32_t>(value)), __LINE__,
          "User::StoreUserDataLongInRegistry");
}

bool User::GetUserDataBooleanFromRegistry(const CXString& keyPath, const CXString& valueName,
                                          bool defaultValue) const
{
    const auto value = Read(keyPath, valueName, __LINE__, "User::GetUserDataBooleanFromRegistry");
    const auto number = value ? value->AsDword() : std::nullopt;
    return number ? *number != 0 : defaultValue;
}

void User::StoreUserDataBooleanInRegistry(const CXString& keyPath, const CXString& valueName, bool value)
{
    Write(keyPath, valueName, StateValue::Dword(value ? 1 : 0), __LINE__, "User::StoreUserDataBooleanInRegistry");
}

CXString User::GetUserDataStringFromRegistry(const CXString& keyPath, const CXString& valueName,
                                             const CXString& defaultValue) const
{
    const auto value = Read(keyPath, valueName, __LINE__, "User::GetUserDataStringFromRegistry");
    auto text = value ? value->AsString() : std::nullopt;
    return text ? CXString(std::move(*text)) : defaultValue;
}

void User::StoreUserDataStringInRegistry(const CXString& keyPath, const CXString& valueName, const CXString& value)
{
    Write(keyPath, valueName, StateValue::String(value.Str()), __LINE__, "User::StoreUserDataStringInRegistry");
}

std::vector<std::uint8_t> User::GetUserDataBinaryFromRegistry(const CXString& keyPath, const CXString& valueName,
                                                              const std::vector<std::uint8_t>& defaultValue) const
{
    auto value = Read(keyPath, valueName, __LINE__, "User::GetUserDataBinaryFromRegistry");
    return (value && value->type == StateValueType::kBinary) ? std::move(value->data) : defaultValue;
}

void User::StoreUserDataBinaryInRegistry(const CXString& keyPath, const CXString& valueName,
                                         const std::vector<std::uint8_t>& value)
{
    Write(keyPath, valueName, StateValue{StateValueType::kBinary, value}, __LINE__,
          "User::StoreUserDataBinaryInRegistry");
}

CXString User::GetPersonalFolder() const
{
    const std::filesystem::path folder = std::filesystem::path(m_database.GetPath()).parent_path() / "Users" /
                                         std::to_string(::getuid()) / m_storeName;
    // A user's personal folder always exists where the platform hands it out;
    // make it so here, so that files can be created in it straight away.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return CXString::FromUtf8(folder.string());
}

CXString User::GetBaseLowIntegrityFolderPathCreatedAtInstall()
{
    const std::filesystem::path folder = std::filesystem::path(StateDatabase::StateFolder()) / "Users" /
                                         std::to_string(::getuid()) / "AppData" / "LocalLow" / "Tavik";
    return CXString::FromUtf8(folder.string());
}

CXString User::GetUserApplicationDirectory() const
{
    WCHAR folder[MAX_PATH] = {};
    if (SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) {
        return CXString();
    }
    return CXString(folder);
}

void User::RunAtomically(const std::function<void()>& f)
{
    StoreRequest(__LINE__, "User::RunAtomically", [&] {
        StateDatabase::Transaction transaction(m_database);
        f();
        transaction.Commit();
    });
}
