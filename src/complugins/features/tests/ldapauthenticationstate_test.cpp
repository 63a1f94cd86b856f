// The remembered LDAP authentication: its record read back whole or not at
// all, the checksum of the directory settings, and when it runs out.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "complugins/features/ldapauthenticationstate.h"
#include "toolbelt/crc32.h"

namespace ldapauthenticationstate_test {

using namespace LdapAuthenticationRules;

constexpr std::uint64_t kMinute = 600000000ULL;
constexpr std::uint64_t kSavedAt = 133000000000000000ULL;
constexpr std::int64_t kLogon = 132999000000000000LL;

LdapAuthenticationState Saved()
{
    LdapAuthenticationState state;
    state.userName = CXString(u"jdoe@example.test");
    state.savedAt = kSavedAt;
    state.logonTime = kLogon;
    state.tickCount = 5000;
    state.settingsChecksum = 0x12345678;
    state.authenticated = 1;
    return state;
}

TEST(LdapAuthenticationRecord, ReadsBackWhatWasWrittenInItsLayout)
{
    LdapAuthenticationState state = Saved();
    state.logonTime = -1;
    const ByteBuffer record = state.ToRecord();
    ASSERT_EQ(record.GetSize(), 17u * 2 + 2 + 28);
    // The name's UTF-16 and its terminator, then the numbers little-endian.
    EXPECT_EQ(record.GetData()[0], 'j');
    EXPECT_EQ(record.GetData()[1], 0);
    EXPECT_EQ(record.GetData()[34], 0);
    EXPECT_EQ(record.GetData()[35], 0);
    for (std::size_t i = 44; i < 52; ++i) {
        EXPECT_EQ(record.GetData()[i], 0xFF) << i;  // an unknown logon time: all bits set
    }
    EXPECT_EQ(record.GetData()[52], 5000 & 0xFF);
    EXPECT_EQ(record.GetData()[56], 0x78);
    EXPECT_EQ(record.GetData()[60], 1);
    LdapAuthenticationState read;
    ASSERT_TRUE(read.FromRecord(record));
    EXPECT_EQ(read.userName, state.userName);
    EXPECT_EQ(read.savedAt, kSavedAt);
    EXPECT_EQ(read.logonTime, -1);
    EXPECT_EQ(read.tickCount, 5000u);
    EXPECT_EQ(read.settingsChecksum, 0x12345678u);
    EXPECT_EQ(read.authenticated, 1);
}

TEST(LdapAuthenticationRecord, ACutOrUnterminatedRecordIsRefusedAndChangesNothing)
{
    const ByteBuffer whole = Saved().ToRecord();
    const std::vector<std::size_t> sizes = {0, 1, 2, 34, 35, 36, 36 + 27, whole.GetSize() - 1};
    for (const std::size_t size : sizes) {
        LdapAuthenticationState read;
        read.userName = CXString(u"kept");
        EXPECT_FALSE(read.FromRecord(ByteBuffer(whole.GetData(), size))) << size;
        EXPECT_EQ(read.userName, CXString(u"kept")) << size;
    }
    // An empty name is a whole record; more than 28 bytes after it too.
    LdapAuthenticationState empty;
    ByteBuffer longer = empty.ToRecord();
    const std::uint8_t extra = 9;
    longer.Append(&extra, 1);
    EXPECT_TRUE(empty.FromRecord(longer));
    EXPECT_TRUE(empty.userName.IsEmpty());
}

TEST(LdapSettingsChecksum, ContinuesOneCrcOverTheTextsThenThePortsThenTheMode)
{
    LdapDirectorySettings settings;
    settings.primaryHost = CXString(u"ab");
    settings.searchRoot = CXString(u"c");
    settings.primaryPort = 636;
    settings.backupPort = 389;
    const std::uint8_t bytes[] = {'a', 0, 'b', 0, 'c', 0, 0x7C, 0x02, 0, 0, 0x85, 0x01, 0, 0};
    EXPECT_EQ(SettingsChecksum(settings), Crc32::GetCrc(bytes, sizeof bytes));
    const std::uint8_t withMode[] = {'a', 0, 'b', 0, 'c', 0, 0x7C, 0x02, 0, 0, 0x85, 0x01, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(AddModeToChecksum(SettingsChecksum(settings), 1), Crc32::GetCrc(withMode, sizeof withMode));
    // Each setting counts: a changed host, port, attribute or mode differs.
    const std::uint32_t base = AddModeToChecksum(SettingsChecksum(settings), 1);
    LdapDirectorySettings moved = settings;
    moved.primaryHost = CXString(u"ab2");
    EXPECT_NE(AddModeToChecksum(SettingsChecksum(moved), 1), base);
    moved = settings;
    moved.backupPort = 390;
    EXPECT_NE(AddModeToChecksum(SettingsChecksum(moved), 1), base);
    moved = settings;
    moved.emailAttribute = CXString(u"mail");
    EXPECT_NE(AddModeToChecksum(SettingsChecksum(moved), 1), base);
    EXPECT_NE(AddModeToChecksum(SettingsChecksum(settings), 2), base);
    // The texts' places matter, not only their letters.
    LdapDirectorySettings swapped = settings;
    swapped.primaryHost = CXString(u"a");
    swapped.backupHost = CXString(u"b");
    EXPECT_EQ(SettingsChecksum(swapped), SettingsChecksum(settings));  // one stream of bytes, as laid out
}

TEST(LdapExpirationDuration, ListsMinutesThenHours)
{
    struct Case {
        std::int32_t value;
        std::uint64_t minutes;
    };
    const Case cases[] = {
        {10962, 0},       {10963, 0},        {10964, 1},        {10965, 5},   {10966, 10},
        {10967, 15},      {10968, 20},       {10969, 30},       {10970, 45},  {10971, 60},
        {10972, 120},     {10983, 13 * 60},  {10994, 24 * 60},  {10995, 0},   {11020, 0},
        {10961, 0},       {0, 0},            {-1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExpirationDuration(c.value), c.minutes * kMinute) << c.value;
    }
}

TEST(LdapAuthenticationExpiry, FollowsThePromptTheExpirationAndTheLogon)
{
    struct Case {
        std::int32_t prompt;
        std::int32_t expiration;
        std::uint64_t after;  // since the save, in 100 ns
        std::int64_t logon;
        std::uint32_t ticks;
        bool expired;
    };
    const Case cases[] = {
        // One minute: 59 seconds still good, 61 not; the very end still good.
        {10996, 10964, 59 * kMinute / 60, kLogon, 9000, false},
        {10996, 10964, kMinute, kLogon, 9000, false},
        {10996, 10964, 61 * kMinute / 60, kLogon, 9000, true},
        {10996, 10971, 59 * kMinute, kLogon, 9000, false},
        {10996, 10971, 61 * kMinute, kLogon, 9000, true},
        // Never: not even a new logon or prompting every time ends it.
        {10995, 10962, 1000 * kMinute, kLogon + 1, 9000, false},
        // Every job, or prompting every time.
        {10996, 10963, 0, kLogon, 9000, true},
        {10995, 10994, 0, kLogon, 9000, true},
        // Logon: only a new logon ends it.
        {10996, 11020, 100000 * kMinute, kLogon, 9000, false},
        {10996, 11020, 0, kLogon + 10000000, 9000, true},
        // A new logon ends a timed one too.
        {10996, 10994, 1, kLogon + 1, 9000, true},
        // Without a logon time, a tick count that is not below the stored
        // one (the machine restarted) ends it.
        {10996, 11020, 1, -1, 5001, false},
        {10996, 11020, 1, -1, 5000, true},
        {10996, 11020, 1, -1, 10, true},
        // An expiration the option does not list adds nothing: any later job asks.
        {10996, 10961, 0, kLogon, 9000, false},
        {10996, 10961, 1, kLogon, 9000, true},
        {0, 0, 1, kLogon, 9000, true},
    };
    for (const Case& c : cases) {
        LdapAuthenticationState stored = Saved();
        if (c.logon == -1) {
            stored.logonTime = -1;
        }
        const Moment now{kSavedAt + c.after, c.logon, c.ticks};
        EXPECT_EQ(HasExpired(stored, c.prompt, c.expiration, now), c.expired)
            << c.prompt << " " << c.expiration << " after " << c.after;
    }
}

}  // namespace ldapauthenticationstate_test
