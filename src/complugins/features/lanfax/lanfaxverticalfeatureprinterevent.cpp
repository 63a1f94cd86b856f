// The LAN fax feature at the printer events: the printer's set-up prepares
// what the user's fax work needs (the data folder, the phone-book document
// types, the default phone book, the editor's help path), its removal takes
// away what belonged to the printer.
#include <utility>

#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/features/lanfax/phonebookfiletype.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/featureref/unsupportedfeatureassertenum.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "lanfax/ldapphonebook/phonebookdb.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/reverttoprinterselfwrapper.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"

namespace {

constexpr auto kLanFaxEventNoAssert = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);

bool IsLanFaxSetUpCode(std::int32_t code)
{
    return code == 3 || code == 5 || code == 10500 || code == 10501;
}

bool IsLanFaxRemovalCode(std::int32_t code)
{
    return code == 2 || code == 4 || code == 10;
}

// The two document types, both opened by the editor.
void RegisterLanFaxPhoneBookDocumentTypes(const CXString& editor)
{
    const CXString command = PhoneBookFileType::MakeOpenCommand(editor);
    const CXString icon = PhoneBookFileType::MakeIcon(editor);
    for (const auto& [extension, typeName] : {std::pair{"tkb", "TavikPhoneBook.Document"},
                                              std::pair{"tkb2", "TavikPhoneBookV2.Document"}}) {
        const PhoneBookFileType type{CXString(extension), command, command, CXString(typeName), icon};
        if (!type.RegisterExtension() || !type.RegisterProgId()) {
            TavikTrace::Write(TavikUtilities::formatString(
                "LanFaxVerticalFeature: the registry refused the phone-book document type %s", extension));
        }
    }
}

}  // namespace

void LanFaxVerticalFeature::SetPrinterName(const CXString& printerName)
{
    m_hPrinter = nullptr;
    m_strPrinterName = printerName;
    m_strPreferencesKey = GetPreferencesKey();
    GetFaxDataFilePath(printerName);
}

void LanFaxVerticalFeature::RegisterPhoneBookFileTypes(std::int32_t code)
{
    if (IsLanFaxRemovalCode(code)) {
        m_bPersistRecipients = false;
        m_bPersistCoversheetNotes = false;
        m_bPersistConfirmationEmail = false;
        PruneFaxDataFile();
        try {
            // The whole key goes, with the help path it holds.
            if (RegistryKey(kHelpPathRoot, CXString(kHelpPathKey), KEY_WRITE).IsOpen()) {
                RegistryKey(kHelpPathRoot, CXString(), KEY_WRITE).DeleteKeyAndSubkeys(CXString(kHelpPathKey));
            }
        } catch (const ExceptionRegistryRequest&) {
            TavikTrace::Write("LanFaxVerticalFeature: the registry refused to remove the phone-book help path");
        }
        return;
    }
    if (!IsLanFaxSetUpCode(code)) {
        return;
    }
    // Without an application-data folder the user has none of the files
    // below either: only the help path is still written.
    const auto setUpUserFiles = [this, code] {
        const CXString applicationFolder = User("PrinterDriver").GetUserApplicationDirectory();
        if (applicationFolder.IsEmpty()) {
            TavikTrace::Write("LanFaxVerticalFeature: the user has no application-data folder");
            return;
        }
        OperatingSystem::CreateDirectoryW(TavikUtilities::formatString("%s/Tavik", applicationFolder));

        m_bPersistRecipients = false;
        m_bPersistCoversheetNotes = false;
        m_bPersistConfirmationEmail = false;
        PruneFaxDataFile();

        // The document types name the editor among the driver's files by
        // its absolute path. A driver without one registers none: a bare
        // name would start whatever program of that name the search path
        // finds first.
        CXString editor;
        try {
            editor = PrintDriver::GetDriverFiles(m_hPrinter, PrintDriver::kPhonebookEditorFile, CXString());
        } catch (const ExceptionPrintDriverFailure&) {
            editor.Empty();
        }
        if (code == 3 || code == 5) {
            if (OperatingSystem::IsAbsolutePathToRegularFile(editor)) {
                const auto self = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
                RegisterLanFaxPhoneBookDocumentTypes(editor);
            } else {
                TavikTrace::Write("LanFaxVerticalFeature: the driver has no phone-book editor: no document type is registered");
            }
        }

        PhonebookDB phonebook;
        phonebook.Initialize(nullptr, m_strPrinterName, false);
        if (phonebook.IsReady()) {
            // The library places the new file whole and only where no name
            // is, a link included: a file there, phone book or not, stays.
            const CXString path = GetDefaultPhoneBookPath();
            if (!OperatingSystem::FileExists(path) && !phonebook.CreatePhonebook(path, true)) {
                TavikTrace::Write("LanFaxVerticalFeature: the default phone book could not be made");
            }
        }
    };
    try {
        setUpUserFiles();
    } catch (const ExceptionUserFailure&) {
        TavikTrace::Write("LanFaxVerticalFeature: the user's folders cannot be had");
    }

    if (m_pFeatureServices == nullptr) {
        return;
    }
    m_pFeatureServices->ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_OBTAIN_LANFAX_REGISTRY_VALUES)));
    CXString helpPath;
    m_pFeatureServices->GetStringFeature(SettingIdentifier(LanFaxFeatureIds::kHelpPath))
        .GetValue(helpPath, kLanFaxEventNoAssert);
    CXString trimmed = helpPath;
    trimmed.TrimLeft();
    trimmed.TrimRight();
    if (trimmed.IsEmpty()) {
        return;
    }
    try {
        RegistryKey(kHelpPathRoot, CXString(kHelpPathKey), KEY_WRITE, true)
            .SetStringValue(CXString(kHelpPathValue), helpPath);
    } catch (const ExceptionRegistryRequest&) {
        TavikTrace::Write("LanFaxVerticalFeature: the registry refused the phone-book help path");
    }
}
