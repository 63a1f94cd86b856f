/*
 * Reads and writes the values of one key in the machine-state database. Open settles the hive,
 * path, access and open flag; reads then go through Read, and changes through Modify, which adds
 * its own checks and a write transaction. Database work is wrapped in RegistryRequest, and the
 * line and name of the public method are passed down so that a failure raised here names it. An
 * open key has a hive and a database, because Open refuses to work without them; the other methods
 * rely on that and test only the open flag before they use the database.
 */
#include "toolbelt/registrykey.h"

#include <unistd.h>

#include <utility>

#include <string_view>

#include "toolbelt/staterequest.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kRegistryKeySource = "toolbelt/registrykey";

// Takes its result type from the request, so a bool, an optional or a vector of names comes back
// with the type the lambda gave it.
template <class F>
auto RegistryRequest(int line, const char* method, F&& request) -> decltype(request())
{
    return RunStateRequest(kRegistryKeySource, line, method, std::forward<F>(request));
}

std::string RootHive(std::int32_t rootCode, int line, const char* method)
{
    switch (rootCode) {
    case 3:
    case 5:
    case 10:
    case 12:
        return "machine/root" + std::to_string(rootCode);
    case 8:
    case 9:
        // getuid gives the real user, not the effective one: for uid 1000, code 8 gives
        // "user:1000/root8".
        return "user:" + std::to_string(::getuid()) + "/root" + std::to_string(rootCode);
    default:
        ThrowTavikException<ExceptionRegistryRequest>(kRegistryKeySource, line, method, "unknown registry root code %d",
                                                      rootCode);
    }
}

// "\A\B\" -> "A\B", so that paths can be joined.
std::string TrimBackslashes(std::string path)
{
    const std::size_t first = path.find_first_not_of('\\');
    // An empty path, or one of backslashes alone, names the root and so becomes empty.
    if (first == std::string::npos) {
        return std::string();
    }
    // For "\A\B\" the first kept index is 1 and the last is 3, so 3 - 1 + 1 = 3 characters stay.
    // Doubled backslashes inside the path are left in place.
    return path.substr(first, path.find_last_not_of('\\') - first + 1);
}

// KEY_READ (0x20019) lacks the bit 0x0002 and KEY_WRITE (0x20006) has it; a mask of KEY_SET_VALUE
// alone is enough too.
bool HasWriteAccess(std::uint32_t access) { return (access & KEY_SET_VALUE) != 0; }

std::vector<CXString> WideNames(const std::vector<std::string>& names)
{
    std::vector<CXString> wide;
    wide.reserve(names.size());
    for (const std::string& name : names) {
        wide.push_back(CXString::FromUtf8(name));
    }
    return wide;
}

}  // namespace

// The hive is worked out in the initializer list, so an unknown root code throws before a database
// handle is made. A missing key does not throw here; the caller has to ask IsOpen.
RegistryKey::RegistryKey(std::int32_t rootCode, const CXString& subKeyPath, std::uint32_t access, bool create)
    : m_hive(RootHive(rootCode, __LINE__, "RegistryKey::RegistryKey"))
{
    // Must come before Open, which answers false while there is no database.
    m_database = RegistryRequest(__LINE__, "RegistryKey::RegistryKey", [] { return StateDatabase(); });
    Open(subKeyPath, access, create, __LINE__, "RegistryKey::RegistryKey");
}

bool RegistryKey::Open(const CXString& subKeyPath, std::uint32_t access, bool create, int line, const char* method)
{
    if (m_hive.empty() || !m_database) {
        return false;
    }
    std::string keyPath = TrimBackslashes(subKeyPath.ToUtf8());
    const bool open = RegistryRequest(line, method, [&] {
        if (m_database->KeyExists(m_hive, keyPath)) {
            return true;
        }
        // The create flag alone is not enough: with KEY_READ a missing key stays missing and the
        // object is not open.
        if (!create || !HasWriteAccess(access)) {
            return false;
        }
        m_database->CreateKey(m_hive, keyPath);
        return true;
    });
    // Set only once the request has succeeded, so an exception leaves the former key in use. A key
    // that was not found still replaces the path and access, with the open flag false.
    m_keyPath = std::move(keyPath);
    m_access = access;
    m_open = open;
    return open;
}

bool RegistryKey::OpenRegistryKey(const CXString& subKeyPath, std::uint32_t access)
{
    return Open(subKeyPath, access, false, __LINE__, "RegistryKey::OpenRegistryKey");
}

bool RegistryKey::CreateRegistryKey(const CXString& subKeyPath, std::uint32_t access)
{
    return Open(subKeyPath, access, true, __LINE__, "RegistryKey::CreateRegistryKey");
}

std::optional<StateValue> RegistryKey::Read(const CXString& name, int line, const char* method) const
{
    // The open flag alone decides; the access mask is not consulted for reads.
    if (!m_open) {
        return std::nullopt;
    }
    return RegistryRequest(line, method, [&] { return m_database->ReadValue(m_hive, m_keyPath, name.ToUtf8()); });
}

// The return type is deduced from the body, so this definition has to stay above the methods that
// call it. The change must return a value, as its result is held until after the commit.
template <class F>
auto RegistryKey::Modify(int line, const char* method, F&& change)
{
    if (!m_open) {
        ThrowTavikException<ExceptionRegistryRequest>(kRegistryKeySource, line, method, "the registry key is not open");
    }
    if (!HasWriteAccess(m_access)) {
        ThrowTavikException<ExceptionRegistryRequest>(kRegistryKeySource, line, method,
                                                      "the registry key %s\\%s was opened without write access",
                                                      m_hive.c_str(), m_keyPath.c_str());
    }
    return RegistryRequest(line, method, [&] {
        // Begun before the existence check, so that the check and the change belong to one
        // transaction. If either throws, Commit is not reached.
        StateDatabase::Transaction transaction(*m_database);
        // Writing into a key deleted since it was opened would bring it back.
        if (!m_database->KeyExists(m_hive, m_keyPath)) {
            ThrowTavikException<ExceptionRegistryRequest>(kRegistryKeySource, line, method,
                                                          "the registry key %s\\%s has been deleted", m_hive.c_str(),
                                                          m_keyPath.c_str());
        }
        auto result = change();
        transaction.Commit();
        return result;
    });
}

void RegistryKey::Write(const CXString& name, const StateValue& value, int line, const char* method)
{
    Modify(line, method, [&] {
        m_database->WriteValue(m_hive, m_keyPath, name.ToUtf8(), value);
        // Modify needs a result to hand back; this one is ignored.
        return true;
    });
}

bool RegistryKey::DoesValueExist(const CXString& name) const
{
    return Read(name, __LINE__, "RegistryKey::DoesValueExist").has_value();
}

bool RegistryKey::GetBytesValue(const CXString& name, ByteBuffer& out) const
{
    const auto value = Read(name, __LINE__, "RegistryKey::GetBytesValue");
    if (!value || value->type != StateValueType::kBinary) {
        out.Clear();
        return false;
    }
    out = ByteBuffer(value->data.data(), value->data.size());
    return true;
}

void RegistryKey::SetBytesValue(const CXString& name, const ByteBuffer& bytes)
{
    StateValue value{StateValueType::kBinary, {}};
    // An empty buffer gives a binary value of no bytes, not a missing value.
    value.data.assign(bytes.GetData(), bytes.GetData() + bytes.GetSize());
    Write(name, value, __LINE__, "RegistryKey::SetBytesValue");
}

std::int32_t RegistryKey::GetLongValue(const CXString& name, std::int32_t defaultValue) const
{
    const auto value = Read(name, __LINE__, "RegistryKey::GetLongValue");
    const auto number = value ? value->AsDword() : std::nullopt;
    // The stored 32 bits are read as signed: 0xFFFFFFFF gives -1, the counterpart of the cast in
    // SetLongValue.
    return number ? static_cast<std::int32_t>(*number) : defaultValue;
}

void RegistryKey::SetLongValue(const CXString& name, std::int32_t value)
{
    Write(name, StateValue::Dword(static_cast<std::uint32_t>(value)), __LINE__, "RegistryKey::SetLongValue");
}

CXString RegistryKey::GetStringValue(const CXString& name, const CXString& defaultValue) const
{
    const auto value = Read(name, __LINE__, "RegistryKey::GetStringValue");
    auto text = value ? value->AsString() : std::nullopt;
    // An existing but empty text is returned as it is; the default stands in only when there is no
    // text value.
    return text ? CXString(std::move(*text)) : defaultValue;
}

void RegistryKey::SetStringValue(const CXString& name, const CXString& value)
{
    Write(name, StateValue::String(value.Str()), __LINE__, "RegistryKey::SetStringValue");
}

bool RegistryKey::GetBooleanValue(const CXString& name, bool defaultValue) const
{
    const auto value = Read(name, __LINE__, "RegistryKey::GetBooleanValue");
    const auto number = value ? value->AsDword() : std::nullopt;
    // A number written by SetLongValue counts as well: 2 reads as true.
    return number ? *number != 0 : defaultValue;
}

void RegistryKey::SetBooleanValue(const CXString& name, bool value)
{
    Write(name, StateValue::Dword(value ? 1 : 0), __LINE__, "RegistryKey::SetBooleanValue");
}

bool RegistryKey::DeleteValue(const CXString& name)
{
    return Modify(__LINE__, "RegistryKey::DeleteValue",
                  [&] { return m_database->DeleteValue(m_hive, m_keyPath, name.ToUtf8()); });
}

std::vector<CXString> RegistryKey::EnumValueNames() const
{
    // A default-constructed key has no database to dereference, so this test has to come first.
    if (!m_open) {
        return {};
    }
    return WideNames(RegistryRequest(__LINE__, "RegistryKey::EnumValueNames",
                                     [&] { return m_database->EnumValueNames(m_hive, m_keyPath); }));
}

std::vector<CXString> RegistryKey::EnumSubKeyNames() const
{
    if (!m_open) {
        return {};
    }
    return WideNames(RegistryRequest(__LINE__, "RegistryKey::EnumSubKeyNames",
                                     [&] { return m_database->EnumSubkeyNames(m_hive, m_keyPath); }));
}

// The delete and the write run in one Modify call, so a failure between them leaves before the
// commit. A missing old name ends with false and nothing written.
bool RegistryKey::RenameValue(const CXString& oldName, const CXString& newName)
{
    return Modify(__LINE__, "RegistryKey::RenameValue", [&] {
        const std::string oldUtf8 = oldName.ToUtf8();
        const auto value = m_database->ReadValue(m_hive, m_keyPath, oldUtf8);
        if (!value) {
            return false;
        }
        // Deleting first lets a rename that changes only the letter case keep the value.
        m_database->DeleteValue(m_hive, m_keyPath, oldUtf8);
        m_database->WriteValue(m_hive, m_keyPath, newName.ToUtf8(), *value);
        return true;
    });
}

bool RegistryKey::DeleteKeyAndSubkeys(const CXString& subKeyPath)
{
    const std::string relative = TrimBackslashes(subKeyPath.ToUtf8());
    // Modify makes its checks first, so a key that is not open or lacks write access throws even
    // when the path is empty.
    return Modify(__LINE__, "RegistryKey::DeleteKeyAndSubkeys", [&] {
        if (relative.empty()) {
            return false;  // never this key itself, nor the root
        }
        // At the root there is no parent path, and joining would leave a leading backslash: the
        // root with "A" gives "A", while "Printers" with "A" gives "Printers\A".
        return m_database->DeleteKey(m_hive, m_keyPath.empty() ? relative : m_keyPath + "\\" + relative);
    });
}
