// Capabilities documents: TKCAP files and registry values, and the TKDF
// documents a device sends, through the model's TKCAP translator.
#include <exception>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/namedpaper/namedpaperservices.h"
#include "datamodel/specialpages/specialpagesservices.h"
#include "datamodel/transactions/transactionref.h"
#include "datamodel/translators/tkcaptranslator.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"

using namespace DataModelIds;

namespace {

// Moves capabilities documents in and out of the model through short-lived translators, all made
// by one factory method that wires them to the model's settings. Files and registry values use a
// plain export or import and let exceptions reach the caller. A device's TKDF document instead
// runs inside a transaction, with errors reported rather than passed on, then optional validation
// and notification of observers.
const char* const kDataModelManagerDocumentsSource = "datamodel/datamodeldll/datamodelmanagerdocuments";

}  // namespace

// Contents and fullyPopulate arrive as plain integers and are cast without a range check, so
// callers must pass values of the matching TkcapTranslator enums. The kind selects just one of the
// settings sets handed over; the supplemental, printer and current sets go along regardless. With
// DEFAULT_SETTINGS_PRINTER as kind, the printer set is therefore passed twice.
std::unique_ptr<TkcapTranslator> DataModelManager::CreateTkcapTranslator(std::int32_t contents,
                                                                         const std::vector<CXString>& requestedAttributes,
                                                                         const ValueId& operation,
                                                                         DefaultSettingsEnum kind,
                                                                         std::int32_t fullyPopulate)
{
    CapabilitiesManager& capabilities = GetCapabilitiesRef();
    DefaultSettings& defaults = GetDefaultSettingsRef();
    return std::make_unique<TkcapTranslator>(
        static_cast<TkcapTranslator::TkcapContentsOfInterestEnum>(contents), requestedAttributes, operation,
        static_cast<TkcapTranslator::TkcapFullyPopulateOnImportEnum>(fullyPopulate), m_upgradeServices,
        GetSpecialPagesServices(), *this, capabilities, capabilities.GetCapabilitiesSettings(),
        defaults.GetSettings(kind), defaults.GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL),
        defaults.GetSettings(DEFAULT_SETTINGS_PRINTER), GetCurrentSettingsRef());
}

NamedPaperServices& DataModelManager::GetNamedPaperServices()
{
    // Made on first use and then kept, with one translator for printer stocks and a separate one
    // for user stocks.
    if (!m_pNamedPaperServices) {
        m_pNamedPaperServices = std::make_unique<NamedPaperServices>(
            GetFeatureRefComponents(), GetTkcapTranslator(TkcapTranslator::ETKCAP_PRINTER_STOCKS),
            GetTkcapTranslator(TkcapTranslator::ETKCAP_USER_STOCKS));
    }
    return *m_pNamedPaperServices;
}

// Despite its name this makes a new translator on each call, and the caller owns it. It uses the
// standard default settings, no requested attributes and an empty operation.
std::unique_ptr<TkcapTranslator> DataModelManager::GetTkcapTranslator(std::int32_t contents)
{
    return CreateTkcapTranslator(contents, {}, ValueId(), DEFAULT_SETTINGS_STANDARD,
                                 TkcapTranslator::ETKCAP_FULLY_POPULATE_ON_IMPORT);
}

void DataModelManager::ExportTkcapFile(const CXString& path, std::int32_t contents, DefaultSettingsEnum kind)
{
    // The translator is a temporary that lives until the end of this statement, so nothing is kept
    // between exports.
    CreateTkcapTranslator(contents, {}, ValueId(), kind, TkcapTranslator::ETKCAP_FULLY_POPULATE_ON_IMPORT)
        ->ExportFile(path, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, true);
}

void DataModelManager::ImportTkcapFile(const CXString& path, std::int32_t contents, ImportListOfValuesActionEnum action,
                                       DefaultSettingsEnum kind, std::int32_t fullyPopulate)
{
    // The data is marked as possibly coming from an old version, as in the registry import; only
    // the TKDF import lets its caller name the source.
    CreateTkcapTranslator(contents, {}, ValueId(), kind, fullyPopulate)
        ->ImportFile(path, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, action);
}

void DataModelManager::ExportTkcapXmlToRegistryKey(RegistryKey& key, const CXString& valueName, std::int32_t contents,
                                                   DefaultSettingsEnum kind)
{
    ByteBuffer document;
    CreateTkcapTranslator(contents, {}, ValueId(), kind, TkcapTranslator::ETKCAP_FULLY_POPULATE_ON_IMPORT)
        ->ExportToBuffer(document, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, false);
    // If this yields 0, nothing is written and a value already stored under valueName stays as it
    // was.
    if (document.getDword() != 0) {
        key.SetBytesValue(valueName, document);
    }
}

void DataModelManager::ImportTkcapXmlFromRegistryKey(const RegistryKey& key, const CXString& valueName,
                                                     std::int32_t contents, ImportListOfValuesActionEnum action,
                                                     DefaultSettingsEnum kind, std::int32_t fullyPopulate)
{
    // A missing value leaves the document empty.
    ByteBuffer document;
    key.GetBytesValue(valueName, document);
    // The import runs even when the document is empty, so that case is left to the translator.
    CreateTkcapTranslator(contents, {}, ValueId(), kind, fullyPopulate)
        ->ImportFromBuffer(document, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, action);
}

void DataModelManager::ImportTkdfDocument(const ByteBuffer& document, bool validate,
                                          const std::vector<CXString>& requestedAttributes, const ValueId& operation,
                                          SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum listAction)
{
    const ScopedExecutionContext context(31647, kDataModelManagerDocumentsSource,
                                         "DataModelManager::ImportTkdfDocument", __LINE__);
    // Joins the names with single spaces for the error message only: "A" and "B" become "A B". The
    // import itself gets the original vector.
    CXString requested;
    for (const CXString& name : requestedAttributes) {
        if (!requested.IsEmpty()) {
            requested += CXString(" ");
        }
        requested += name;
    }
    // Opened before the import so that a failure can be undone; validation and notification below
    // also run before it is closed.
    std::unique_ptr<TransactionRef> transaction = GetOpenTransactionRef();
    bool imported = false;
    // The auto parameter keeps each handler's own exception type when it is passed on to
    // DisplayExceptionMessage.
    const auto report = [&](const auto* exception) {
        const CXString message =
            TavikUtilities::formatString("Importing TKDF for Operation: %s, Requested Attributes: %s\r\n",
                                         operation.GetDumpDisplayString(true),
                                         requestedAttributes.empty() ? CXString("<None>") : requested);
        TavikException::DisplayExceptionMessage(false, true, exception, kDataModelManagerDocumentsSource, __LINE__,
                                                CXString("DataModelManager::ImportTkdfDocument"), nullptr, CXString(),
                                                message);
    };
    try {
        // Unlike the other imports, this one works on the active default settings and asks not to
        // be fully populated, and it passes on the requested attributes and operation.
        std::unique_ptr<TkcapTranslator> translator =
            CreateTkcapTranslator(TkcapTranslator::ETKCAP_TKDF, requestedAttributes, operation,
                                  DEFAULT_SETTINGS_ACTIVE, TkcapTranslator::ETKCAP_DO_NOT_FULLY_POPULATE_ON_IMPORT);
        translator->ImportFromBuffer(document, source, listAction);
        // Reached only if nothing threw. The flag later decides how the transaction is closed.
        imported = true;
    } catch (const TavikException& exception) {
        report(&exception);
    } catch (const std::exception& exception) {
        report(&exception);
    } catch (...) {
        // An unknown exception offers no object to report. The cast is needed because a bare
        // nullptr would give the lambda's auto parameter no type to deduce.
        report(static_cast<const TavikException*>(nullptr));
    }
    // The handlers above do not rethrow, so validation runs after a failed import too, while its
    // changes are still in place.
    if (validate) {
        ExecuteCapabilitiesValidationOnCurrentSettings(EnforceRequiredFeaturesEnum(3));
    }
    // Observers are told in every case, whether or not the import succeeded or validation was
    // requested.
    NotifyObservers();
    if (validate) {
        const ScopedExecutionContext again(31541, kDataModelManagerDocumentsSource,
                                           "DataModelManager::ImportTkdfDocument", __LINE__);
        // Validates again after the observers have run, so settings they changed are covered too.
        // With validate set the order is validate, notify, validate, notify; without it there is a
        // single notify.
        ExecuteCapabilitiesValidationOnCurrentSettings(EnforceRequiredFeaturesEnum(3));
        NotifyObservers();
    }
    // A failed import undoes what it had changed.
    if (!transaction->IsClosed()) {
        transaction->Close(imported);
    }
}
