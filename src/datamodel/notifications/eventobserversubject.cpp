#include "datamodel/notifications/eventobserversubject.h"

namespace {

const EventObserverSubject* AsEventSubject(const IObserverSubject& subject)
{
    if (subject.GetIObserverSubjectType() != IObserverSubject::IOSET_EVENT) {
        return nullptr;
    }
    return dynamic_cast<const EventObserverSubject*>(&subject);
}

}  // namespace

EventObserverSubject::EventObserverSubject(const EventId& eventId)
    : IObserverSubject(IOSET_EVENT, eventId.GetEventEnum() == DataModelIds::EVENT_ANY), m_eventId(eventId)
{
}

bool EventObserverSubject::IsEqual(const IObserverSubject& other) const
{
    const EventObserverSubject* event = AsEventSubject(other);
    return event != nullptr && m_eventId == event->m_eventId;
}

bool EventObserverSubject::IsEqualWithWildcards(const IObserverSubject& other) const
{
    const EventObserverSubject* event = AsEventSubject(other);
    return event != nullptr && m_eventId.IsEqualWithWildcards(event->m_eventId);
}

bool EventObserverSubject::IsEqualWithWildcardsOnlyOnRight(const IObserverSubject& other) const
{
    const EventObserverSubject* event = AsEventSubject(other);
    return event != nullptr && m_eventId.IsEqualWithWildcardsOnlyOnRight(event->m_eventId);
}

bool EventObserverSubject::LessThan(const IObserverSubject& other) const
{
    if (other.GetIObserverSubjectType() != IOSET_EVENT) {
        return GetIObserverSubjectType() < other.GetIObserverSubjectType();
    }
    const EventObserverSubject* event = AsEventSubject(other);
    return event != nullptr && m_eventId < event->m_eventId;
}

std::unique_ptr<IObserverSubject> EventObserverSubject::Clone() const
{
    return std::make_unique<EventObserverSubject>(*this);
}

CXString EventObserverSubject::GetDumpDisplayString(bool) const
{
    return m_eventId.GetDumpDisplayString();
}
