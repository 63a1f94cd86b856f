/*
 * Brackets one import with two calls to the translator: construction stores the filter, the
 * destination and the start, then lets the translator set up, and destruction hands it the same
 * settings and filter to clear up. Without a translator both calls are skipped and the state only
 * holds data.
 */
#include "datamodel/translators/singlesettingsimportstate.h"

#include <utility>

#include "datamodel/datamodeldll/settings.h"
#include "datamodel/translators/attributetranslator.h"

ImportState::~ImportState() = default;

SingleSettingsImportState::SingleSettingsImportState(AttributeTranslator* translator,
                                                     std::unique_ptr<AttributeFilter> filter, Settings& settings,
                                                     ListValue& rootList, ListValue& startList)
    : SingleSettingsImportState(translator, std::move(filter), settings, rootList, SettingIdentifier(), false,
                                startList)
{
}

SingleSettingsImportState::SingleSettingsImportState(AttributeTranslator* translator,
                                                     std::unique_ptr<AttributeFilter> filter, Settings& settings,
                                                     ListValue& rootList, const SettingIdentifier& start,
                                                     bool startParentUnspecified, ListValue& startList)
    : m_originalFeatureLists("Original Feature List Cache"),
      m_newFeatures("New Features Cache"),
      m_pFilter(std::move(filter)),
      m_pTranslator(translator),
      m_settings(settings),
      m_rootList(rootList),
      m_startIdentifier(start),
      m_bStartParentUnspecified(startParentUnspecified),
      m_startList(startList)
{
    // Runs in the body, when m_pFilter already owns the filter, which must not be null if a
    // translator is given.
    if (m_pTranslator != nullptr) {
        m_pTranslator->SetupBeforeTranslatorImport(m_settings, *m_pFilter);
    }
}

SingleSettingsImportState::~SingleSettingsImportState()
{
    if (m_pTranslator == nullptr) {
        return;
    }
    try {
        // Members are destroyed after this body, so the filter still exists here; the referenced
        // settings must outlive the state.
        m_pTranslator->CleanUpAfterTranslatorImport(m_settings, *m_pFilter);
    } catch (...) {
        // A destructor must not throw: an import that is already failing
        // keeps its own exception.
    }
}
