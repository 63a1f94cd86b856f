// The utility library's registry key: one key of the machine's registry, named
// by a root code of this library and a backslash-separated sub-key path below
// that root (empty: the root itself). Keys live in the machine-state database;
// each root is one hive there:
//
//   root code  meaning                                   hive
//    3         the machine's software settings           "machine/root3"
//    5         the printers' administrator settings      "machine/root5"
//    8         the current user's driver settings        "user:<uid>/root8"
//    9         another per-user key root                 "user:<uid>/root9"
//   10         the classes root (file extensions, types) "machine/root10"
//   12         the machine's software root               "machine/root12"
//
// <uid> is the Linux user running the process, so the per-user roots are
// separate for every user and shared by all of that user's processes. Any
// other root code throws ExceptionRegistryRequest.
//
// Key and value names ignore ASCII case. A key that does not exist (and is not
// created) is not open: reads give their default, false or nothing, writes
// throw ExceptionRegistryRequest. Writes through a key opened without write
// access (KEY_SET_VALUE, held by KEY_WRITE and KEY_ALL_ACCESS), or into a key
// deleted since it was opened, throw ExceptionRegistryRequest too, as do
// malformed paths ("A\\B" with an empty name) and database failures. Reading a
// value of another type than asked gives the default.
//
// The object holds only the root, the path, the access mask and the database
// handle; copies name the same key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/statedatabase.h"

// Access masks, numbered as Windows numbers them.
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;
inline constexpr std::uint32_t KEY_READ_WRITE = KEY_READ | KEY_WRITE;  // 0x2001F
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

class RegistryKey {
public:
    // Not open, under no root.
    RegistryKey() = default;
    // Opens the key; with create and write access a missing key (and its
    // ancestors) is created.
    RegistryKey(std::int32_t rootCode, const CXString& subKeyPath, std::uint32_t access, bool create = false);

    bool IsOpen() const { return m_open; }

    // Opens this object on another sub-key path below the same root (the path
    // is relative to the root); answers whether it opened. When it does not,
    // the object is not open afterwards; when it throws, the object is as it
    // was. A key under no root never opens.
    bool OpenRegistryKey(const CXString& subKeyPath, std::uint32_t access);
    // As OpenRegistryKey, creating a missing key when the access includes write.
    bool CreateRegistryKey(const CXString& subKeyPath, std::uint32_t access);

    // The empty name is the key's default value.
    bool DoesValueExist(const CXString& name) const;

    // REG_BINARY. False, with out emptied, when the value is missing or of another type.
    bool GetBytesValue(const CXString& name, ByteBuffer& out) const;
    void SetBytesValue(const CXString& name, const ByteBuffer& bytes);

    // REG_DWORD.
    std::int32_t GetLongValue(const CXString& name, std::int32_t defaultValue) const;
    void SetLongValue(const CXString& name, std::int32_t value);

    // REG_SZ.
    CXString GetStringValue(const CXString& name, const CXString& defaultValue) const;
    void SetStringValue(const CXString& name, const CXString& value);

    // A REG_DWORD; any non-zero number reads as true, true is stored as 1.
    bool GetBooleanValue(const CXString& name, bool defaultValue) const;
    void SetBooleanValue(const CXString& name, bool value);

    // False when the value did not exist.
    bool DeleteValue(const CXString& name);
    // Sorted without regard to case; empty for a key that is not open.
    std::vector<CXString> EnumValueNames() const;
    // The names of the immediate sub-keys, sorted and empty alike.
    std::vector<CXString> EnumSubKeyNames() const;
    // Moves the value, with its type and data, to the new name (replacing a
    // value of that name); false when the old one does not exist.
    bool RenameValue(const CXString& oldName, const CXString& newName);
    // Deletes the sub-key below this key with its subkeys and values; false
    // when it did not exist. An empty path (this key itself) is refused with false.
    bool DeleteKeyAndSubkeys(const CXString& subKeyPath);

private:
    bool Open(const CXString& subKeyPath, std::uint32_t access, bool create, int line, const char* method);
    std::optional<StateValue> Read(const CXString& name, int line, const char* method) const;
    // Runs change in one write transaction, after checking that the key is
    // open with write access and still exists.
    template <class F>
    auto Modify(int line, const char* method, F&& change);
    void Write(const CXString& name, const StateValue& value, int line, const char* method);

    std::string m_hive;     // empty: under no root
    std::string m_keyPath;  // UTF-8, without leading or trailing backslashes
    std::uint32_t m_access = 0;
    bool m_open = false;
    std::optional<StateDatabase> m_database;
};
