// The provider's bring-up of a data model for its workflow object: the
// model and the administrator's configuration chosen, the saved settings,
// the device capabilities and the feature services bound, the vertical
// features wired, and the settings loaded into the data model.
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "complugins/workflow/datasourceproviderwithdatasources.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "toolbelt/commonconfigurationdatamanager.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/registrykeynames.h"
#include "toolbelt/tavikexception.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

// Names the source in the exception report.
const char* const kBringUpSource = "complugins/workflow/datasourceproviderwithdatasourcesbringup";

// The workflow types that decide the model and the configuration.
constexpr std::int32_t kWorkflowWithoutConfiguration = 2;
constexpr std::int32_t kWorkflowWithChosenModel = 3;
// The user's driver settings, where the chosen model is kept per printer.
constexpr std::int32_t kUserSettingsRoot = 8;
constexpr std::uint32_t kReadAccess = 0x20019;

// A failure is not worth a report on a thread of low permissions, nor, in
// a terminal server's print service, when the user was only denied access.
bool BringUpFailureIsReported(const TavikException& exception)
{
    // Checked first, so a thread of low permissions stays silent in whatever process it runs and
    // whatever the message says.
    if (OperatingSystem::IsThreadWithLowPermissions()) {
        return false;
    }
    if (!OperatingSystem::IsTerminalServerPrintServiceProcess()) {
        return true;
    }
    CXString message = exception.GetMessage();
    // Lower case makes the search independent of capitals: "Access is denied." is found at
    // position 0, which is not below zero, so the failure is not reported.
    message.MakeLower();
    return message.Find(CXString("access is denied")) < 0;
}

}  // namespace

bool DataSourceProviderWithDataSources::PrepDataSourcesInstantiateDataModelAndUpdateDevmode(
    WorkflowObjectWithReusableDataModel& workflow, HANDLE printer, std::int32_t answerMode,
    ApplicationFeatureServices* services, bool markSavedSettings)
{
    // Looking up the printer and driver names is inside the block too, so a TavikException from
    // there also becomes false. Exceptions of unrelated types pass through to the caller.
    try {
        const CXString printerName = Printer(printer).GetPrinterName();
        CXString modelName = PrintDriver::GetDriverName(printer);
        const std::int32_t workflowType = workflow.GetWorkFlowType();
        if (workflowType == kWorkflowWithChosenModel) {
            const RegistryKey key(kUserSettingsRoot,
                                  TavikUtilities::ConvertPrinterNameToRegistryKey(printerName, printer), kReadAccess);
            // The driver's name stays in place when the user has no readable key for this printer.
            if (key.IsOpen()) {
                modelName = key.GetStringValue(CXString("LastChosenModel"), CXString());
            }
        }
        // Type 2 starts as configured and skips the lookup. For another type, say 3, the flag
        // becomes true only if the lookup returns at least one setting.
        bool commonSettingsFound = workflowType == kWorkflowWithoutConfiguration;
        if (workflowType != kWorkflowWithoutConfiguration) {
            std::vector<ConfigDataStruct> settings;
            CommonConfigurationDataManager().GetCommonConfigurationSettings1(settings, modelName, printerName, true);
            commonSettingsFound = !settings.empty();
        }
        InstantiateDataModelAndUpdateDevmode(workflow, printer, answerMode, services, commonSettingsFound,
                                             markSavedSettings);
        // True means that no TavikException came out, not that a data model exists: a workflow
        // object that fails to load makes the call above return quietly.
        return true;
    } catch (const TavikException& exception) {
        if (BringUpFailureIsReported(exception)) {
            TavikException::DisplayExceptionMessage(
                false, true, &exception, kBringUpSource, __LINE__,
                CXString("DataSourceProviderWithDataSources::PrepDataSourcesInstantiateDataModelAndUpdateDevmode"),
                nullptr, CXString(), CXString("Exception thrown while instantiating a DataModel and updating devmode."));
        }
        // The caller gets false whether or not the failure was reported.
        return false;
    }
}

void DataSourceProviderWithDataSources::InstantiateDataModelAndUpdateDevmode(
    WorkflowObjectWithReusableDataModel& workflow, HANDLE printer, std::int32_t answerMode,
    ApplicationFeatureServices* services, bool setUp, bool markSavedSettings)
{
    // Has to come first, since the plug-in pointer, product data and strings used below come from
    // the loaded object.
    if (!workflow.LoadWorkflowObject(printer)) {
        return;
    }
    WorkflowBase* plugin = workflow.GetWorkflowPtr();
    const std::int32_t workflowType = workflow.GetWorkFlowType();
    // A manager from an earlier run is kept, along with the application name it was made for.
    if (GetSavedSettingsMgr() == nullptr) {
        try {
            XDevmode* devmode = GetXDevmode();
            // Fills the private block before the application name is looked up in it.
            devmode->ReadOemDevmode();
            CXString application;
            if (!devmode->GetStringValue(XDevmode::kEntryApplicationName, application)) {
                // A missing name is no failure: the manager is made with an empty one.
                application.Empty();
            }
            // The provider stays the owner and the plug-in only borrows the pointer. If the making
            // throws, the assignment does not happen and the plug-in's member is unchanged.
            plugin->m_pSavedSettingsMgr = CreateSavedSettingsMgr(application, printer, workflowType, false);
        } catch (const ExceptionUserFailure&) {
            // The data model is built without saved settings.
        }
    }
    // Applies to a manager held from before as well as to a new one; there may be none if the
    // making failed above.
    if (markSavedSettings) {
        if (SavedSettingsMgr* saved = GetSavedSettingsMgr()) {
            saved->SuppressApplicationDefaults(true);
        }
    }

    ProductData* productData = plugin->GetProductDataObj();
    MSDeviceCapabilities* capabilities = GetMSDeviceCapabilities();
    // The product facts go in before Initialize, so it runs with them in place. Without product
    // data the capabilities keep what they already hold.
    if (productData != nullptr) {
        capabilities->GetProductData().CopyFromAnother(*productData, false, false);
    }
    capabilities->Initialize(printer, nullptr, false, answerMode, workflowType, 0);

    const bool featureFlag = workflow.OffersAdvancedPrintingFeatures();
    // Null services are passed on too, so the mapper does not go on with those of an earlier call.
    if (MsDevmodeValueMapper* mapper = GetMsDevmodeValueMapper()) {
        mapper->SetApplicationFeatureServices(services);
    }
    if (services != nullptr) {
        ProductStringLoader* strings = plugin->GetProductStringLoader();
        // Only product data and strings are brought up to date here. Rebind takes all four values,
        // so the services' own DEVMODE and printer are handed back to them unchanged.
        if (services->m_pProductData != productData || services->GetProductStringLoader() != strings) {
            services->Rebind(productData, strings, services->GetDevmode(), services->GetPrinterHandle());
        }
    }
    // The features are wired before the settings are loaded, because the load below builds the
    // data model that they serve.
    workflow.AttachVerticalFeatures(printer, services, featureFlag, setUp);
    workflow.LoadSettingsInitializeDataModelAndWriteDevmode(GetMsFeatureManager(), WF_DM_FULLBLOWN_WITH_UI, 0, false,
                                                            false);
}
