// The collaborators every feature reference runs through. None is owned:
// they belong to the data model and must outlive every reference.
#pragma once

class CapabilitiesManager;
class DefaultSettings;
class FeaturePolicies;
class FeatureServices;
class Settings;

struct FeatureRefComponents {
    FeatureServices* m_pFeatureServices = nullptr;
    Settings* m_pCurrentSettings = nullptr;
    FeaturePolicies* m_pFeaturePolicies = nullptr;
    CapabilitiesManager* m_pCapabilitiesManager = nullptr;
    DefaultSettings* m_pDefaultSettings = nullptr;
};
