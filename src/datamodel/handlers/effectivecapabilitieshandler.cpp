#include "datamodel/handlers/effectivecapabilitieshandler.h"

#include "datamodel/attributes/featureid.h"
#include "datamodel/handlers/mediaruleids.h"

using namespace DataModelIds;
using namespace MediaRuleIds;

EffectiveCapabilitiesHandler::EffectiveCapabilitiesHandler() = default;

EffectiveCapabilitiesHandler::~EffectiveCapabilitiesHandler() = default;

SettingIdentifier EffectiveCapabilitiesHandler::GetNotifiedContext(const SettingIdentifier& setting)
{
    if (setting.IsFeatJob()) {
        return setting;
    }
    const tagFeatureEnum leaf = setting.GetLeafFeatureEnum();
    SettingIdentifier context = setting.GetContextCopy();
    if (leaf != kMedia && leaf != kMediaCol && !context.IsFeatJob()) {
        context = context.GetContextCopy();
    }
    return context;
}

bool EffectiveCapabilitiesHandler::IsMirrorContext(const SettingIdentifier& context)
{
    return context.Contains(FeatureId(kEffectiveCol)) || context.Contains(FeatureId(kApplicationCol));
}

SettingIdentifier EffectiveCapabilitiesHandler::GetMirror(const SettingIdentifier& context)
{
    return SettingIdentifier(context, kEffectiveCol, kMediaCol);
}
