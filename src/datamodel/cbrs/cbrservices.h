// The data model's services for the device's context-based restrictions.
// So far they keep the restriction settings and read the device's
// restriction answers into them; turning the restrictions into constraints
// and messages is not built yet.
#pragma once

#include <memory>

#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/observermanager/observermanager.h"

class ByteBuffer;
class CbrTranslator;
class FeaturePolicies;
class IAttributeFilterCreator;
class Settings;
class TranslatorUpgradeServices;

class CbrServices {
public:
    // None of the references is owned; all belong to one data model.
    CbrServices(IAttributeFilterCreator& filterCreator, const FeaturePolicies& policies,
                TranslatorUpgradeServices& upgradeServices, EventObserverManager& eventObserverManager);
    CbrServices(const CbrServices&) = delete;
    CbrServices& operator=(const CbrServices&) = delete;
    ~CbrServices();

    // The restriction settings (SETTINGS_CBRS).
    Settings& GetCbrSettings() { return *m_pSettings; }

    // Reads a restriction answer of the device into the restriction
    // settings, replacing what they held. An answer that holds no document
    // is ignored: the restrictions stay as they were.
    void ImportCbrXmlData(const ByteBuffer& document);

private:
    std::unique_ptr<CbrTranslator> CreateCbrTranslator(Settings& settings);
    std::unique_ptr<Settings> CreateCbrSpecificSettings(FeatureChangeObserverManager& featureManager,
                                                        EventObserverManager& eventManager);

    IAttributeFilterCreator& m_filterCreator;
    const FeaturePolicies& m_policies;
    TranslatorUpgradeServices& m_upgradeServices;
    FeatureChangeObserverManager m_featureChangeObserverManager;
    std::unique_ptr<Settings> m_pSettings;
};
