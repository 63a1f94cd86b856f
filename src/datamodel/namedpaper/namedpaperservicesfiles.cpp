// The stock files: where they are, reading them into the current settings,
// fetching a fresh printer file and writing the user's file back.
#include <memory>

#include "datamodel/datamodeldll/disablesettingsnotifications.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/namedpaper/namedpaperfeatures.h"
#include "datamodel/namedpaper/namedpaperservices.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/transactions/transactionref.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/simplefile.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"
#include "xml/microsoftxmlparser.h"
#include "xml/xmldomdocument.h"

using namespace DataModelIds;
using namespace NamedPaperIds;

namespace {

const char* const kNamedPaperServicesFilesSource = "datamodel/namedpaper/namedpaperservicesfiles";

// Numbers that tell the export and the two imports apart in their ScopedExecutionContext.
constexpr std::uint32_t kExportUserStocksContext = 31576;
constexpr std::uint32_t kImportUserStocksContext = 31577;
constexpr std::uint32_t kImportPrinterStocksContext = 31578;

// Only ASCII letters, digits, hyphen and underscore pass. Dots, colons, slashes and letters with
// accents do not.
bool IsFileNameCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'_';
}

// Whether the bytes are a stock document: well formed, with "tkcap" as the
// only node at the top (no document type with entities of its own, which
// could still parse into an empty document and so wipe the list).
bool IsStockDocument(const ByteBuffer& document)
{
    // A parser failure becomes a plain false. Exceptions not derived from TavikException still
    // reach the caller.
    try {
        MicrosoftXmlParser parser(CXString("stock file"), false);
        parser.parse(document.GetData(), document.GetSize());
        const XmlDomDocument parsed = parser.getDocument();
        const XmlDomNode root = parsed.GetDocumentElement();
        return root.IsValid() && root.GetNodeName() == CXString("tkcap") && parsed.GetChildCount() == 1;
    } catch (const TavikException&) {
        return false;
    }
}

void TraceStockFileFailure(const char* what, const CXString& path, const CXString& reason)
{
    TavikTrace::Write(TavikUtilities::formatString("NamedPaperServices: %s \"%s\" failed: %s", what, path, reason));
}

}  // namespace

// An empty address gives an empty name, which the callers take to mean that there is no printer
// file.
CXString NamedPaperServices::GetPrinterStocksFileName(const CXString& address)
{
    if (address.IsEmpty()) {
        return CXString();
    }
    // A device address is outside input: only characters that are safe in
    // a file name stay, so that the name can never leave its folder.
    std::u16string name = address.Str();
    // Characters are replaced one for one, so the length stays the same: "lab:one" becomes
    // "lab_one" and the file "TvkPrinterStocks_lab_one.tkp".
    for (char16_t& c : name) {
        if (!IsFileNameCharacter(c)) {
            c = u'_';
        }
    }
    return TavikUtilities::formatString("TvkPrinterStocks_%s.tkp", CXString(name));
}

// The printer file depends on the current device address, while the user file has one fixed name
// and is shared by all devices. Both paths must be set before the import, refresh and export
// methods can do anything, since those test for an empty path.
void NamedPaperServices::InitializeNamedPaperTkcapPaths()
{
    const CXString folder = TavikUtilities::formatString("%s/Tavik", User("PrinterDriver").GetPersonalFolder());
    OperatingSystem::CreateDirectoryW(folder);
    CXString address;
    GetSettings().GetStringValue(SettingIdentifier(kDeviceAddress), address);
    const CXString printerFile = GetPrinterStocksFileName(address);
    m_printerStocksPath =
        printerFile.IsEmpty() ? CXString() : TavikUtilities::formatString("%s/%s", folder, printerFile);
    m_userStocksPath = TavikUtilities::formatString("%s/%s.tkp", folder, CXString("TvkUserStocks"));
}

// Reports a TavikException as false instead of passing it on, so each caller decides how serious
// the failure is. The event and the change notification are sent only after success.
bool NamedPaperServices::ImportStockFile(TkcapTranslator& translator, const CXString& path, EventEnum event,
                                         std::uint32_t contextId)
{
    // A level of its own, so that a file that fails half way leaves the
    // settings as they were.
    ByteBuffer document;
    try {
        SimpleFile(path, 0).ReadTheFile(document, 0);
    } catch (const TavikException& failure) {
        TraceStockFileFailure("reading", path, failure.GetMessage());
        return false;
    }
    // Checked before a transaction is opened, because the import below replaces the existing
    // entries and a wrong document must not get that far.
    if (!IsStockDocument(document)) {
        TraceStockFileFailure("reading", path, "not a stock document");
        return false;
    }
    const std::unique_ptr<TransactionRef> transaction = Services().GetOpenTransactionRef();
    try {
        // Both this guard and the execution context end with the try block. Settings notifications
        // are therefore back on before the transaction is closed, on success and on failure alike.
        const std::unique_ptr<DisableSettingsNotifications> quiet =
            Services().GetDisableSettingsNotificationsAutoPtr(SETTINGS_CURRENT);
        const ScopedExecutionContext context(contextId, kNamedPaperServicesFilesSource,
                                             "NamedPaperServices::ImportStockFile", __LINE__);
        // The bytes checked above, not the file again.
        translator.ImportFromBuffer(document, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
    } catch (const TavikException& failure) {
        transaction->Close(false);
        // An exception may come without a text; its class name then keeps the trace useful.
        TraceStockFileFailure("reading", path, failure.GetMessage().IsEmpty()
                                                   ? failure.GetExceptionClassName()
                                                   : failure.GetMessage());
        return false;
    }
    // The import is closed as successful first, so that receivers of the event and of the
    // notification find the new papers in place.
    transaction->Close(true);
    Services().ProcessEvent(EventNotification(event));
    NotifyNamedPaperChanges();
    return true;
}

// Does its work once. The flag m_papersImported is set only near the end, so an exception for the
// user file leaves it false and a later call starts again.
void NamedPaperServices::ValidateNamedPapersImported()
{
    if (!m_namedPapersSupported || m_papersImported) {
        return;
    }
    const std::unique_ptr<TransactionRef> transaction = Services().GetOpenTransactionRef();
    InitializeNamedPaperTkcapPaths();
    // A missing user file is no error; there are simply no stored user papers to import.
    if (!m_userStocksPath.IsEmpty() && OperatingSystem::FileExists(m_userStocksPath)) {
        if (!ImportStockFile(*m_userStockTranslator, m_userStocksPath, EVENT_USER_PAPER_IMPORT,
                             kImportUserStocksContext)) {
            // The user's own papers must not be lost: the file stays as it
            // is, is never overwritten, and the next call tries again.
            m_userStocksUnreadable = true;
            ThrowTavikException<TkifParseException>(kNamedPaperServicesFilesSource, __LINE__,
                                                    "NamedPaperServices::ValidateNamedPapersImported",
                                                    "the user stock file \"%s\" cannot be read", m_userStocksPath);
        }
        // Lifts the block that an earlier failed attempt placed on ExportUserPaperChanges().
        m_userStocksUnreadable = false;
    }
    if (!m_printerStocksPath.IsEmpty()) {
        // Nothing is fetched here. The flag only records the need, and RefreshPrinterPapers()
        // clears it. Without a printer path the device is not asked for at all.
        if (!OperatingSystem::FileExists(m_printerStocksPath)) {
            m_deviceNeedsToBeQueried = true;
        } else if (!ImportStockFile(*m_printerStockTranslator, m_printerStocksPath, EVENT_PRINTER_PAPER_IMPORT,
                                    kImportPrinterStocksContext)) {
            // A damaged copy of the device's library is as good as none.
            m_deviceNeedsToBeQueried = true;
        }
    }
    // Also reached when the printer file was missing or damaged, since that can be repaired by a
    // query, unlike a failed user file.
    m_papersImported = true;
    transaction->Close(true);
    m_listNeedsRefresh = true;
}

void NamedPaperServices::RefreshPrinterPapers()
{
    if (!m_printerStocksPath.IsEmpty()) {
        const std::unique_ptr<TransactionRef> transaction = Services().GetOpenTransactionRef();
        // The event carries a pointer to this local copy, so a handler cannot change the member
        // through it. The copy must live until ProcessEvent() returns.
        CXString path = m_printerStocksPath;
        Services().ProcessEvent(EventNotification(EVENT_LOAD_NAMED_PAPER_FROM_DEVICE, &path));
        // The import result is not needed: on failure ImportStockFile() has traced the reason and
        // closed its own transaction as failed.
        if (OperatingSystem::FileExists(m_printerStocksPath)) {
            ImportStockFile(*m_printerStockTranslator, m_printerStocksPath, EVENT_PRINTER_PAPER_IMPORT,
                            kImportPrinterStocksContext);
        }
        NotifyNamedPaperChanges();
        transaction->Close(true);
        m_listNeedsRefresh = true;
    }
    // Cleared even without a path or after a failed import, so one request leads to one attempt.
    m_deviceNeedsToBeQueried = false;
}

void NamedPaperServices::ExportUserPaperChanges()
{
    if (!m_userChangesToExport || m_userStocksPath.IsEmpty()) {
        return;
    }
    // An unreadable file that still exists is kept, and the changes stay pending. If the file has
    // since disappeared, there is nothing left to protect and the export goes ahead.
    if (m_userStocksUnreadable && OperatingSystem::FileExists(m_userStocksPath)) {
        TraceStockFileFailure("writing", m_userStocksPath, "the stored file was never read and is kept");
        return;
    }
    try {
        const ScopedExecutionContext context(kExportUserStocksContext, kNamedPaperServicesFilesSource,
                                             "NamedPaperServices::ExportUserPaperChanges", __LINE__);
        m_userStockTranslator->ExportFile(m_userStocksPath, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, true);
        // Reached only when the export did not throw; after a failure the changes stay marked and
        // the next call writes them again.
        m_userChangesToExport = false;
    } catch (const TavikException& failure) {
        TraceStockFileFailure("writing", m_userStocksPath, failure.GetMessage());
    } catch (...) {
        TraceStockFileFailure("writing", m_userStocksPath, "unexpected error");
    }
}
