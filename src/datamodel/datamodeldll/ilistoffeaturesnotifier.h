// Told that features became supported (or stopped being) in a list-of-
// features capability; it updates that capability and reports the changes
// of the capability settings. The capabilities manager implements it.
#pragma once

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"

class IListOfFeaturesNotifier {
public:
    virtual ~IListOfFeaturesNotifier() = default;

    // capability: a capability identifier on a parent list. Nothing happens
    // when both sets are empty. suppress keeps the supported-feature
    // notification manager out of it.
    virtual void ReportListOfFeaturesChanges(const SettingIdentifier& capability, const SetOfSharedFeatureIds& added,
                                             const SetOfSharedFeatureIds& removed, bool suppress) = 0;

protected:
    IListOfFeaturesNotifier() = default;
    IListOfFeaturesNotifier(const IListOfFeaturesNotifier&) = default;
    IListOfFeaturesNotifier& operator=(const IListOfFeaturesNotifier&) = default;
};
