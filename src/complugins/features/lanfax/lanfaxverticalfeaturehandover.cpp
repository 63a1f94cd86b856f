// The LAN fax job's data beside its print settings: the fax data file
// written from the fax settings when the user confirms them, the quick
// test whether it names a usable recipient, and the recipients and the
// confirmation e-mail handed to the rendering plug-in by private escapes.
//
// Texts keep their terminator within the writers' caps (a note of at most
// 16382 characters, an e-mail of at most 511), so that a reader always
// finds the end it expects. A mailbox the device cannot take (negative, or
// more than three digits) is refused rather than cut into another one.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxjobrecords.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "lanfax/ldapphonebook/lanfaxdatafile.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/tavikexception.h"
#include "win/extescape.h"

namespace lfx = LanFaxFeatureIds;
namespace datafile = LanFaxDataFile;

namespace lanfaxverticalfeaturehandover_detail {

constexpr auto kHandOverNoAssert = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);
constexpr std::size_t kHandOverCountBytes = sizeof(std::int32_t);

CXString HandOverString(const ListOfFeaturesRef& item, DataModelIds::tagFeatureEnum feature)
{
    CXString value;
    item.GetStringFeature(FeatureId(feature)).GetValue(value, kHandOverNoAssert);
    return value;
}

std::int32_t HandOverInteger(const ListOfFeaturesRef& item, DataModelIds::tagFeatureEnum feature)
{
    std::int32_t value = 0;
    if (!item.GetIntegerFeature(FeatureId(feature)).GetValue(value, kHandOverNoAssert)) {
        return 0;
    }
    return value;
}

// The text's UTF-16 units and its terminator, at most cap bytes: a longer
// text is cut so that the terminator still fits.
std::vector<char16_t> HandOverTerminatedText(const CXString& text, std::uint32_t cap)
{
    const std::size_t most = cap / sizeof(char16_t) - 1;
    std::vector<char16_t> units(text.Str().begin(), text.Str().begin() + std::min(text.Str().size(), most));
    units.push_back(u'\0');
    return units;
}

void HandOverWriteText(const UTF8Ini& ini, const char16_t* section, const char16_t* sizeKey,
                       const char16_t* textKey, const CXString& text, std::uint32_t cap)
{
    const std::vector<char16_t> units = HandOverTerminatedText(text, cap);
    const auto bytes = static_cast<UINT>(units.size() * sizeof(char16_t));
    ini.CustomWritePrivateProfileInt(section, sizeKey, static_cast<INT>(bytes));
    ini.WritePrivateProfileStructW(section, textKey, units.data(), bytes);
}

// One recipient of the fax settings as the data file keeps it.
LanFaxRecipientRecord HandOverRecipient(const ListOfFeaturesRef& item, bool mailboxSupported)
{
    LanFaxRecipientRecord record{};
    record.id = HandOverInteger(item, lfx::kRecipientId);
    CopyToFaxRecipientField(record.name, HandOverString(item, lfx::kRecipientName));
    CopyToFaxRecipientField(record.faxNumber, HandOverString(item, lfx::kDestination));
    CopyToFaxRecipientField(record.organization, HandOverString(item, lfx::kRecipientOrganization));
    CopyToFaxRecipientField(record.voicePhone, HandOverString(item, lfx::kRecipientVoicePhone));
    CopyToFaxRecipientField(record.emailAddress, HandOverString(item, lfx::kRecipientEmail));
    record.mailboxNumber = mailboxSupported ? static_cast<std::uint32_t>(HandOverInteger(item, lfx::kRecipientMailbox)) : 0;
    ValueId type;
    std::int32_t typeValue = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    if (item.GetOptionFeature(FeatureId(lfx::kRecipientType)).GetValue(type, kHandOverNoAssert)) {
        typeValue = type.GetValueEnum();
    }
    record.kind = datafile::IndexOfRecipientType(typeValue);
    return record;
}

}  // namespace lanfaxverticalfeaturehandover_detail

bool LanFaxVerticalFeature::SaveFaxDataFile()
{
    using namespace lanfaxverticalfeaturehandover_detail;
    FeatureServices* services = m_pFeatureServices;
    const SettingIdentifier fax(lfx::kFaxOutCol);
    if (services != nullptr && !m_strFaxDataFilePath.IsEmpty() && services->GetListOfFeatures(fax).IsSpecified()) {
        const std::u16string& path = m_strFaxDataFilePath.Str();
        const std::size_t slash = path.find_last_of(u"/\\");
        if (slash != std::u16string::npos) {
            OperatingSystem::CreateDirectoryW(CXString(path.substr(0, slash)));
        }
        const bool exists = OperatingSystem::FileExists(m_strFaxDataFilePath);
        // A file that is not the user's own (a link, another user's) is left
        // as it is.
        if (!exists || m_oOperatingSystem.IsUsersOwnFile(m_strFaxDataFilePath)) {
            if (exists) {
                m_oOperatingSystem.SetFileReadonlyHidden(m_strFaxDataFilePath, false);
            }
            const UTF8Ini& ini = m_oFaxDataIni;
            ini.CustomWritePrivateProfileInt(datafile::kGeneralSection, datafile::kVersionKey,
                                             static_cast<INT>(datafile::kConfirmationEmailVersion));
            services->GetStringFeature(SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetNotes))
                .GetValue(m_strCoverSheetNote, kHandOverNoAssert);
            HandOverWriteText(ini, datafile::kCoverSheetNoteSection, datafile::kNoteSizeKey, datafile::kNoteTextKey,
                              m_strCoverSheetNote, datafile::kMaxNoteBytes);

            const SettingIdentifier recipients(lfx::kFaxOutCol, lfx::kRecipientsCol);
            const ListOfValuesRef list = services->GetListOfValues(recipients);
            if (list.IsSpecified()) {
                const unsigned int count = std::min<unsigned int>(list.GetNumItems(), datafile::kMaxRecipients);
                // The recipients written before go first, so that no record
                // of an earlier, longer list stays behind.
                ini.CustomWritePrivateProfileString(datafile::kRecipientsSection, nullptr, nullptr);
                ini.CustomWritePrivateProfileInt(datafile::kGeneralSection, datafile::kRecipientCountKey,
                                                 static_cast<INT>(count));
                const bool mailbox =
                    services->IsFeatureSupported(SettingIdentifier(recipients, lfx::kRecipientMailbox), true);
                for (unsigned int i = 0; i < count; ++i) {
                    const LanFaxRecipientRecord record = HandOverRecipient(list.GetListOfFeatures(i), mailbox);
                    const CXString key =
                        TavikUtilities::formatString(datafile::kRecipientKeyFormat, static_cast<int>(i + 1));
                    ini.WritePrivateProfileStructW(datafile::kRecipientsSection, key.c_str(), &record,
                                                   datafile::kRecipientRecordBytes);
                }
            }
            const SettingIdentifier email(lfx::kFaxOutCol, lfx::kConfirmationEmail);
            if (services->IsFeatureSupported(email, true)) {
                services->GetStringFeature(email).GetValue(m_strConfirmationEmail, kHandOverNoAssert);
            }
            HandOverWriteText(ini, datafile::kConfirmationEmailSection, datafile::kEmailLengthKey,
                              datafile::kEmailRecipientsKey, m_strConfirmationEmail, datafile::kMaxEmailBytes);
            if (OperatingSystem::FileExists(m_strFaxDataFilePath)) {
                m_oOperatingSystem.SetFileReadonlyHidden(m_strFaxDataFilePath, true);
            }
        }
    }
    m_pRecipients.reset();
    m_strCoverSheetNote.Empty();
    m_strConfirmationEmail.Empty();
    return false;
}

bool LanFaxVerticalFeature::CheckForRecipients()
{
    try {
        if (ReadableFaxDataFileVersion() < LanFaxDataFile::kRecipientsVersion) {
            return false;
        }
        // Only records that read count: a count whose records are gone or
        // empty names nobody the fax could go to.
        const std::unique_ptr<ByteBuffer> block = ReadRecipientRecords(false);
        std::int32_t count = 0;
        if (block != nullptr) {
            std::memcpy(&count, block->GetData(), kLanFaxRecipientsCountBytes);
        }
        return count > 0;
    } catch (const TavikException& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kSourceFile, __LINE__,
                                                CXString("LanFaxVerticalFeature::CheckForRecipients"));
    } catch (const std::bad_alloc& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, kSourceFile, __LINE__,
                                                CXString("LanFaxVerticalFeature::CheckForRecipients"));
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, kSourceFile, __LINE__,
                                                CXString("LanFaxVerticalFeature::CheckForRecipients"));
    }
    return false;
}

bool LanFaxVerticalFeature::SendRecipients(HDC dc)
{
    if (m_pRecipients == nullptr) {
        return false;
    }
    const std::int32_t count = RecipientCount();
    std::vector<std::uint8_t> block(LanFaxRecipientsEscapeBlockSize(static_cast<std::uint32_t>(count)), 0);
    std::memcpy(block.data(), &count, kLanFaxRecipientsCountBytes);
    for (std::int32_t i = 0; i < count; ++i) {
        LanFaxRecipientRecord record{};
        std::memcpy(&record,
                    m_pRecipients->GetData() + kLanFaxRecipientsCountBytes + static_cast<std::size_t>(i) * sizeof record,
                    sizeof record);
        // The device takes a mailbox of up to three digits; any other one
        // would reach another mailbox if it were cut.
        const auto mailbox = static_cast<std::int32_t>(record.mailboxNumber);
        if (mailbox < 0 || mailbox > 999) {
            return false;
        }
        LanFaxRecipientEscapeEntry entry{};
        CopyToFaxRecipientField(entry.faxNumber, FaxRecipientFieldText(record.faxNumber), 46);
        CopyToFaxRecipientField(entry.mailbox, Number(mailbox).GetStringValue(0, 0.0, true, false, true), 3);
        std::memcpy(block.data() + kLanFaxRecipientsCountBytes + static_cast<std::size_t>(i) * sizeof entry, &entry,
                    sizeof entry);
    }
    char answer = 0;
    const int result = ExtEscape(dc, static_cast<int>(kEscapeRecipients), static_cast<int>(block.size()),
                                 reinterpret_cast<LPCSTR>(block.data()), 1, &answer);
    return result >= 0;
}

bool LanFaxVerticalFeature::SendConfirmationEmail(HDC dc)
{
    if (m_strConfirmationEmail.IsEmpty()) {
        return true;
    }
    const std::string text = m_strConfirmationEmail.GetAsMultiByte(0);
    char answer = 0;
    return ExtEscape(dc, static_cast<int>(kEscapeConfirmationEmail), static_cast<int>(text.size()), text.data(), 1,
                     &answer) >= 0;
}

std::int32_t LanFaxVerticalFeature::RecipientCount() const
{
    if (m_pRecipients == nullptr || m_pRecipients->GetSize() < kLanFaxRecipientsCountBytes) {
        return 0;
    }
    std::int32_t count = 0;
    std::memcpy(&count, m_pRecipients->GetData(), kLanFaxRecipientsCountBytes);
    return count;
}
