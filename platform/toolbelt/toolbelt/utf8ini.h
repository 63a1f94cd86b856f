// The utility library's private-profile file on UTF-8 text: the Windows
// private-profile calls for one file, each read or write opening the file
// anew. Names ignore ASCII case. A file that is missing, unreadable or above
// the size limit reads as a file with no keys; a write never replaces a file
// that is there but cannot be read. Each write puts the whole new file in
// place at once (a temporary file renamed over it) and keeps the file's mode.
#pragma once

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class UTF8Ini {
public:
    explicit UTF8Ini(const CXString& path) : m_path(path) {}

    // The value (or the default) copied into buffer, cut to size - 1
    // characters; returns the characters copied. A null section or key reads
    // the default.
    DWORD CustomGetPrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer,
                                        DWORD size) const;
    // The value's leading decimal number (after blanks and a sign, as
    // _wtoi reads it); the default when the key is absent.
    UINT CustomGetPrivateProfileInt(LPCWSTR section, LPCWSTR key, INT defaultValue) const;
    // Writes the value; a null value deletes the key, a null key the whole
    // section. Line breaks in names and values become blanks, so a value
    // can never make a line of its own. FALSE when the file cannot be
    // written.
    BOOL CustomWritePrivateProfileString(LPCWSTR section, LPCWSTR key, LPCWSTR value) const;
    // Writes the number in decimal, as CustomGetPrivateProfileInt reads it.
    BOOL CustomWritePrivateProfileInt(LPCWSTR section, LPCWSTR key, INT value) const;

    // Struct values, as the platform writes them: two upper-case hex digits
    // per byte, then the checksum byte (the bytes' sum modulo 256). A read
    // fills data only when the value holds exactly size bytes and its
    // checksum matches (utf8inistruct.cpp). Values up to the longest a
    // file line holds (the 64 KiB a struct of 32766 bytes takes, and more)
    // read back.
    BOOL GetPrivateProfileStructW(LPCWSTR section, LPCWSTR key, void* data, UINT size) const;
    BOOL WritePrivateProfileStructW(LPCWSTR section, LPCWSTR key, const void* data, UINT size) const;

private:
    CXString m_path;
};
