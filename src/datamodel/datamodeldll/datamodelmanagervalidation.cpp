// Capabilities validation of the model's settings, and the model's own
// answer to "default all" of the driver's user interface.
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/handlers/mediahandler.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/settingsimporter.h"
#include "datamodel/translators/settingsvalidationattributefilter.h"
#include "datamodel/translators/settingsvalidator.h"

using namespace DataModelIds;

namespace {

const char* const kDataModelManagerValidationSource = "datamodel/datamodeldll/datamodelmanagervalidation";
const char* const kProcessNotification = "DataModelManager::ProcessNotification";


}  // namespace

void DataModelManager::ExecuteCapabilitiesValidationOnSettings(Settings& settings,
                                                               SettingsValidator::SettingsValidatorModeEnum mode,
                                                               EnforceRequiredFeaturesEnum enforcement)
{
    if (m_bHoldFlag) {
        return;
    }
    BeginMassSet();
    const auto endMassSet = [this] {
        const ScopedExecutionContext ending(31550, kDataModelManagerValidationSource,
                                            "DataModelManager::ExecuteCapabilitiesValidationOnSettings", __LINE__);
        EndMassSet();
    };
    SettingsValidator validator(&GetCapabilitiesRef(),
                                std::make_unique<SettingsValidationAttributeFilter>(
                                    &GetFeaturePoliciesRef(), IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE,
                                    AttributeFilter::VALUE_SCOPE_ALL),
                                settings);
    // The mass set ends however the validation ends, so that later writes
    // are not held back.
    try {
        validator.ValidateSettings(mode, enforcement);
    } catch (...) {
        endMassSet();
        throw;
    }
    endMassSet();
}

void DataModelManager::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* event = dynamic_cast<const EventNotification*>(&notification);
    if (event != nullptr && event->GetEventId().GetEventEnum() == EVENT_DRIVER_DEFAULT_ALL) {
        DriverDefaultAll();
    }
}

void DataModelManager::DriverDefaultAll()
{
    {
        const ScopedExecutionContext begin(31547, kDataModelManagerValidationSource, kProcessNotification, __LINE__);
        BeginMassSet();
    }
    {
        const ScopedExecutionContext importing(31548, kDataModelManagerValidationSource, kProcessNotification,
                                               __LINE__);
        SettingsImporter importer(CreateAttributeFilter(FPE_DRIVER_DEFAULTS_FEATURES, IOECONTEXT_EXCLUSIVE,
                                                        IOEFE_INCLUSIVE),
                                  GetCurrentSettingsRef());
        importer.ImportSettings(GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_ACTIVE));
    }
    ExecuteCapabilitiesValidationOnCurrentSettings(EnforceRequiredFeaturesEnum(2));
    ClearPrevious();
    ProcessEvent(EventNotification(EventId(EVENT_DRIVER_DEFAULT_ALL_COMPLETED)));
    {
        const ScopedExecutionContext end(31549, kDataModelManagerValidationSource, kProcessNotification, __LINE__);
        EndMassSet();
    }
    {
        const ScopedExecutionContext validating(31541, kDataModelManagerValidationSource, kProcessNotification,
                                                __LINE__);
        ExecuteCapabilitiesValidationOnCurrentSettings(EnforceRequiredFeaturesEnum(3));
    }
    GetMediaHandler().ResetOutputSizeToMatchApplicationSize();
}
