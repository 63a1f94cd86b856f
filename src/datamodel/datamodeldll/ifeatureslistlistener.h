// Told which features a write or an import of a list-of-features setting
// added and removed; the capabilities keep their supported-feature records
// current through it.
#pragma once

#include <map>

#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"
#include "datamodel/notifications/notificationenums.h"

// Per change kind, the settings an operation reports under it.
using FeatureChangeMap = std::map<DataModelIds::FeatureChangeEnum, SetOfSettingIds>;

class IFeaturesListListener {
public:
    virtual ~IFeaturesListListener() = default;

    // Called after the list changed; list is the list as it now is, or null.
    virtual void FeaturesListChanged(const SettingIdentifier& setting, const SetOfSharedFeatureIds& added,
                                     const SetOfSharedFeatureIds& removed, const ListOfValues* list) = 0;
    // An import changed the list: the member settings whose support,
    // requirement or user-definability changed go into changes, which the
    // import reports. suppress keeps the supported-feature notification
    // manager out of it.
    virtual void ListOfFeaturesChanged(const SettingIdentifier& setting, const SetOfSharedFeatureIds& added,
                                       const SetOfSharedFeatureIds& removed, FeatureChangeMap& changes,
                                       bool suppress) = 0;
    // The whole tree was put back as it was before a failed operation: any
    // list may differ from what was last reported.
    virtual void AllListsRestored() {}

protected:
    IFeaturesListListener() = default;
    IFeaturesListListener(const IFeaturesListListener&) = default;
    IFeaturesListListener& operator=(const IFeaturesListListener&) = default;
};
