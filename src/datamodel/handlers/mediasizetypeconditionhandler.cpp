/*
 * Works out which supported media sizes belong to a condition's page-size types and feeds the
 * result to the shared registry. Registration and refresh use the same computation,
 * ComputeTypeValues, which passes the condition's type list to a filter over the base class's
 * walk.
 */
#include "datamodel/handlers/mediasizetypeconditionhandler.h"

#include <algorithm>

MediaSizeTypeConditionHandler::MediaSizeTypeConditionHandler(ApplicationFeatureServicesBase* applicationServices)
    : MediaSizeConditionHandlerBase(applicationServices)
{
}

MediaSizeTypeConditionHandler::~MediaSizeTypeConditionHandler() = default;

void MediaSizeTypeConditionHandler::ComputeTypeValues(const SettingIdentifier& setting, ValSet& values,
                                                      const MediaSizeTypeCondition& condition)
{
    GetSupportedMediaSizesOfTypes(setting, values, condition.GetPageSizeTypes());
}

void MediaSizeTypeConditionHandler::RegisterMediaSizeTypeCondition(MediaSizeTypeCondition& condition)
{
    m_registry.Register(condition, [this](const SettingIdentifier& setting, ValSet& values,
                                          const MediaSizeTypeCondition& entry) {
        ComputeTypeValues(setting, values, entry);
    });
}

void MediaSizeTypeConditionHandler::GetSupportedMediaSizesOfTypes(
    const SettingIdentifier& setting, ValSet& values, const std::vector<DataModelIds::PageSizeTypeEnum>& types)
{
    // An empty type list matches no size, so the set then holds at most what the registry adds for
    // unspecified values.
    CollectSupportedMediaSizes(setting, values, [&types](const PageSize& size) {
        return std::find(types.begin(), types.end(), size.GetType()) != types.end();
    });
}

void MediaSizeTypeConditionHandler::UpdateRegisteredMediaSizeTypeConditions(const SettingIdentifier& changed)
{
    // Entries are chosen by comparing their whole setting path with the changed one, so the sets
    // of other contexts stay as they are.
    m_registry.Refresh(changed, [this](const SettingIdentifier& setting, ValSet& values,
                                       const MediaSizeTypeCondition& entry) {
        ComputeTypeValues(setting, values, entry);
    });
}
