#include "datamodel/handlers/custommediatypeshandler.h"

#include <string>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/custommediatypessourcehandler.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"

using namespace DataModelIds;

namespace {

CXString CustomListValueName(std::int32_t index)
{
    static const CXString prefix("Custom");
    return prefix + CXString(std::to_string(index).c_str());
}

}  // namespace

CustomMediaTypesHandler::CustomMediaTypesHandler() = default;

CustomMediaTypesHandler::~CustomMediaTypesHandler() = default;

void CustomMediaTypesHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, EventId(EVENT_CUSTOM_MEDIA_TYPE_UPDATE),
                                        OBSERVER_PRIORITY_EVENT_DEFAULT);
}

void CustomMediaTypesHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* event = dynamic_cast<const EventWithFeatureNotification*>(&notification);
    FeatureServices* services = GetFeatureServices();
    if (event == nullptr || services == nullptr ||
        event->GetEventId().GetEventEnum() != EVENT_CUSTOM_MEDIA_TYPE_UPDATE) {
        return;
    }
    const SettingIdentifier& setting = event->GetFeatureIdWithContext();
    if (!services->IsFeatureSupported(setting, true)) {
        return;
    }
    const OptionFeatureRef mediaType = services->GetOptionFeature(setting);
    ValueId value;
    mediaType.GetValue(value, static_cast<UnsupportedFeatureAssertEnum>(0));
    if (!value.IsDynamicallyGeneratedAttributeId()) {
        return;
    }
    auto* model = dynamic_cast<DataModelFeatureServices*>(services);
    if (model != nullptr && model->GetCurrentSettingsRef().GetOptionValue(setting, value) == SETTING_ABSENT) {
        value = mediaType.GetDefaultValue();
    }
    const CXString name = value.GetValueEnum() == VALUE_ENUM_UNSPECIFIED ? CXString() : value.GetDisplayString();

    User user(CXString("PrinterDriver"));
    const CXString key = CustomMediaTypesSourceHandler::GetPrinterStoreKey(*services, CXString("CustomMediaType"));
    const std::int32_t count = user.GetUserDataLongFromRegistry(key, CXString("count"), 0);
    for (std::int32_t i = 1; i <= count; ++i) {
        CXString listed;
        try {
            listed = user.GetUserDataStringFromRegistry(key, CustomListValueName(i), CXString());
        } catch (const TavikException&) {
            listed = CXString();
        }
        if (listed == name) {
            return;
        }
    }
    user.StoreUserDataStringInRegistry(key, CustomListValueName(count + 1), name);
    user.StoreUserDataLongInRegistry(key, CXString("count"), count + 1);
}
