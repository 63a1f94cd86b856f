// The state object of a list of option values. The multi-value conditions
// ask it through the members below; until list resolution is built, it
// answers them as the base answers everything else: comparisons false,
// nothing rectified, every supported value (and unspecified where allowed)
// offered.
#pragma once

#include "constraintengine/featureinfo.h"
#include "constraintengine/valset.h"

class MultiOptionFeatureInfo : public FeatureInfo {
public:
    MultiOptionFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
        : FeatureInfo(FIDC_MULTI_OPTION, setting, engine)
    {
    }

    // The current list compared with the set.
    ValueConditionResultEnum TestCondition(DataModelIds::tagComparisonEnum comparison, const ValSet& values,
                                           const ConditionOptions& options);
    // The set holds every supported and every current value.
    bool ContainsSupportedAndCurrent(const ValSet& values);
    // The supported values, with the unspecified value when the setting is
    // not required.
    ValSet GetSupportedValSet();
    // Changes the list so that the comparison with the set gets the wanted
    // state.
    bool ResolveValue(DataModelIds::ConditionStateEnum state, DataModelIds::tagComparisonEnum comparison,
                      const TvkSharedPtr<ValSet>& values, const ConditionOptions& options,
                      const ConstraintMkII* constraint, bool keepValue, bool force, bool defer,
                      FeaturePriority& blockingPriority);
};
