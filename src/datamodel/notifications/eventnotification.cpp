/*
 * Compares and orders notifications about a single event, so that they can be matched with what
 * observers asked for. Equality and wildcard matching first require the other side to be an event
 * notification and then leave the decision to the two subjects.
 */
#include "datamodel/notifications/eventnotification.h"

#include "datamodel/notifications/eventwithfeaturenotification.h"

EventNotification::EventNotification(const EventId& eventId) : m_subject(eventId) {}

EventNotification::EventNotification(const EventId& eventId, void* param) : m_subject(eventId), m_pParam(param) {}

EventNotification& EventNotification::operator=(const EventNotification& other)
{
    Notification::operator=(other);
    m_subject = other.m_subject;
    return *this;
}

bool EventNotification::IsEqual(const INotification& other) const
{
    const auto* event = dynamic_cast<const EventNotification*>(&other);
    return event != nullptr && m_subject.IsEqual(event->m_subject);
}

bool EventNotification::LessThan(const INotification& other) const
{
    bool decided = false;
    const bool less = LessThanAcrossClasses(other, decided);
    if (decided) {
        // The ranking between classes comes first. The comparisons below apply only when it leaves
        // the order open.
        return less;
    }
    const auto* event = dynamic_cast<const EventNotification*>(&other);
    if (event == nullptr) {
        return m_subject.LessThan(static_cast<const Notification&>(other).GetObserverSubject());
    }
    if (!(GetEventId() == event->GetEventId())) {
        return GetEventId() < event->GetEventId();
    }
    // For the same event, a plain notification sorts before one that also carries a feature. Two
    // plain ones give false both ways, as a strict ordering requires.
    return dynamic_cast<const EventWithFeatureNotification*>(event) != nullptr;
}

std::unique_ptr<INotification> EventNotification::Clone() const
{
    return std::make_unique<EventNotification>(*this);
}

bool EventNotification::IsEqualWithWildcards(const INotification& other) const
{
    const auto* event = dynamic_cast<const EventNotification*>(&other);
    return event != nullptr && m_subject.IsEqualWithWildcards(event->m_subject);
}

bool EventNotification::IsEqualWithWildcardsOnlyOnRight(const INotification& other) const
{
    const auto* event = dynamic_cast<const EventNotification*>(&other);
    return event != nullptr && m_subject.IsEqualWithWildcardsOnlyOnRight(event->m_subject);
}

bool EventNotification::IsEqualWithLimitedWildcardsOnlyOnTheRight(const Notification& other) const
{
    // The limited form has no narrower rule for events.
    return IsEqualWithWildcardsOnlyOnRight(other);
}
