// The LAN fax job's records as the print-time flow fills them and the
// rendering plug-in reads them: packed, little-endian, fixed offsets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "toolbelt/bytebuffer.h"

#pragma pack(push, 1)

// The job's fax settings (104 bytes, zeroed and then filled per job); bytes
// 16 to 103 travel to the rendering plug-in unchanged.
struct LanFaxSettingsRecord {
    std::int32_t coverSheet;            // 8211 "lanfax-coversheet-on": a cover sheet is wanted
    std::int32_t recipientInformation;  // 8360 show, 8361 hide, 8362 custom
    std::int32_t senderInformation;     // 8370 show, 8371 hide, 8372 custom
    std::int32_t reserved;
    std::int32_t confirmationSheet;
    std::int32_t outputQuality;
    std::int32_t sendSpeed;
    std::uint8_t holdTimePresent;
    std::uint8_t reserved2;
    char16_t prefix[5];
    char16_t chargeNumber[17];
    char16_t sendTime[15];
};

// The cover sheet's texts and page (584 bytes, zeroed and then filled per
// job); texts are UTF-16, zero-terminated within their width.
struct LanFaxCoverSheetRecord {
    char16_t senderName[32];
    char16_t senderFaxNumber[47];
    char16_t senderOrganization[60];
    char16_t senderVoiceNumber[47];
    char16_t senderEmail[60];
    char16_t customRecipientText[32];
    char16_t watermarkIdText[5];
    std::uint16_t reserved;
    std::int32_t watermarkId;        // 0 or less: no watermark
    std::int32_t watermarkDrawMode;  // 7170 background, 7171 foreground, 7172 blended
    std::int32_t pageWidth;          // tenths of a millimetre
    std::int32_t pageHeight;
};

#pragma pack(pop)

static_assert(sizeof(LanFaxSettingsRecord) == 104);
static_assert(offsetof(LanFaxSettingsRecord, coverSheet) == 0);
static_assert(offsetof(LanFaxSettingsRecord, recipientInformation) == 4);
static_assert(offsetof(LanFaxSettingsRecord, senderInformation) == 8);
static_assert(offsetof(LanFaxSettingsRecord, reserved) == 12);
static_assert(offsetof(LanFaxSettingsRecord, confirmationSheet) == 16);
static_assert(offsetof(LanFaxSettingsRecord, outputQuality) == 20);
static_assert(offsetof(LanFaxSettingsRecord, sendSpeed) == 24);
static_assert(offsetof(LanFaxSettingsRecord, holdTimePresent) == 28);
static_assert(offsetof(LanFaxSettingsRecord, reserved2) == 29);
static_assert(offsetof(LanFaxSettingsRecord, prefix) == 30);
static_assert(offsetof(LanFaxSettingsRecord, chargeNumber) == 40);
static_assert(offsetof(LanFaxSettingsRecord, sendTime) == 74);

static_assert(sizeof(LanFaxCoverSheetRecord) == 584);
static_assert(offsetof(LanFaxCoverSheetRecord, senderName) == 0);
static_assert(offsetof(LanFaxCoverSheetRecord, senderFaxNumber) == 64);
static_assert(offsetof(LanFaxCoverSheetRecord, senderOrganization) == 158);
static_assert(offsetof(LanFaxCoverSheetRecord, senderVoiceNumber) == 278);
static_assert(offsetof(LanFaxCoverSheetRecord, senderEmail) == 372);
static_assert(offsetof(LanFaxCoverSheetRecord, customRecipientText) == 492);
static_assert(offsetof(LanFaxCoverSheetRecord, watermarkIdText) == 556);
static_assert(offsetof(LanFaxCoverSheetRecord, reserved) == 566);
static_assert(offsetof(LanFaxCoverSheetRecord, watermarkId) == 568);
static_assert(offsetof(LanFaxCoverSheetRecord, watermarkDrawMode) == 572);
static_assert(offsetof(LanFaxCoverSheetRecord, pageWidth) == 576);
static_assert(offsetof(LanFaxCoverSheetRecord, pageHeight) == 580);

// One entry of the recipients escape block: the fax number (at most 46
// characters) and the mailbox number in decimal (at most 3 digits), both
// terminated within their fields.
struct LanFaxRecipientEscapeEntry {
    char16_t faxNumber[47];
    char16_t mailbox[4];
};
static_assert(sizeof(LanFaxRecipientEscapeEntry) == 102);
static_assert(offsetof(LanFaxRecipientEscapeEntry, faxNumber) == 0);
static_assert(offsetof(LanFaxRecipientEscapeEntry, mailbox) == 94);

// The part of the settings record the rendering plug-in receives.
constexpr std::size_t kLanFaxSettingsSentOffset = 16;
constexpr std::size_t kLanFaxSettingsSentBytes = sizeof(LanFaxSettingsRecord) - kLanFaxSettingsSentOffset;
static_assert(kLanFaxSettingsSentBytes == 88);

// The recipients block (in memory and in the escape) starts with a 32-bit
// count; the escape block closes with 104 zero bytes.
constexpr std::size_t kLanFaxRecipientsCountBytes = sizeof(std::int32_t);
constexpr std::size_t kLanFaxRecipientsEscapeTrailer = 104;

// The escape block's length for a count of recipients: count × 102 + 108.
constexpr std::size_t LanFaxRecipientsEscapeBlockSize(std::uint32_t count)
{
    return kLanFaxRecipientsCountBytes + std::size_t{count} * sizeof(LanFaxRecipientEscapeEntry) +
           kLanFaxRecipientsEscapeTrailer;
}
static_assert(LanFaxRecipientsEscapeBlockSize(2) == 312);

// The finished cover-sheet page in the printer's language.
using CoverSheetPdl = ByteBuffer;
