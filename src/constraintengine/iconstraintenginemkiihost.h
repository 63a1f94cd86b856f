// The constraint engine's window on the settings it constrains. The engine,
// the conditions and the per-setting state objects never touch the data
// model directly; they ask the host.
//
// Only the look-ups the constraint vocabulary needs are here so far: the
// per-setting state objects by setting path, and the contexts in which a
// feature occurs.
#pragma once

#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/tvksharedptr.h"

class FeatureInfo;

class IConstraintEngineMkIIHost {
public:
    virtual ~IConstraintEngineMkIIHost() = default;

    // Every context path in which the feature occurs in the live data model;
    // the instances of one list lie next to each other.
    virtual void GetAllContextsForFeature(FeatureId feature, std::vector<SettingIdentifier>& contexts) = 0;

    // The state object of the setting; with create, one is made and
    // registered when the setting has none yet, otherwise empty then.
    virtual TvkSharedPtr<FeatureInfo> GetFeatureInfo(const SettingIdentifier& setting, bool create) = 0;

protected:
    IConstraintEngineMkIIHost() = default;
    IConstraintEngineMkIIHost(const IConstraintEngineMkIIHost&) = default;
    IConstraintEngineMkIIHost& operator=(const IConstraintEngineMkIIHost&) = default;
};
