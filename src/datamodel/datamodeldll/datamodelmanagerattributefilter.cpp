// The data model's attribute-filter factory: which filter class, with which
// members, every translator and importer of the model gets.
#include "datamodel/datamodeldll/datamodelmanager.h"

#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/translators/allfeaturesattributefilter.h"
#include "datamodel/translators/cbrattributefilter.h"
#include "datamodel/translators/customattributefilter.h"
#include "datamodel/translators/defaultsettingsattributefilter.h"
#include "datamodel/translators/devicecapabilitiesattributefilter.h"
#include "datamodel/translators/devicedefaultsattributefilter.h"
#include "datamodel/translators/devicesettingsattributefilter.h"
#include "datamodel/translators/devmodeattributefilter.h"
#include "datamodel/translators/driverdefaultsattributefilter.h"
#include "datamodel/translators/driverversionattributefilter.h"
#include "datamodel/translators/faxprintattributefilter.h"
#include "datamodel/translators/getjobsattributefilter.h"
#include "datamodel/translators/savedsettingsattributefilter.h"
#include "datamodel/translators/settingsvalidationattributefilter.h"
#include "datamodel/translators/stocklistattributefilter.h"
#include "datamodel/translators/tkifattributefilter.h"
#include "datamodel/translators/usedbackgroundformattributefilter.h"

using namespace DataModelIds;

// Maps a requested feature set to a newly made filter object, which the caller owns. The switch on
// format picks the class and the fixed arguments, such as a mode or a value scope, while contexts
// and features are passed through in most cases. Every branch returns, and the default label
// catches whatever has no case, so the result is never null. All filters receive the model's own
// policies, and the three sets that name no mode take the mode the model is in at the time of the
// call.
std::unique_ptr<AttributeFilter> DataModelManager::CreateAttributeFilter(FeaturesParticipatingInFormatEnum format,
                                                                         IncludeOrExcludeContextsEnum contexts,
                                                                         IncludeOrExcludeFeaturesEnum features)
{
    // The address comes from a reference, so filters get a non-null pointer to the model's
    // policies, with no copy made here.
    const FeaturePolicies* policies = &GetFeaturePoliciesRef();
    // Only the saved, default and driver-defaults sets without ALL, DOCUMENT or DEVICE in their
    // label use this. It is read per call, so a filter made before a mode change was given the
    // earlier mode.
    const DataModelModeEnum ownMode = GetDataModelMode();
    // The three scopes are plain integers, so a scope put in another integer parameter's place may
    // still compile. Check the order against each constructor.
    constexpr std::int32_t kSpecifiedOnly = AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY;
    constexpr std::int32_t kPartlySpecified = AttributeFilter::VALUE_SCOPE_SPECIFIED_AND_PARTLY_SPECIFIED_LISTS;
    constexpr std::int32_t kAll = AttributeFilter::VALUE_SCOPE_ALL;

    switch (format) {
    // The features argument is ignored here, since IOEFE_INCLUSIVE is passed whatever the caller
    // asked for. The last argument follows from contexts: IOECONTEXT_EXCLUSIVE gives false, any
    // other value gives true.
    case FPE_ALL_FEATURES:
        // Only a filter that must drop the contexts has to be asked.
        return std::make_unique<AllFeaturesAttributeFilter>(policies, contexts, IOEFE_INCLUSIVE, kAll,
                                                            contexts != IOECONTEXT_EXCLUSIVE);
    // The four saved-settings sets share one class and differ only in the mode: both, document,
    // device, or the model's own. A document-only model thus gets the same arguments from
    // FPE_SAVED_SETTINGS_FEATURES as from FPE_SAVED_SETTINGS_DOCUMENT_FEATURES.
    case FPE_ALL_SAVED_SETTINGS_FEATURES:
        return std::make_unique<SavedSettingsAttributeFilter>(policies, DM_MODE_DOC_AND_DEVICE, contexts, features);
    case FPE_SAVED_SETTINGS_DOCUMENT_FEATURES:
        return std::make_unique<SavedSettingsAttributeFilter>(policies, DM_MODE_DOCUMENT, contexts, features);
    case FPE_SAVED_SETTINGS_DEVICE_FEATURES:
        return std::make_unique<SavedSettingsAttributeFilter>(policies, DM_MODE_DEVICE, contexts, features);
    case FPE_SAVED_SETTINGS_FEATURES:
        return std::make_unique<SavedSettingsAttributeFilter>(policies, ownMode, contexts, features);
    // Same four-way split as the saved settings. The mode is again the second argument, and no
    // value scope is passed.
    case FPE_ALL_DEFAULT_SETTINGS_FEATURES:
        return std::make_unique<DefaultSettingsAttributeFilter>(policies, DM_MODE_DOC_AND_DEVICE, contexts, features);
    case FPE_DEFAULT_SETTINGS_DOCUMENT_FEATURES:
        return std::make_unique<DefaultSettingsAttributeFilter>(policies, DM_MODE_DOCUMENT, contexts, features);
    case FPE_DEFAULT_SETTINGS_DEVICE_FEATURES:
        return std::make_unique<DefaultSettingsAttributeFilter>(policies, DM_MODE_DEVICE, contexts, features);
    case FPE_DEFAULT_SETTINGS_FEATURES:
        return std::make_unique<DefaultSettingsAttributeFilter>(policies, ownMode, contexts, features);
    // Here the mode comes last, after the value scope, unlike in the saved and default settings
    // filters. Keep that in mind when copying a case from one group to another.
    case FPE_ALL_DRIVER_DEFAULTS_FEATURES:
        return std::make_unique<DriverDefaultsAttributeFilter>(policies, contexts, features, kPartlySpecified,
                                                               DM_MODE_DOC_AND_DEVICE);
    case FPE_DRIVER_DEFAULTS_DOCUMENT_FEATURES:
        return std::make_unique<DriverDefaultsAttributeFilter>(policies, contexts, features, kPartlySpecified,
                                                               DM_MODE_DOCUMENT);
    case FPE_DRIVER_DEFAULTS_DEVICE_FEATURES:
        return std::make_unique<DriverDefaultsAttributeFilter>(policies, contexts, features, kPartlySpecified,
                                                               DM_MODE_DEVICE);
    case FPE_DRIVER_DEFAULTS_FEATURES:
        return std::make_unique<DriverDefaultsAttributeFilter>(policies, contexts, features, kPartlySpecified, ownMode);
    case FPE_DEVCAP_FEATURES:
        return std::make_unique<DeviceCapabilitiesAttributeFilter>(policies, contexts, features, kPartlySpecified);
    case FPE_DEVDEFAULTS_FEATURES:
        return std::make_unique<DeviceDefaultsAttributeFilter>(policies, contexts, features, kPartlySpecified);
    case FPE_DEVMODE_FEATURES:
        return std::make_unique<DevModeAttributeFilter>(policies, contexts, features);
    // Both sets share one class, so format itself is passed on as the last argument; without it
    // the filter could not tell the file set from the print set.
    case FPE_TKIF_FILE_FEATURES:
    case FPE_TKIF_PRINT_FEATURES:
        return std::make_unique<TkifAttributeFilter>(policies, contexts, features, kSpecifiedOnly, format);
    // This case and the next two pass the narrowest of the three scopes, as the TKIF filter does,
    // whereas the device and stock list cases below also let partly specified lists through.
    case FPE_CBR_FEATURES:
        return std::make_unique<CbrAttributeFilter>(policies, contexts, features, kSpecifiedOnly);
    case FPE_GET_JOBS_FEATURES:
        return std::make_unique<GetJobsAttributeFilter>(policies, contexts, features, kSpecifiedOnly);
    case FPE_CUSTOM_FEATURES:
        return std::make_unique<CustomAttributeFilter>(policies, contexts, features, kSpecifiedOnly);
    case FPE_DEVICE_FEATURES:
        return std::make_unique<DeviceSettingsAttributeFilter>(policies, contexts, features, kPartlySpecified);
    // User and printer stock lists differ only in the last argument, so a change to one case
    // usually belongs in the other as well.
    case FPE_USER_STOCK_LIST_FEATURES:
        return std::make_unique<StockListAttributeFilter>(policies, contexts, features, kPartlySpecified,
                                                          E_STOCK_LIST_USER_ONLY);
    case FPE_PRINTER_STOCK_LIST_FEATURES:
        return std::make_unique<StockListAttributeFilter>(policies, contexts, features, kPartlySpecified,
                                                          E_STOCK_LIST_PRINTER_ONLY);
    // Apart from the two all-features filters, this is the only case that passes the widest scope,
    // VALUE_SCOPE_ALL.
    case FPE_SETTINGS_VALIDATION_FEATURES:
        return std::make_unique<SettingsValidationAttributeFilter>(policies, contexts, features, kAll);
    case FPE_USED_BACKGROUND_FORM_FEATURES:
        return std::make_unique<UsedBackgroundFormAttributeFilter>(policies, contexts, features);
    case FPE_FAX_PRINT_FEATURES:
        return std::make_unique<FaxPrintAttributeFilter>(policies, contexts, features);
    // KODD_ANY is passed, so a filter from this factory is not tied to one particular driver
    // version attribute.
    case FPE_DRIVER_VERSION_FEATURES:
        return std::make_unique<DriverVersionAttributeFilter>(policies, contexts, features, kPartlySpecified,
                                                              DriverVersionAttributes::KODD_ANY);
    // An unlisted format value also ends here without an error, so a new feature set needs its own
    // case to be filtered more narrowly. Unlike FPE_ALL_FEATURES, this branch passes true as the
    // last argument even when the caller asked for IOECONTEXT_EXCLUSIVE.
    case FPE_USER_PREFERENCE_FEATURES:
    default:
        // The caller's filters are not used: everything is carried.
        return std::make_unique<AllFeaturesAttributeFilter>(policies, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, kAll,
                                                            true);
    }
}
