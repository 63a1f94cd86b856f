// The subject of an event notification: the event. EVENT_ANY is its wildcard.
#pragma once

#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/iobserversubject.h"

class EventObserverSubject : public IObserverSubject {
public:
    explicit EventObserverSubject(const EventId& eventId);
    EventObserverSubject(const EventObserverSubject& other) = default;
    EventObserverSubject& operator=(const EventObserverSubject& other) = default;
    ~EventObserverSubject() override = default;

    std::uint32_t GetHashValue() const override { return static_cast<std::uint32_t>(m_eventId.GetEventEnum()); }
    bool IsEqual(const IObserverSubject& other) const override;
    bool IsEqualWithWildcards(const IObserverSubject& other) const override;
    bool IsEqualWithWildcardsOnlyOnRight(const IObserverSubject& other) const override;
    bool LessThan(const IObserverSubject& other) const override;
    std::unique_ptr<IObserverSubject> Clone() const override;
    CXString GetDumpDisplayString(bool verbose) const override;
    std::uint32_t GetSubjectEnum() const override { return static_cast<std::uint32_t>(m_eventId.GetEventEnum()); }

    const EventId& GetEventId() const { return m_eventId; }

private:
    EventId m_eventId;
};
