/*
 * Turns a raw priority number into its display name by casting it to the enumeration first.
 */
#include "datamodel/notifications/inotification.h"

#include "datamodel/notifications/observerpriorityenum.h"

CXString INotification::GetDebugDisplayStringForPriority(std::uint32_t priority) const
{
    using DataModelIds::ObserverPriorityEnum;
    return DataModelIds::GetObserverPriorityDebugDisplayString(static_cast<ObserverPriorityEnum>(priority));
}
