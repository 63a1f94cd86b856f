// The capabilities' answers on supported features that the settings-side
// notification code asks for. The capabilities manager implements it.
#pragma once

#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "toolbelt/tvksharedptr.h"

class ICapabilitiesIntegrator {
public:
    virtual ~ICapabilitiesIntegrator() = default;

    // The features supported under the setting, per item of its list.
    // addStatusFeatures also lists the status features present under it.
    virtual TvkSharedPtr<SharedFeatureIdIndexedSets> GetSupportedFeatureSets(const SettingIdentifier& setting,
                                                                             bool addStatusFeatures) = 0;
    // Whether the setting has a supported-features capability of its own.
    virtual bool HasSupportedFeaturesCapability(const SettingIdentifier& setting) = 0;
    // A reference over the setting's supported-features capability in the
    // capability settings; an empty reference when that holds nothing.
    virtual void GetSupportedFeaturesReference(ListOfFeaturesSettingsReference& reference,
                                               const SettingIdentifier& setting, bool& foundByFallBack,
                                               bool& copied, bool useFallBack, bool addStatusFeatures,
                                               bool copy) = 0;

    virtual void Dump() const {}

protected:
    ICapabilitiesIntegrator() = default;
    ICapabilitiesIntegrator(const ICapabilitiesIntegrator&) = default;
    ICapabilitiesIntegrator& operator=(const ICapabilitiesIntegrator&) = default;
};
