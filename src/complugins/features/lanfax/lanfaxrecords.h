// The LAN fax job's records that travel to the rendering plug-in: the fax
// settings of the job and the entries of the recipients block. Both are
// wire formats (little-endian, packed): a static_assert holds every offset.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win/windows.h"

#pragma pack(push, 1)

// The job's fax settings, made zero-filled for each examination of a job
// and filled from its "fax-out-col" collection. Bytes 16 to 103 go to the
// rendering plug-in unchanged. Texts are UTF-16, cut to their width less
// one and always terminated.
struct LanFaxSettingsRecord {
    std::int32_t coverSheet;     // "tkdv-lanfax-coversheet"
    std::int32_t recipientInfo;  // "tkdv-lanfax-recipientinfo"
    std::int32_t senderInfo;     // "tkdv-lanfax-senderinfo"
    std::int32_t reserved;
    // ---- what the rendering plug-in receives ----
    std::int32_t confirmationSheet;  // "confirmation-sheet"
    std::int32_t outputQuality;      // "output-quality"
    std::int32_t sendSpeed;          // "send-speed"
    std::uint8_t holdTimePresent;    // 1 when "job-hold-until-time" is in the collection
    std::uint8_t reserved2;
    WCHAR diallingPrefix[5];  // "tkdv-lanfax-prefix" of the job
    WCHAR chargeNumber[17];   // "sender-col" / "charge-number"
    WCHAR sendTime[15];       // the delayed send's local time
};

// One entry of the recipients escape block: the fax number (at most 46
// characters) and the mailbox number in decimal (at most 3 digits), both
// terminated within their fields.
struct LanFaxRecipientEscapeEntry {
    WCHAR faxNumber[47];
    WCHAR mailbox[4];
};

#pragma pack(pop)

static_assert(sizeof(LanFaxSettingsRecord) == 104);
static_assert(offsetof(LanFaxSettingsRecord, coverSheet) == 0);
static_assert(offsetof(LanFaxSettingsRecord, recipientInfo) == 4);
static_assert(offsetof(LanFaxSettingsRecord, senderInfo) == 8);
static_assert(offsetof(LanFaxSettingsRecord, reserved) == 12);
static_assert(offsetof(LanFaxSettingsRecord, confirmationSheet) == 16);
static_assert(offsetof(LanFaxSettingsRecord, outputQuality) == 20);
static_assert(offsetof(LanFaxSettingsRecord, sendSpeed) == 24);
static_assert(offsetof(LanFaxSettingsRecord, holdTimePresent) == 28);
static_assert(offsetof(LanFaxSettingsRecord, reserved2) == 29);
static_assert(offsetof(LanFaxSettingsRecord, diallingPrefix) == 30);
static_assert(offsetof(LanFaxSettingsRecord, chargeNumber) == 40);
static_assert(offsetof(LanFaxSettingsRecord, sendTime) == 74);

static_assert(sizeof(LanFaxRecipientEscapeEntry) == 102);
static_assert(offsetof(LanFaxRecipientEscapeEntry, faxNumber) == 0);
static_assert(offsetof(LanFaxRecipientEscapeEntry, mailbox) == 94);

// The part of the settings record the rendering plug-in receives.
constexpr std::size_t kLanFaxSettingsSentOffset = 16;
constexpr std::size_t kLanFaxSettingsSentBytes = sizeof(LanFaxSettingsRecord) - kLanFaxSettingsSentOffset;
static_assert(kLanFaxSettingsSentBytes == 88);

// The recipients block (in memory and in the escape) starts with a 32-bit
// count.
constexpr std::size_t kLanFaxRecipientsCountBytes = sizeof(std::int32_t);
// The escape block closes with this many zero bytes.
constexpr std::size_t kLanFaxRecipientsEscapeTrailer = 104;

// The escape block's length for a count of recipients: count × 102 + 108.
constexpr std::size_t LanFaxRecipientsEscapeBlockSize(std::uint32_t count)
{
    return kLanFaxRecipientsCountBytes + std::size_t{count} * sizeof(LanFaxRecipientEscapeEntry) +
           kLanFaxRecipientsEscapeTrailer;
}
static_assert(LanFaxRecipientsEscapeBlockSize(2) == 312);
