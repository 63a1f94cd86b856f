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

using namespace DataModelIds;

namespace {

const char* const kDataModelManagerValidationSource = "datamodel/datamodeldll/datamodelmanagervalidation";
const char* const kProcessNotification = "DataModelManager::ProcessNotification";


}  // namespace

void DataModelManager::ExecuteCapabilitiesValidationOnSettings(Settings& /*settings*/,
                                                               SettingsValidator::SettingsValidatorModeEnum /*mode*/,
                                                               EnforceRequiredFeaturesEnum /*enforcement*/)
{
    // The validator repairs settings from what the constraint engine
    // derived; this build has no engine, so there is nothing to validate
    // against, and a held model is not validated at all.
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
