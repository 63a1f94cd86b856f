// An event notification that names the setting the event concerns.
#pragma once

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/eventnotification.h"

class EventWithFeatureNotification : public EventNotification {
public:
    EventWithFeatureNotification(const EventId& eventId, const SettingIdentifier& setting, void* param);
    EventWithFeatureNotification(const EventWithFeatureNotification& other) = default;
    // Event, wildcard flag and setting; this notification keeps its own param.
    EventWithFeatureNotification& operator=(const EventWithFeatureNotification& other);
    ~EventWithFeatureNotification() override = default;

    // Also the setting, which the plain event notification has not.
    bool IsEqual(const INotification& other) const override;
    // Events first by number; for one event, by setting.
    bool LessThan(const INotification& other) const override;
    std::unique_ptr<INotification> Clone() const override;

    const SettingIdentifier& GetFeatureIdWithContext() const { return m_setting; }
    // The setting's leaf feature; 2 for the root.
    DataModelIds::tagFeatureEnum GetFeatureEnum() const { return m_setting.GetLeafFeatureEnum(); }

private:
    SettingIdentifier m_setting;
};
