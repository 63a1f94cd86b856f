// Names the event a notification is about. EVENT_ANY is the wildcard and the
// parent of every other event.
#pragma once

#include <cstdint>

#include "datamodel/notifications/notificationenums.h"
#include "toolbelt/cxstring.h"

class EventId {
public:
    EventId() = default;
    EventId(DataModelIds::EventEnum eventEnum) : m_eEvent(eventEnum) {}  // NOLINT: built from enumerators everywhere
    EventId(const EventId& other) = default;
    EventId& operator=(const EventId& other) = default;
    ~EventId() = default;

    DataModelIds::EventEnum GetEventEnum() const { return m_eEvent; }

    bool operator==(const EventId& other) const { return m_eEvent == other.m_eEvent; }
    bool operator<(const EventId& other) const { return m_eEvent < other.m_eEvent; }

    bool HasParent() const;
    EventId GetParent() const;

    // Either side may be the wildcard.
    bool IsEqualWithWildcards(const EventId& other) const;
    // Only `other` may be the wildcard.
    bool IsEqualWithWildcardsOnlyOnRight(const EventId& other) const;

    // The enumerator's name, "UNKNOWN!" for a number without one.
    static CXString GetDebugDisplayString(DataModelIds::EventEnum eventEnum);
    CXString GetDumpDisplayString() const;
    void Dump() const {}

private:
    DataModelIds::EventEnum m_eEvent = DataModelIds::EVENT_ANY;
};
