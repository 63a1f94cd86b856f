#include "datamodel/notifications/eventwithfeaturenotification.h"

EventWithFeatureNotification::EventWithFeatureNotification(const EventId& eventId, const SettingIdentifier& setting,
                                                           void* param)
    : EventNotification(eventId, param), m_setting(setting)
{
}

EventWithFeatureNotification& EventWithFeatureNotification::operator=(const EventWithFeatureNotification& other)
{
    EventNotification::operator=(other);
    m_setting = other.m_setting;
    return *this;
}

bool EventWithFeatureNotification::IsEqual(const INotification& other) const
{
    if (!EventNotification::IsEqual(other)) {
        return false;
    }
    const auto* withFeature = dynamic_cast<const EventWithFeatureNotification*>(&other);
    return withFeature != nullptr && m_setting == withFeature->m_setting;
}

bool EventWithFeatureNotification::LessThan(const INotification& other) const
{
    bool decided = false;
    const bool less = LessThanAcrossClasses(other, decided);
    if (decided) {
        return less;
    }
    const auto* event = dynamic_cast<const EventNotification*>(&other);
    if (event == nullptr) {
        return GetObserverSubject().LessThan(static_cast<const Notification&>(other).GetObserverSubject());
    }
    if (!(GetEventId() == event->GetEventId())) {
        return GetEventId() < event->GetEventId();
    }
    const auto* withFeature = dynamic_cast<const EventWithFeatureNotification*>(event);
    return withFeature != nullptr && m_setting < withFeature->m_setting;
}

std::unique_ptr<INotification> EventWithFeatureNotification::Clone() const
{
    return std::make_unique<EventWithFeatureNotification>(*this);
}
