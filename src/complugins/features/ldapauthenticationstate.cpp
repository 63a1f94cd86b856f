#include "complugins/features/ldapauthenticationstate.h"

#include <string_view>

#include "toolbelt/crc32.h"

namespace {

constexpr std::size_t kNumbersSize = 8 + 8 + 4 + 4 + 4;

constexpr std::int32_t kPromptEveryTime = 10995;
constexpr std::int32_t kExpireNever = 10962;
constexpr std::int32_t kExpireEvery = 10963;
constexpr std::int32_t kExpireLogon = 11020;
constexpr std::int32_t kExpireFirstMinutes = 10964;
constexpr std::int32_t kExpireHour = 10971;
constexpr std::int32_t kExpire24Hours = 10994;

constexpr std::uint64_t kMinute = 600000000ULL;
constexpr std::uint64_t kHour = 60 * kMinute;

void AppendNumber(ByteBuffer& record, std::uint64_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t byte = static_cast<std::uint8_t>(value >> (8 * i));
        record.Append(&byte, 1);
    }
}

std::uint64_t ReadNumber(const std::uint8_t* at, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= std::uint64_t{at[i]} << (8 * i);
    }
    return value;
}

std::uint32_t ContinueWithText(std::uint32_t crc, const CXString& text)
{
    std::u16string_view units = text.Str();
    std::basic_string<std::uint8_t> bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return Crc32::GetCrc(bytes.data(), bytes.size(), crc);
}

std::uint32_t ContinueWithNumber(std::uint32_t crc, std::uint32_t value)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return Crc32::GetCrc(bytes, sizeof bytes, crc);
}

}  // namespace

ByteBuffer LdapAuthenticationState::ToRecord() const
{
    ByteBuffer record;
    for (const char16_t unit : userName.Str()) {
        AppendNumber(record, unit, 2);
    }
    AppendNumber(record, 0, 2);
    AppendNumber(record, savedAt, 8);
    AppendNumber(record, static_cast<std::uint64_t>(logonTime), 8);
    AppendNumber(record, tickCount, 4);
    AppendNumber(record, settingsChecksum, 4);
    AppendNumber(record, static_cast<std::uint32_t>(authenticated), 4);
    return record;
}

bool LdapAuthenticationState::FromRecord(const ByteBuffer& record)
{
    const std::uint8_t* bytes = record.GetData();
    const std::size_t size = record.GetSize();
    std::u16string name;
    std::size_t at = 0;
    for (;; at += 2) {
        if (at + 2 > size) {
            return false;
        }
        const auto unit = static_cast<char16_t>(ReadNumber(bytes + at, 2));
        if (unit == u'\0') {
            at += 2;
            break;
        }
        name.push_back(unit);
    }
    if (size - at < kNumbersSize) {
        return false;
    }
    userName = CXString(std::move(name));
    savedAt = ReadNumber(bytes + at, 8);
    logonTime = static_cast<std::int64_t>(ReadNumber(bytes + at + 8, 8));
    tickCount = static_cast<std::uint32_t>(ReadNumber(bytes + at + 16, 4));
    settingsChecksum = static_cast<std::uint32_t>(ReadNumber(bytes + at + 20, 4));
    authenticated = static_cast<std::int32_t>(ReadNumber(bytes + at + 24, 4));
    return true;
}

namespace LdapAuthenticationRules {

std::uint32_t SettingsChecksum(const LdapDirectorySettings& settings)
{
    std::uint32_t crc = 0;
    crc = ContinueWithText(crc, settings.primaryHost);
    crc = ContinueWithText(crc, settings.backupHost);
    crc = ContinueWithText(crc, settings.searchRoot);
    crc = ContinueWithText(crc, settings.loginNameAttribute);
    crc = ContinueWithText(crc, settings.emailAttribute);
    crc = ContinueWithNumber(crc, settings.primaryPort);
    return ContinueWithNumber(crc, settings.backupPort);
}

std::uint32_t AddModeToChecksum(std::uint32_t checksum, std::int32_t mode)
{
    return ContinueWithNumber(checksum, static_cast<std::uint32_t>(mode));
}

std::uint64_t ExpirationDuration(std::int32_t expiration)
{
    static constexpr std::uint64_t kFirstMinutes[] = {1, 5, 10, 15, 20, 30, 45};
    if (expiration >= kExpireFirstMinutes && expiration < kExpireHour) {
        return kFirstMinutes[expiration - kExpireFirstMinutes] * kMinute;
    }
    if (expiration >= kExpireHour && expiration <= kExpire24Hours) {
        return static_cast<std::uint64_t>(expiration - kExpireHour + 1) * kHour;
    }
    return 0;
}

bool HasExpired(const LdapAuthenticationState& stored, std::int32_t prompt, std::int32_t expiration,
                const Moment& now)
{
    if (expiration == kExpireNever) {
        return false;
    }
    if (expiration == kExpireEvery || prompt == kPromptEveryTime) {
        return true;
    }
    bool expired = now.logonTime != -1 ? now.logonTime != stored.logonTime : stored.tickCount >= now.tickCount;
    if (!expired && expiration != kExpireLogon) {
        expired = now.now > stored.savedAt + ExpirationDuration(expiration);
    }
    return expired;
}

}  // namespace LdapAuthenticationRules
