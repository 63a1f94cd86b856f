#include "datamodel/datamodeldll/settingsrollback.h"

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/datamodeldll/ifeatureslistlistener.h"
#include "datamodel/datamodeldll/settings.h"

SettingsRollback::SettingsRollback() = default;

SettingsRollback::SettingsRollback(Settings& settings)
{
    Keep(settings);
}

SettingsRollback::~SettingsRollback() = default;

void SettingsRollback::Keep(Settings& settings)
{
    for (const Kept& kept : m_kept) {
        if (kept.settings == &settings) {
            return;
        }
    }
    m_kept.push_back(Kept{&settings, settings.GetRootList().Clone()});
}

void SettingsRollback::Restore()
{
    for (const Kept& kept : m_kept) {
        // The root list stays the same object, with its place in the
        // transactor chain; its members are replaced by copies of the kept
        // ones and linked under it again.
        kept.settings->GetRootList().Assign(*kept.root);
        kept.settings->GetFeatureListCache().ForgetAll();
        if (IFeaturesListListener* listener = kept.settings->GetFeaturesListListener()) {
            listener->AllListsRestored();
        }
    }
}
