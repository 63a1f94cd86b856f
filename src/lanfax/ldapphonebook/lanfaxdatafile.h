// The LAN-fax job data file: what a fax job carries besides its print
// settings (recipients, the cover-sheet note, the confirmation e-mail), kept
// per user and printer from one job to the next. The user-interface side
// writes it whole; the fax feature and the XPS filters read it.
//
// Name: "tfd<CRC>.fax" in the folder "Tavik" of the user's application
// folder, the CRC (Crc32::GetCrc) taken over the printer name's UTF-16 code
// units, two bytes each, without a terminator, written as an unsigned
// decimal number.
//
// An INI file (toolbelt's UTF8Ini) of these sections and keys:
//   [General]            Version=6, Recipients=<n>
//   [Recipients]         Recipient_1 .. Recipient_<n>: 504-byte structs,
//                        one FAX_RECIPIENT each, whose kind field holds a
//                        type index (below) rather than a value enumerator
//   [Cover Sheet Note]   Size=<bytes>, Text: a struct of that many bytes,
//                        the note as UTF-16 with its terminator
//   [Confirmation Email] EmailLength=<bytes>, EmailRecipients: likewise
// Readers take the recipients and the note from version 5 on, the e-mail
// from version 6 on; a file without a version counts as the newest.
// Struct values are two upper-case hex digits a byte and a checksum byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "lanfax/ldapphonebook/faxrecipient.h"
#include "toolbelt/cxstring.h"

// A recipient as the file stores it: a FAX_RECIPIENT whose kind field holds
// the type's index (RecipientTypeOfIndex) instead of the type.
using LanFaxRecipientRecord = FAX_RECIPIENT;

namespace LanFaxDataFile {

constexpr const char16_t* kGeneralSection = u"General";
constexpr const char16_t* kVersionKey = u"Version";
constexpr const char16_t* kRecipientCountKey = u"Recipients";
constexpr const char16_t* kRecipientsSection = u"Recipients";
// "Recipient_%d", from 1.
constexpr const char* kRecipientKeyFormat = "Recipient_%d";
constexpr const char16_t* kCoverSheetNoteSection = u"Cover Sheet Note";
constexpr const char16_t* kNoteSizeKey = u"Size";
constexpr const char16_t* kNoteTextKey = u"Text";
constexpr const char16_t* kConfirmationEmailSection = u"Confirmation Email";
constexpr const char16_t* kEmailLengthKey = u"EmailLength";
constexpr const char16_t* kEmailRecipientsKey = u"EmailRecipients";

constexpr std::uint32_t kRecipientsVersion = 5;
constexpr std::uint32_t kConfirmationEmailVersion = 6;

// One recipient record of the file.
constexpr std::uint32_t kRecipientRecordBytes = sizeof(FAX_RECIPIENT);

// What the writers store at most: the note's and the e-mail's byte counts
// (terminator included).
constexpr std::uint32_t kMaxNoteBytes = 32766;
constexpr std::uint32_t kMaxEmailBytes = 1024;
// More records than this do not fit in a file the INI reader reads (one
// MiB, a record taking over a thousand characters): a larger count is cut
// to it.
constexpr std::uint32_t kMaxRecipients = 1000;

// A text's byte count as a file gives it: taken only when it is even, holds
// at least the terminator and stays within the writer's cap.
bool IsTextSizeAccepted(std::uint32_t bytes, std::uint32_t cap);

// The file's name for the printer: "tfd<CRC>.fax".
CXString GetFileName(const CXString& printerName);

// The recipient type of a type index: personal group 10443, personal entry
// 10444, shared group 10445, shared entry 10446, directory entry 10447,
// device entry 10645 for 0 to 5; any other index is a personal entry.
std::int32_t RecipientTypeOfIndex(std::int32_t index);
// The index a writer stores for a recipient type: the position of the type
// above, 1 (a personal entry) for any other value.
std::int32_t IndexOfRecipientType(std::int32_t type);

}  // namespace LanFaxDataFile
