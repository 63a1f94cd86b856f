#include "datamodel/cbrs/cbrservices.h"

#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/iattributefiltercreator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/translators/cbrtranslator.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"

using namespace DataModelIds;

CbrServices::CbrServices(IAttributeFilterCreator& filterCreator, const FeaturePolicies& policies,
                         TranslatorUpgradeServices& upgradeServices, EventObserverManager& eventObserverManager)
    : m_filterCreator(filterCreator),
      m_policies(policies),
      m_upgradeServices(upgradeServices),
      m_featureChangeObserverManager("CbrFeatureChangeObserverManager")
{
    m_pSettings = CreateCbrSpecificSettings(m_featureChangeObserverManager, eventObserverManager);
}

CbrServices::~CbrServices() = default;

std::unique_ptr<Settings> CbrServices::CreateCbrSpecificSettings(FeatureChangeObserverManager& featureManager,
                                                                 EventObserverManager& eventManager)
{
    return std::make_unique<Settings>(SettingsContext(SETTINGS_CBRS, featureManager, eventManager, true,
                                                      &m_upgradeServices, &m_filterCreator, nullptr, nullptr,
                                                      const_cast<FeaturePolicies*>(&m_policies), 0,
                                                      IOECONTEXT_EXCLUSIVE, nullptr));
}

std::unique_ptr<CbrTranslator> CbrServices::CreateCbrTranslator(Settings& settings)
{
    return std::make_unique<CbrTranslator>(
        m_filterCreator.CreateAttributeFilter(FPE_CBR_FEATURES, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE),
        m_filterCreator, m_policies, m_upgradeServices, settings);
}

void CbrServices::ImportCbrXmlData(const ByteBuffer& document)
{
    try {
        CreateCbrTranslator(*m_pSettings)->ImportFromBuffer(document, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION,
                                                            E_ACTION_REPLACE);
    } catch (const TkifParseException&) {
        // The answer held no document; the restrictions stay as they were.
    }
}
