// What an observer receives: one notification or a bundle of them.
#pragma once

#include <cstdint>
#include <memory>

#include "toolbelt/cxstring.h"

class ObserverRef;

class INotification {
public:
    virtual ~INotification() = default;
    // 1 for a single notification, the member count for a bundle.
    virtual std::uint32_t GetNumberOfNotifications() const = 0;
    virtual bool HasWildcards() const = 0;
    virtual bool IsEqual(const INotification& other) const = 0;
    // A strict weak order over every kind of notification and bundle.
    virtual bool LessThan(const INotification& other) const = 0;
    virtual std::unique_ptr<INotification> Clone() const = 0;
    virtual void AboutToBeDeliveredTo(const ObserverRef& /*observer*/, std::uint32_t /*deliveryNumber*/) const {}
    // The OBSERVER_PRIORITY_ name of a priority, "UNKNOWN!" for other numbers.
    virtual CXString GetDebugDisplayStringForPriority(std::uint32_t priority) const;
    virtual void Dump(bool /*verbose*/, std::uint64_t /*context*/) const {}

    bool operator==(const INotification& other) const { return IsEqual(other); }
    bool operator<(const INotification& other) const { return LessThan(other); }

protected:
    INotification() = default;
    INotification(const INotification&) = default;
    INotification& operator=(const INotification&) = default;
};
