// One notification: it carries the subject under which observers find it.
#pragma once

#include <memory>

#include "datamodel/notifications/inotification.h"
#include "datamodel/notifications/iobserversubject.h"

class Notification : public INotification {
public:
    ~Notification() override = default;

    std::uint32_t GetNumberOfNotifications() const override { return 1; }
    bool HasWildcards() const override { return GetObserverSubject().HasWildcards(); }

    virtual const IObserverSubject& GetObserverSubject() const = 0;
    virtual void ProcessMatchingRegisteredObserverSubject(const IObserverSubject& /*registered*/) const {}
    virtual bool IsEqualWithWildcards(const INotification& other) const = 0;
    virtual bool IsEqualWithWildcardsOnlyOnRight(const INotification& other) const = 0;
    virtual bool IsEqualWithLimitedWildcardsOnlyOnTheRight(const Notification& other) const = 0;

    // Clone, typed as what it is.
    std::unique_ptr<Notification> CloneNotification() const;

protected:
    Notification() = default;
    Notification(const Notification&) = default;
    Notification& operator=(const Notification&) = default;

    // The order across classes: a single notification against a bundle (as
    // the one-element sequence against the bundle's members), and
    // notifications of different subject types (events first). Sets
    // `decided` when it settles the comparison; the classes order among
    // themselves otherwise.
    bool LessThanAcrossClasses(const INotification& other, bool& decided) const;
};
