// Told which features a write of a list-of-features setting added and
// removed; the capabilities keep their supported-feature records current
// through it.
#pragma once

#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"

class IFeaturesListListener {
public:
    virtual ~IFeaturesListListener() = default;

    // Called after the list changed; list is the list as it now is, or null.
    virtual void FeaturesListChanged(const SettingIdentifier& setting, const SetOfSharedFeatureIds& added,
                                     const SetOfSharedFeatureIds& removed, const ListOfValues* list) = 0;

protected:
    IFeaturesListListener() = default;
    IFeaturesListListener(const IFeaturesListListener&) = default;
    IFeaturesListListener& operator=(const IFeaturesListListener&) = default;
};
