// The printer context and the LAN-fax job data file: its name, its reading
// into the feature, its content moved into the data model, and its pruning
// after a job. The file is outside input: it is read and changed only when
// it is the user's own regular file in the user's own folder (a link is
// never followed), record counts are capped and text sizes are taken only
// within the writers' caps.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/tables/valueenums.h"
#include "lanfax/ldapphonebook/faxrecipient.h"
#include "lanfax/ldapphonebook/lanfaxdatafile.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/user.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace lfx = LanFaxFeatureIds;
namespace datafile = LanFaxDataFile;

namespace {

// The driver capability bits the printer context keeps: the page
// description languages.
constexpr std::uint64_t kLanFaxPdlMask = 0x807C0;
// A basalt device's destination is rewritten within this many characters.
constexpr std::size_t kLanFaxBasaltDestinationLength = 46;
// The block's first bytes: the record count.
constexpr std::size_t kLanFaxCountBytes = sizeof(std::int32_t);
constexpr auto kLanFaxNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

std::int32_t LanFaxRecipientCount(const ByteBuffer& block)
{
    std::int32_t count = 0;
    std::memcpy(&count, block.GetData(), kLanFaxCountBytes);
    return count;
}

FAX_RECIPIENT LanFaxRecipientAt(const ByteBuffer& block, std::int32_t index)
{
    FAX_RECIPIENT record{};
    std::memcpy(&record, block.GetData() + kLanFaxCountBytes + static_cast<std::size_t>(index) * sizeof record,
                sizeof record);
    return record;
}

// A text of the file's struct values: UTF-16 up to its first zero.
CXString LanFaxStructText(const UTF8Ini& ini, const char16_t* section, const char16_t* key, std::uint32_t bytes)
{
    std::vector<char16_t> text(bytes / 2, u'\0');
    if (!ini.GetPrivateProfileStructW(section, key, text.data(), bytes)) {
        return CXString();
    }
    std::size_t length = 0;
    while (length < text.size() && text[length] != u'\0') {
        ++length;
    }
    return CXString(text.data(), length);
}

// Every text field ends within its field, whatever the file held.
void LanFaxTerminateFields(FAX_RECIPIENT& record)
{
    record.name[std::size(record.name) - 1] = 0;
    record.faxNumber[std::size(record.faxNumber) - 1] = 0;
    record.organization[std::size(record.organization) - 1] = 0;
    record.voicePhone[std::size(record.voicePhone) - 1] = 0;
    record.emailAddress[std::size(record.emailAddress) - 1] = 0;
}

// One recipient item of the fax settings: the texts, and the mailbox
// unspecified for none.
void LanFaxFillRecipient(ListOfFeaturesRef item, const FAX_RECIPIENT& record, const CXString& destination)
{
    // A new item holds nothing until it is specified itself.
    item.SetIsSpecified(true);
    item.GetStringFeature(FeatureId(lfx::kRecipientName)).SetValue(FaxRecipientFieldText(record.name));
    item.GetStringFeature(FeatureId(lfx::kDestination)).SetValue(destination);
    item.GetStringFeature(FeatureId(lfx::kRecipientOrganization)).SetValue(FaxRecipientFieldText(record.organization));
    item.GetStringFeature(FeatureId(lfx::kRecipientVoicePhone)).SetValue(FaxRecipientFieldText(record.voicePhone));
    item.GetStringFeature(FeatureId(lfx::kRecipientEmail)).SetValue(FaxRecipientFieldText(record.emailAddress));
    IntegerFeatureRef mailbox = item.GetIntegerFeature(FeatureId(lfx::kRecipientMailbox));
    if (record.mailboxNumber != 0) {
        mailbox.SetValue(static_cast<std::int32_t>(record.mailboxNumber));
    } else {
        mailbox.SetIsSpecified(false);
    }
}

// The recipients list of the fax settings, emptied.
ListOfValuesRef LanFaxEmptiedRecipients(FeatureServices& services)
{
    ListOfValuesRef list = services.GetListOfValues(SettingIdentifier(lfx::kFaxOutCol, lfx::kRecipientsCol));
    if (list.GetNumItems() != 0) {
        list.DeleteAllItems();
    }
    return list;
}

// The confirmation e-mail's addresses: commas and spaces separate them as
// semicolons do; empty parts are dropped.
std::vector<CXString> LanFaxEmailAddresses(const CXString& text)
{
    std::vector<CXString> addresses;
    std::u16string part;
    for (const char16_t c : text.Str()) {
        if (c == u',' || c == u' ' || c == u';') {
            if (!part.empty()) {
                addresses.emplace_back(part);
                part.clear();
            }
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) {
        addresses.emplace_back(part);
    }
    return addresses;
}

}  // namespace

CXString LanFaxVerticalFeature::GetPreferencesKey() const
{
    if (m_strPrinterName.IsEmpty()) {
        return CXString();
    }
    return TavikUtilities::ConvertPrinterNameToRegistryKey(m_strPrinterName, m_hPrinter) + CXString("\\") +
           TavikUtilities::GetLanFaxPreferencesKey();
}

void LanFaxVerticalFeature::SetPrinterContext(HANDLE printer)
{
    m_hPrinter = printer;
    m_bPrinterContext = true;
    m_bDocumentEventContext = false;
    const Printer opened(printer);
    m_strPrinterName = opened.GetPrinterName();
    m_strPrinterPort = opened.GetPrinterPort();
    m_strPreferencesKey = GetPreferencesKey();
    m_driverCapability = PrintDriver::GetDriverCapability(printer, kLanFaxPdlMask);
    GetFaxDataFilePath(CXString(m_strPrinterName));
}

void LanFaxVerticalFeature::SetPrinterContext(HANDLE printer, ProductData* productData, bool printerContext,
                                              bool documentEventContext)
{
    SetPrinterContext(printer);
    if (productData != nullptr) {
        m_pProductData = productData;
        m_veControllerFamily = productData->GetControllerFamily(true);
        m_strProductUniqueId = productData->GetPrinterProductUniqueId();
    }
    m_bPrinterContext = printerContext;
    m_bDocumentEventContext = documentEventContext;
}

void LanFaxVerticalFeature::GetFaxDataFilePath(const CXString& printerName)
{
    // The application folder lies in the state folder: when it cannot be
    // had, no other folder of the user can either, and the path stays
    // empty (no file).
    m_strFaxDataFilePath.Empty();
    try {
        const CXString folder = User("PrinterDriver").GetUserApplicationDirectory();
        if (!folder.IsEmpty()) {
            m_strFaxDataFilePath =
                TavikUtilities::formatString("%s/Tavik/%s", folder, datafile::GetFileName(printerName));
        }
    } catch (const ExceptionUserFailure&) {
        m_strFaxDataFilePath.Empty();
    }
    m_oFaxDataIni = UTF8Ini(m_strFaxDataFilePath);
}

void LanFaxVerticalFeature::SetJobFaxDataFile(const CXString& path)
{
    m_strFaxDataFilePath = path;
    m_oFaxDataIni = UTF8Ini(m_strFaxDataFilePath);
    m_bPersistRecipients = false;
    m_bPersistCoversheetNotes = false;
}

std::unique_ptr<ByteBuffer> LanFaxVerticalFeature::ReadRecipientRecords(bool adjustDestinations) const
{
    const UTF8Ini& ini = m_oFaxDataIni;
    std::uint32_t count = ini.CustomGetPrivateProfileInt(datafile::kGeneralSection, datafile::kRecipientCountKey, 0);
    // A damaged count (a negative one reads as a large number) reads no
    // more records than a file can hold.
    count = std::min(count, datafile::kMaxRecipients);
    if (count == 0) {
        return nullptr;
    }
    std::vector<FAX_RECIPIENT> records;
    for (std::uint32_t i = 1; i <= count; ++i) {
        FAX_RECIPIENT record{};
        const CXString key = TavikUtilities::formatString(datafile::kRecipientKeyFormat, static_cast<int>(i));
        if (!ini.GetPrivateProfileStructW(datafile::kRecipientsSection, key.c_str(), &record,
                                          datafile::kRecipientRecordBytes)) {
            continue;
        }
        LanFaxTerminateFields(record);
        if (record.name[0] == 0 || record.faxNumber[0] == 0) {
            continue;
        }
        record.kind = datafile::RecipientTypeOfIndex(record.kind);
        if (adjustDestinations && m_veControllerFamily == VAL_TKDV_BASALT) {
            CXString destination = FaxRecipientFieldText(record.faxNumber);
            destination.Replace(CXString(","), CXString("-"));
            CopyToFaxRecipientField(record.faxNumber, destination, kLanFaxBasaltDestinationLength);
        }
        records.push_back(record);
    }
    // The count, the records, and one free record's room.
    auto block = std::make_unique<ByteBuffer>(kLanFaxCountBytes + (records.size() + 1) * sizeof(FAX_RECIPIENT));
    const auto kept = static_cast<std::int32_t>(records.size());
    std::memcpy(block->GetData(), &kept, kLanFaxCountBytes);
    if (!records.empty()) {
        std::memcpy(block->GetData() + kLanFaxCountBytes, records.data(), records.size() * sizeof(FAX_RECIPIENT));
    }
    return block;
}

std::uint32_t LanFaxVerticalFeature::ReadableFaxDataFileVersion() const
{
    if (m_strFaxDataFilePath.IsEmpty() || !m_oOperatingSystem.IsUsersOwnFile(m_strFaxDataFilePath)) {
        return 0;
    }
    return m_oFaxDataIni.CustomGetPrivateProfileInt(datafile::kGeneralSection, datafile::kVersionKey, -1);
}

bool LanFaxVerticalFeature::ReadFaxDataFileParts(bool readCoverNote, bool readRecipients, bool adjustDestinations)
{
    m_pRecipients.reset();
    m_strCoverSheetNote.Empty();
    m_strConfirmationEmail.Empty();
    const std::uint32_t version = ReadableFaxDataFileVersion();
    if (version >= datafile::kRecipientsVersion) {
        const UTF8Ini& ini = m_oFaxDataIni;
        if (readCoverNote) {
            const std::uint32_t size =
                ini.CustomGetPrivateProfileInt(datafile::kCoverSheetNoteSection, datafile::kNoteSizeKey, 0);
            if (datafile::IsTextSizeAccepted(size, datafile::kMaxNoteBytes)) {
                m_strCoverSheetNote = LanFaxStructText(ini, datafile::kCoverSheetNoteSection, datafile::kNoteTextKey, size);
            }
        }
        if (readRecipients) {
            m_pRecipients = ReadRecipientRecords(adjustDestinations);
        }
        if (version >= datafile::kConfirmationEmailVersion) {
            const std::uint32_t length =
                ini.CustomGetPrivateProfileInt(datafile::kConfirmationEmailSection, datafile::kEmailLengthKey, 0);
            if (datafile::IsTextSizeAccepted(length, datafile::kMaxEmailBytes)) {
                m_strConfirmationEmail =
                    LanFaxStructText(ini, datafile::kConfirmationEmailSection, datafile::kEmailRecipientsKey, length);
            }
        }
        return true;
    }
    PruneFaxDataFile();
    m_pRecipients.reset();
    m_strCoverSheetNote.Empty();
    m_strConfirmationEmail.Empty();
    return false;
}

bool LanFaxVerticalFeature::ReadFaxDataFile(bool readCoverNote, bool adjustDestinations)
{
    return ReadFaxDataFileParts(readCoverNote, true, adjustDestinations);
}

bool LanFaxVerticalFeature::ReadFaxDataFile(bool readRecipients, bool /*unused1*/, bool /*unused2*/,
                                            bool adjustNumbers)
{
    return ReadFaxDataFileParts(true, readRecipients, adjustNumbers);
}

void LanFaxVerticalFeature::ApplyFaxDataToCurrentSettings(FeatureServices& services)
{
    if (services.GetListOfFeatures(SettingIdentifier(lfx::kFaxOutCol)).IsSpecified()) {
        services.BeginMassSet();
        if (m_pRecipients) {
            ListOfValuesRef list = LanFaxEmptiedRecipients(services);
            const std::int32_t count = LanFaxRecipientCount(*m_pRecipients);
            for (std::int32_t i = 0; i < count; ++i) {
                const FAX_RECIPIENT record = LanFaxRecipientAt(*m_pRecipients, i);
                const ListOfFeaturesRef item = list.CreateListOfFeatures();
                item.GetIntegerFeature(FeatureId(lfx::kRecipientId)).SetValue(record.id);
                LanFaxFillRecipient(item, record, FaxRecipientFieldText(record.faxNumber));
                item.GetOptionFeature(FeatureId(lfx::kRecipientType))
                    .SetValue(ValueId(static_cast<tagValueEnum>(record.kind)), true, false);
            }
        }
        services.GetStringFeature(SettingIdentifier(lfx::kFaxOutCol, lfx::kCoverSheetCol, lfx::kCoverSheetNotes))
            .SetValue(m_strCoverSheetNote);
        const SettingIdentifier email(lfx::kFaxOutCol, lfx::kConfirmationEmail);
        if (services.IsFeatureSupported(email, true)) {
            services.GetStringFeature(email).SetValue(m_strConfirmationEmail);
        }
        services.EndMassSet();
    }
    m_pRecipients.reset();
    m_strCoverSheetNote.Empty();
    m_strConfirmationEmail.Empty();
}

void LanFaxVerticalFeature::ApplyFaxDataToModel(FeatureServices& services)
{
    if (services.GetListOfFeatures(SettingIdentifier(lfx::kFaxOutCol)).IsSpecified()) {
        services.BeginMassSet();
        CXString prefix;
        services.GetStringFeature(SettingIdentifier(lfx::kDialPrefix)).GetValue(prefix, kLanFaxNoAssert);
        if (m_pRecipients) {
            ListOfValuesRef list = LanFaxEmptiedRecipients(services);
            const std::int32_t count = LanFaxRecipientCount(*m_pRecipients);
            for (std::int32_t i = 0; i < count; ++i) {
                const FAX_RECIPIENT record = LanFaxRecipientAt(*m_pRecipients, i);
                const CXString number = FaxRecipientFieldText(record.faxNumber);
                LanFaxFillRecipient(list.CreateListOfFeatures(), record,
                                    prefix.IsEmpty() ? number : TavikUtilities::formatString("%s-%s", prefix, number));
            }
        }
        const SettingIdentifier email(lfx::kFaxOutCol, lfx::kConfirmationEmail);
        if (services.IsFeatureSupported(email, true)) {
            services.GetStringFeature(email).SetValue(m_strConfirmationEmail);
            const ListOfValuesRef notified = services.GetListOfValues(SettingIdentifier(lfx::kFaxOutCol, lfx::kNotificationEmail));
            for (const CXString& address : LanFaxEmailAddresses(m_strConfirmationEmail)) {
                notified.CreateStringFeature().SetValue(address);
            }
        }
        services.EndMassSet();
    }
    m_pRecipients.reset();
    m_strCoverSheetNote.Empty();
    m_strConfirmationEmail.Empty();
}

void LanFaxVerticalFeature::PruneFaxDataFile()
{
    if (m_strFaxDataFilePath.IsEmpty() || !m_oOperatingSystem.IsUsersOwnFile(m_strFaxDataFilePath)) {
        return;
    }
    m_strPreferencesKey = GetPreferencesKey();
    const User user("PrinterDriver");
    const auto kept = [&](const CXString& name) {
        return !m_strPreferencesKey.IsEmpty() && user.GetUserDataBooleanFromRegistry(m_strPreferencesKey, name, false);
    };
    m_bPersistRecipients = kept(m_strPersistRecipientsName);
    m_bPersistCoversheetNotes = kept(m_strPersistCoversheetNotesName);
    m_bPersistConfirmationEmail = kept(m_strPersistConfirmationEmailName);
    m_oOperatingSystem.SetFileReadonlyHidden(m_strFaxDataFilePath, false);
    if (!m_bPersistRecipients && !m_bPersistCoversheetNotes && !m_bPersistConfirmationEmail) {
        m_oOperatingSystem.DeleteFileW(m_strFaxDataFilePath);
        return;
    }
    const UTF8Ini& ini = m_oFaxDataIni;
    if (!m_bPersistRecipients) {
        ini.CustomWritePrivateProfileInt(datafile::kGeneralSection, datafile::kRecipientCountKey, 0);
        ini.CustomWritePrivateProfileString(datafile::kRecipientsSection, nullptr, nullptr);
    }
    // A text not kept becomes the empty text: its terminator alone.
    const auto empty = [&ini](CXString& member, const char16_t* section, const char16_t* sizeKey,
                              const char16_t* textKey) {
        const char16_t emptyText[1] = {u'\0'};
        member.Empty();
        ini.CustomWritePrivateProfileInt(section, sizeKey, static_cast<INT>(sizeof emptyText));
        ini.WritePrivateProfileStructW(section, textKey, emptyText, sizeof emptyText);
    };
    if (!m_bPersistCoversheetNotes) {
        empty(m_strCoverSheetNote, datafile::kCoverSheetNoteSection, datafile::kNoteSizeKey, datafile::kNoteTextKey);
    }
    if (!m_bPersistConfirmationEmail) {
        empty(m_strConfirmationEmail, datafile::kConfirmationEmailSection, datafile::kEmailLengthKey,
              datafile::kEmailRecipientsKey);
    }
    m_oOperatingSystem.SetFileReadonlyHidden(m_strFaxDataFilePath, true);
}
