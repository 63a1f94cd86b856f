/*
 * Prepares a printer's default DEVMODE on printer events and publishes it. Installation starts
 * from the stored global default or a fresh one, a connection from a copy of the stored one. In
 * both cases the holder's workflow and data model work on bytes owned by the running function, and
 * PublishDevmode then chooses by event where they go. The full feature set's defaults file
 * supplies both the administrator defaults and the connection's document settings. A holder that
 * is not loaded ends either path before anything is changed.
 */
#include "complugins/tavikui/devmode/tavikdefaultdevmode.h"

#include <memory>
#include <vector>

#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/tavikui/printerevents/printereventsupport.h"
#include "complugins/tavikui/printerevents/tavikprintersetup.h"
#include "complugins/devmode/uidevmodeservices.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "complugins/featureservices/massset.h"
#include "datamodel/datamodeldll/secretfeatures.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"
#include "datamodel/attributes/datamodelids.h"
#include "deviceinterface/productidlists.h"
#include "spooler/coredriverdevmode.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/hash32.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/reverttoprinterselfwrapper.h"
#include "toolbelt/simplefile.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/trace.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/user.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

// Defaults files this size or smaller hold nothing to apply.
constexpr std::size_t kSmallestDefaults = 100;
constexpr std::uint64_t kDefaultDevmodeBaseDriverMask = 0xF;
constexpr std::uint64_t kDefaultDevmodeClassMask = 0x1800;
// The Microsoft colour-management feature and the value of no setting.
constexpr std::int32_t kDefaultDevmodeMsIcmMethod = 15;
constexpr std::int32_t kDefaultDevmodeUnspecified = 5001;
// The per-user driver settings root, which keeps a key per printer.
constexpr std::int32_t kDefaultDevmodeUserSettingsRoot = 8;
// The answer mode of the connection's device capabilities.
constexpr std::int32_t kConnectionAnswerMode = 3;

// The value as four bytes, lowest first, whatever the machine's byte order: 5001 (0x1389) becomes
// 89 13 00 00.
ByteBuffer DefaultDevmodeLong(std::int32_t value)
{
    // Made unsigned first, so that a negative value shifts as plain bits: -1 gives four bytes of
    // FF.
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                   static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    return ByteBuffer(bytes, sizeof bytes);
}

// The size comes from the DEVMODE's own two fields, so its buffer must really be as long as they
// claim.
std::size_t DefaultDevmodeBytes(const DEVMODEW& devmode)
{
    return std::size_t{devmode.dmSize} + devmode.dmDriverExtra;
}

}  // namespace

namespace TavikDefaultDevmode {

// The event decides the target: initialising and upgrading write the printer's global default
// (level 8), adding a connection writes the current user's default (level 9), and other events
// write nothing.
void PublishDevmode(const CXString& printerName, DEVMODEW* devmode, std::uint32_t event)
{
    if (devmode == nullptr) {
        return;
    }
    if (event == TavikPrinterEvent::kInitialize) {
        // Older readers find the colour-management method in the block.
        XDevmode block(devmode);
        // This has to happen before the bytes are copied below, or the published default would
        // lack the entry.
        block.SetBytesValueAndWrite(XDevmode::kEntryIcmMethod,
                                    DefaultDevmodeLong(static_cast<std::int32_t>(devmode->dmICMMethod)));
    } else if (event == TavikPrinterEvent::kAddConnection || event == TavikPrinterEvent::kAddConnectionNoUi) {
        // This branch returns before impersonation is dropped further down, so the per-user
        // default is written under the calling thread's own identity.
        const Printer printer(printerName);
        printer.SetPrinterInfo(9, ByteBuffer(devmode, DefaultDevmodeBytes(*devmode)), 0);
        return;
    } else if (event != TavikPrinterEvent::kUpgradePrinter) {
        return;
    }
    // Kept in a named object so that it lasts to the end of the function and covers the write, the
    // handle and the administrator check.
    const auto self = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
    const Printer printer(printerName);
    const ByteBuffer bytes(devmode, DefaultDevmodeBytes(*devmode));
    printer.SetPrinterInfo(8, bytes, 0);
    const HANDLE handle = printer.GetPrinterHandle(true);
    // The hash is taken from the same buffer that was just set, so value and default belong
    // together. It is stored only for a printer that is not a remote connection, on a thread
    // running as administrator, and with a product ID in the universal driver's list.
    if (!Printer::IsRemotePrinterConnection(handle) && User(CXString("PrinterDriver")).IsThreadRunningAsAdmin() &&
        ProductIdLists::Contains(ProductIdLists::kUniversalDriver,
                                 PrintDriver::GetDeviceFeatureValueString(handle, CXString("xProdUID")))) {
        printer.SetPrinterDataDword(CXString("xDefaultDevmodeHash"), Hash32::GetHash32(bytes));
    }
}

// Gives an empty buffer when the file cannot be read, so callers test the size and cannot tell a
// missing file from an empty one. The path is looked up outside the try block, and an exception
// from there reaches the caller.
ByteBuffer ReadFullFeatureSetDefaults(HANDLE printer)
{
    const ScopedExecutionContext context(31604, "tavikui", "TavikUI::PrinterEvent_Phase2Initialization", __LINE__);
    const CXString path = PrintDriver::GetDriverFiles(printer, TavikPrinterSetup::kDefaultsFileType, CXString());
    ByteBuffer defaults;
    try {
        SimpleFile(path, 0).ReadTheFile(defaults, 0);
    } catch (const TavikException&) {
        // A new buffer is returned, not the one passed to the read, so bytes from a read that
        // broke off are not handed on.
        return ByteBuffer();  // no defaults file
    }
    return defaults;
}

// Splits the defaults file by name space and stores each part as a printer data value of its own.
void WriteAdministratorDefaults(HANDLE printer)
{
    const ByteBuffer defaults = ReadFullFeatureSetDefaults(printer);
    // A missing file has size 0 and ends here as well; 101 bytes is the smallest size that goes
    // on.
    if (defaults.GetSize() <= kSmallestDefaults) {
        return;
    }
    const PersistentAttributes state(defaults, true, nullptr);
    const Printer data(printer);
    const struct {
        std::int32_t nameSpace;
        const char* value;
    } parts[] = {{1, "AdminDocDefaults"}, {2, "AdminDevDefaults"}};
    for (const auto& part : parts) {
        const AttributeBytesNameSpacesId id(part.nameSpace);
        AttributeBytesRawList list;
        // A name space that is absent or empty is skipped, so a value stored for it earlier is
        // neither cleared nor replaced.
        if (state.GetAttributeBytesListForNameSpace(id, list) && list.GetNumberOfAttributeBytes() != 0) {
            // A container holding just this one name space, so that document settings do not end
            // up in the device value or the other way round.
            AttributeBytesNameSpaces only;
            only.SetNameSpaceAttributes(id, list);
            data.SetPrinterDataBytes(CXString(part.value), PersistentAttributes(only).GetPersistentAttributesState());
        }
    }
}

// The installation state moves from prepared to written to installed as the steps finish. An
// exception that leaves this function therefore leaves the printer at the last state reached, and
// the installed state is set only after publishing.
void PrepareAndPublishDefaultDevmode(WorkflowObjectWithReusableDataModel& holder, HANDLE printer,
                                     const CXString& printerName, std::uint32_t event, IPrintCoreHelper* coreHelper)
{
    if (!holder.IsLoaded()) {
        return;
    }
    // The printer's global default, or the core driver's fresh one.
    const Printer opened(printer);
    ByteBuffer stored;
    // The DEVMODE pointer and the attached block both refer to this vector's storage, so it must
    // not be resized once they are set up.
    std::vector<std::uint8_t> devmodeBytes;
    // True when the default was made here and not read from the printer. The colour-management
    // step and the loading of settings both depend on it.
    bool newBlock = false;
    // A default the core driver's helper cannot read is replaced too.
    if (opened.GetPrinterInfo(8, stored) && stored.GetSize() >= sizeof(DEVMODEW) &&
        XDevmode::GetOemDevmodeFromDevmode(reinterpret_cast<DEVMODEW*>(stored.GetData())) != nullptr &&
        (coreHelper == nullptr ||
         SUCCEEDED(ProbeDevmodeWithCoreHelper(coreHelper, reinterpret_cast<const DEVMODEW*>(stored.GetData()),
                                              stored.GetSize())))) {
        devmodeBytes.assign(stored.GetData(), stored.GetData() + stored.GetSize());
    } else {
        devmodeBytes = MakeCoreDriverDefaultDevmode(printerName.Str(),
                                                    PrintDriver::GetDriverCapability(printer, kDefaultDevmodeBaseDriverMask),
                                                    PrintDriver::GetDriverCapability(printer, kDefaultDevmodeClassMask));
        newBlock = true;
    }
    auto* devmode = reinterpret_cast<DEVMODEW*>(devmodeBytes.data());

    XDevmode* block = holder.GetXDevmode();
    // Attaching comes first because the two calls after it work on the attached DEVMODE. Migrating
    // before reading lets the read see the block as migration left it.
    block->AttachDevmode(devmode);
    block->MigrateIcmMethodEntry();
    block->ReadOemDevmode();

    MSDeviceCapabilities* capabilities = holder.GetMSDeviceCapabilities();
    capabilities->InitializeWithSeeding(printer, nullptr, 0);
    capabilities->SetDevmodeBlobMode(static_cast<std::int32_t>(event));
    // For these events the capability answers are built anew; for others the caches made earlier
    // stay in use.
    if (event == TavikPrinterEvent::kUpgradePrinter || event == TavikPrinterEvent::kForceInstall ||
        event == TavikPrinterEvent::kInitialize) {
        capabilities->DeleteCaches();
    }
    WorkflowBase* workflow = holder.GetWorkflowPtr();
    // The workflow object prepares the printer for installation, with the
    // spooler's saved settings, the holder's services and its feature manager.
    workflow->m_bPrinterInitializing = true;
    // A holder that already has a settings manager keeps it. The workflow is given the holder's
    // pointer right after, so one has to exist by then.
    if (holder.GetSavedSettingsMgr() == nullptr) {
        holder.CreateSavedSettingsMgr(CXString("spoolsv.exe"), printer, holder.GetWorkFlowType(), false);
    }
    workflow->m_pSavedSettingsMgr = holder.GetSavedSettingsMgr();
    ApplicationFeatureServices* services = holder.GetOrCreateApplicationFeatureServices(printer, devmode, capabilities);
    workflow->m_pApplicationFeatureServices = services;
    std::unique_ptr<MsFeatureManager> manager;
    CreateMsFeatureManager(manager, printer, block, 5, coreHelper, services);
    // The holder takes ownership and the local pointer is empty from here on, so later steps ask
    // the holder for the manager.
    holder.SetMsFeatureManager(std::move(manager));
    // A block without settings takes the colour-management method the
    // DEVMODE reports, written back so that the DEVMODE names it as set.
    // A method the value table does not know is left as it is.
    if (newBlock || !block->HasAttribute(XDevmode::kEntryPersistedSettings)) {
        try {
            MsFeatureManager* features = holder.GetMsFeatureManager();
            const std::int32_t method = features->GetMsOptionFeatureValue(kDefaultDevmodeMsIcmMethod);
            // Neither 0 nor the value for no setting is written back, since neither names a
            // method.
            if (method != 0 && method != kDefaultDevmodeUnspecified) {
                features->SetMsOptionFeatureValue(kDefaultDevmodeMsIcmMethod, method);
            }
        } catch (const TavikException&) {
            // The failure is traced and installation goes on with the method unchanged.
            TavikTrace::Write("TavikUI: the default DEVMODE's colour-management method is not one the driver maps");
        }
    }

    TavikPrinterSetup::SetInstallationState(printer, TavikPrinterSetup::kDevmodePreparedState);
    // The flag has to be set before the next call, which loads the settings and builds the data
    // model.
    if (event == TavikPrinterEvent::kUpgradePrinter) {
        workflow->m_bFollowBlackAndWhiteSync = true;
    }
    // Writes the loaded settings into the DEVMODE prepared above. Initialising asks for the mode
    // with a user interface, other events for the one without.
    workflow->LoadSettingsInitializeDataModelAndWriteDevmode(
        holder.GetMsFeatureManager(),
        event == TavikPrinterEvent::kInitialize ? WF_DM_FULLBLOWN_WITH_UI : WF_DM_FULLBLOWN,
        DataModelIds::DM_MODE_DOC_AND_DEVICE, newBlock, true);
    capabilities->FinishInitialization();
    TavikPrinterSetup::SetInstallationState(printer, TavikPrinterSetup::kDevmodeWrittenState);

    // The holder may give null for this feature or the fax feature below; that step is then
    // skipped.
    if (WatermarkVerticalFeature* watermarks = holder.GetWatermarkVerticalFeature()) {
        watermarks->EnsureUserDataDirectory(static_cast<std::int32_t>(event));
    }
    if (LanFaxVerticalFeature* lanFax = holder.GetLanFaxVerticalFeature()) {
        lanFax->RegisterPhoneBookFileTypes(static_cast<std::int32_t>(event));
    }
    holder.UpdateRegistryWithDataModelData(false);

    // The mark of the default that installation publishes.
    block->SetBytesValueAndWrite(XDevmode::kEntryPublishedDefault, DefaultDevmodeLong(1));
    // Called after the mark is written because it copies the bytes as they are at this moment.
    PublishDevmode(printerName, devmode, event);
    // Answers rebuilt since the caches were made change what the directory
    // service holds of the printer; a connection's printer is published by
    // its print server.
    if (capabilities->LoadCapabilityFlags() && !Printer::IsRemotePrinterConnection(printer)) {
        // Lasts for this block only, so the state change below runs with the thread's identity
        // restored.
        const auto self = RevertToPrinterSelfWrapper::RemoveImpersonationTokenOnlyIfInSpooler();
        // A failure here is traced but does not hold back the installed state.
        if (!Printer::RepublishInformation(printer)) {
            TavikTrace::Write("TavikUI: the print system did not publish the printer's information again");
        }
    }
    TavikPrinterSetup::SetInstallationState(printer, TavikPrinterSetup::kInstalledState);
}

// Unlike installation, this does not make a fresh default when none is stored. If no usable
// default is found, the model cannot be built or no defaults are applied, it returns with nothing
// published and no user defaults written.
void SetUpConnection(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, const CXString& printerName,
                     std::uint32_t event, IPrintCoreHelper* coreHelper)
{
    const ScopedExecutionContext context(31605, "tavikui", "TavikUI::PrinterEvent_Phase2Initialization", __LINE__);
    if (!holder.IsLoaded()) {
        return;
    }
    // The printer's global default, which only a set-up printer has.
    const Printer opened(printer);
    ByteBuffer stored;
    // The size is tested before the cast, so that the field is read only from a buffer that holds
    // a whole DEVMODE. With no driver bytes there is no private part to start from.
    if (!opened.GetPrinterInfo(8, stored) || stored.GetSize() < sizeof(DEVMODEW) ||
        reinterpret_cast<const DEVMODEW*>(stored.GetData())->dmDriverExtra == 0) {
        return;
    }
    // The holder works on a copy of its own.
    std::vector<std::uint8_t> copy(stored.GetData(), stored.GetData() + stored.GetSize());
    auto* devmode = reinterpret_cast<DEVMODEW*>(copy.data());

    MSDeviceCapabilities* capabilities = holder.GetMSDeviceCapabilities();
    capabilities->SetDevmodeBlobMode(static_cast<std::int32_t>(event));
    ApplicationFeatureServices* services = holder.GetOrCreateApplicationFeatureServices(printer, devmode, capabilities);
    if (Printer::IsRemotePrinterConnection(printer)) {
        holder.GetWorkflowPtr()->m_bFollowBlackAndWhiteSync = true;
    }
    // Assigned as the last act of the try block, so an exception on the way leaves it false and
    // the steps for defaults are skipped.
    bool modelBuilt = false;
    try {
        holder.CreateMsFeatureManagerFromDevmode(printer, devmode, 5, coreHelper, services);
        // The provider's bring-up builds the model (answers in mode 3) and
        // reports its own failures; the DEVMODE is written further down.
        modelBuilt = holder.PrepDataSourcesInstantiateDataModelAndUpdateDevmode(holder, printer, kConnectionAnswerMode,
                                                                                 services, false) &&
                     holder.GetWorkflowDataModel() != nullptr;
    } catch (const TavikException& exception) {
        // The exception is reported and not passed on. Control goes on to the test before
        // publishing, which then returns.
        TavikException::DisplayExceptionMessage(false, true, &exception, "tavikui", __LINE__,
                                                CXString("Exception thrown while instantiating a DataModel and "
                                                         "updating devmode."));
    }

    // Becomes true only where a model exists, so the model pointer can be used without another
    // test once this has been checked.
    bool defaultsApplied = false;
    DataModelManager* model = holder.GetWorkflowDataModel();
    if (modelBuilt && model != nullptr) {
        // From here on there is no try block, so an exception raised while the defaults are read
        // or applied reaches the caller.
        const ByteBuffer defaults = ReadFullFeatureSetDefaults(printer);
        AttributeBytesRawList documentDefaults;
        if (defaults.GetSize() != 0 &&
            PersistentAttributes(defaults, true, nullptr)
                .GetAttributeBytesListForNameSpace(PersistentAttributes::GetDataModelDocPropNameSpaceId(),
                                                   documentDefaults)) {
            const std::unique_ptr<AttributeBytesListTranslator> translator = model->GetAttributeBytesListTranslator(
                DataModelIds::FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES, DataModelIds::IOECONTEXT_INCLUSIVE,
                DataModelIds::IOEFE_INCLUSIVE);
            {
                // The changes up to End belong to one mass set, and the braces close it before the
                // second validation. Settings are thus validated once while the set is open and
                // once after it has ended.
                MassSet massSet(*model);
                // The file's settings replace the current ones. The configuration file is loaded
                // after this, so where both name a feature its value is the later one.
                translator->ImportSettings(documentDefaults, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
                // The result is not looked at here, because the imported defaults already count as
                // applied. In the other branch that same result decides whether anything is
                // published.
                holder.GetWorkflowPtr()->LoadCommonlyUsedFeaturesFromXmlConfigFile(1);
                model->ExecuteCapabilitiesValidationOnCurrentSettings(FeatureServices::EnforceRequiredFeaturesEnum(3));
                model->ClearPrevious();
                massSet.End();
            }
            model->ExecuteCapabilitiesValidationOnCurrentSettings(FeatureServices::EnforceRequiredFeaturesEnum(3));
            defaultsApplied = true;
        } else {
            defaultsApplied = holder.GetWorkflowPtr()->LoadCommonlyUsedFeaturesFromXmlConfigFile(1);
        }
        // Carries the model's settings into the DEVMODE, which must be done before it is
        // published.
        holder.UpdatePublicAndPrivateDevmodeWithDataModelData();
        capabilities->FinishInitialization();
    }
    if (!defaultsApplied || holder.GetWorkflowDataModel() == nullptr) {
        return;
    }
    PublishDevmode(printerName, devmode, event);
    // The user's defaults: the document settings the connection starts from.
    const std::unique_ptr<AttributeBytesListTranslator> translator = model->GetAttributeBytesListTranslator(
        DataModelIds::FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES, DataModelIds::IOECONTEXT_INCLUSIVE,
        DataModelIds::IOEFE_INCLUSIVE);
    AttributeBytesNameSpaces nameSpaces;
    // Secret features are taken out of the exported settings first, so they do not reach the
    // user's registry key.
    nameSpaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(),
                                      SecretFeatures::WithoutSecretFeatures(translator->ExportSettings()));
    // The printer's name is turned into a form usable as a key name, giving each printer its own
    // key under the user's settings root.
    RegistryKey userKey(kDefaultDevmodeUserSettingsRoot,
                        TavikUtilities::ConvertPrinterNameToRegistryKey(printerName, printer), KEY_READ_WRITE, true);
    // Stored in the same persistent form that the administrator defaults use. As the last step, it
    // leaves an earlier value standing if something above throws.
    userKey.SetBytesValue(CXString("UserDefaults"), PersistentAttributes(nameSpaces).GetPersistentAttributesState());
}

}  // namespace TavikDefaultDevmode
