// A notification that an event happened, with an optional borrowed pointer
// the sender attaches for its observers.
#pragma once

#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventobserversubject.h"
#include "datamodel/notifications/notification.h"

class EventNotification : public Notification {
public:
    explicit EventNotification(const EventId& eventId);
    EventNotification(const EventId& eventId, void* param);
    EventNotification(const EventNotification& other) = default;
    // The event and its wildcard flag; this notification keeps its own param.
    EventNotification& operator=(const EventNotification& other);
    ~EventNotification() override = default;

    bool IsEqual(const INotification& other) const override;
    // Events first by number; for one event, the notification without a
    // setting before those with one.
    bool LessThan(const INotification& other) const override;
    std::unique_ptr<INotification> Clone() const override;

    const EventObserverSubject& GetObserverSubject() const override { return m_subject; }
    bool IsEqualWithWildcards(const INotification& other) const override;
    bool IsEqualWithWildcardsOnlyOnRight(const INotification& other) const override;
    bool IsEqualWithLimitedWildcardsOnlyOnTheRight(const Notification& other) const override;

    const EventId& GetEventId() const { return m_subject.GetEventId(); }
    void* GetParam() const { return m_pParam; }

private:
    EventObserverSubject m_subject;
    void* m_pParam = nullptr;  // not owned
};
