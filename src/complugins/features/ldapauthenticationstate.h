// What LDAP-authenticated printing remembers of the user between jobs: who
// proved themselves to the printer's directory, when, in which logon, and
// against which directory settings (their checksum), and whether it was a
// success. Its stored form, "LDAPAuthentication" under the user's
// "UserPreferenceVerticalFeature" key, is the record
//     user name (UTF-16LE) | 0 (2 bytes) | saved at (8, file time) |
//     logon time (8, file time, all bits set when unknown) |
//     tick count (4) | settings checksum (4) | authenticated (4)
// (numbers little-endian) sealed whole under the user's key, so neither the
// name nor anything else of it is readable at rest. No password is in it.
//
// The expiry rule and the settings checksum are here too, apart from the
// hook, so that the tables of their cases are tested alone.
#pragma once

#include <cstdint>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"

struct LdapAuthenticationState {
    CXString userName;
    std::uint64_t savedAt = 0;
    // A file time, -1 when the logon time could not be read.
    std::int64_t logonTime = 0;
    std::uint32_t tickCount = 0;
    // -1 after a reset: no directory's settings match it.
    std::uint32_t settingsChecksum = 0xFFFFFFFFu;
    std::int32_t authenticated = 0;

    // The clear record; the caller seals it.
    ByteBuffer ToRecord() const;
    // Reads a clear record. False (the state as it was) when it is cut
    // short: no terminator, or fewer than the 28 bytes after it.
    bool FromRecord(const ByteBuffer& record);
};

// The directory settings an authentication was made against; a change of
// any makes the checksum differ, so the next job asks again.
struct LdapDirectorySettings {
    CXString primaryHost;
    CXString backupHost;
    CXString searchRoot;
    CXString loginNameAttribute;
    CXString emailAttribute;
    std::uint32_t primaryPort = 0;
    std::uint32_t backupPort = 0;
};

namespace LdapAuthenticationRules {

// CRC-32 over the texts' UTF-16LE bytes (no terminators) in the order
// above, then the two ports' 4 bytes, each step continuing from the last.
std::uint32_t SettingsChecksum(const LdapDirectorySettings& settings);
// The checksum continued with the authentication mode's 4 bytes.
std::uint32_t AddModeToChecksum(std::uint32_t checksum, std::int32_t mode);

// How long an authentication lasts under the device's expiration option,
// in file-time units (100 ns); 0 for "never", "every", "logon" and values
// the option does not list (which add nothing).
std::uint64_t ExpirationDuration(std::int32_t expiration);

// Whether the stored authentication no longer counts, by the device's
// prompt (1027) and expiration (1028) options: "never" keeps it, "every"
// or prompting every time ends it; otherwise a new logon ends it (without a
// readable logon time, a tick count that is not below the stored one, as
// after a restart), and, but for "logon", so does the end of its duration.
struct Moment {
    std::uint64_t now;       // file time
    std::int64_t logonTime;  // file time, -1 when unknown
    std::uint32_t tickCount;
};
bool HasExpired(const LdapAuthenticationState& stored, std::int32_t prompt, std::int32_t expiration,
                const Moment& now);

}  // namespace LdapAuthenticationRules
