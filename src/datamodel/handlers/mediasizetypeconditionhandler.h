// Keeps the value sets of page-size-type conditions: the supported media
// sizes of the condition's page-size types. Conditions with equal keys
// share one set, recomputed when the supported media sizes of their setting
// change.
#pragma once

#include <vector>

#include "constraintengine/mediasizetypecondition.h"
#include "datamodel/handlers/mediasizeconditionhandlerbase.h"

class MediaSizeTypeConditionHandler : public MediaSizeConditionHandlerBase {
public:
    // The application's services are not owned and may be null.
    explicit MediaSizeTypeConditionHandler(ApplicationFeatureServicesBase* applicationServices);
    ~MediaSizeTypeConditionHandler() override;

    // Called by the condition once the engine has bound it.
    void RegisterMediaSizeTypeCondition(MediaSizeTypeCondition& condition);
    // The supported values of the setting whose page size has one of the types.
    void GetSupportedMediaSizesOfTypes(const SettingIdentifier& setting, ValSet& values,
                                       const std::vector<DataModelIds::PageSizeTypeEnum>& types);
    void UpdateRegisteredMediaSizeTypeConditions(const SettingIdentifier& changed);

    std::size_t GetNumberOfRegisteredKeys() const { return m_registry.GetSize(); }

protected:
    void RefreshRegisteredConditions(const SettingIdentifier& changed) override
    {
        UpdateRegisteredMediaSizeTypeConditions(changed);
    }

private:
    void ComputeTypeValues(const SettingIdentifier& setting, ValSet& values, const MediaSizeTypeCondition& condition);

    Registry<MediaSizeTypeCondition> m_registry;
};
