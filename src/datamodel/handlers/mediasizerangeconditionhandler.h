// Keeps the value sets of media-size range conditions: the supported media
// sizes whose two sides lie within the condition's ranges, in either
// orientation. Conditions with equal keys share one set, recomputed when
// the supported media sizes of their setting change.
#pragma once

#include "constraintengine/mediasizerangecondition.h"
#include "datamodel/handlers/mediasizeconditionhandlerbase.h"

class MediaSizeRangeConditionHandler : public MediaSizeConditionHandlerBase {
public:
    // The application's services are not owned and may be null.
    explicit MediaSizeRangeConditionHandler(ApplicationFeatureServicesBase* applicationServices);
    ~MediaSizeRangeConditionHandler() override;

    // Called by the condition once the engine has bound it.
    void RegisterMediaSizeRangeCondition(MediaSizeRangeCondition& condition);
    // The supported values of the setting whose page size lies within the
    // first range one way and the second the other; lengths count as equal
    // to the nearest millimetre.
    void GetSupportedMediaSizesInRange(const SettingIdentifier& setting, ValSet& values, const Dimension& firstMinimum,
                                       const Dimension& firstMaximum, const Dimension& secondMinimum,
                                       const Dimension& secondMaximum);
    void UpdateRegisteredMediaSizeRangeConditions(const SettingIdentifier& changed);

    std::size_t GetNumberOfRegisteredKeys() const { return m_registry.GetSize(); }

protected:
    void RefreshRegisteredConditions(const SettingIdentifier& changed) override
    {
        UpdateRegisteredMediaSizeRangeConditions(changed);
    }

private:
    void ComputeRangeValues(const SettingIdentifier& setting, ValSet& values, const MediaSizeRangeCondition& condition);

    Registry<MediaSizeRangeCondition> m_registry;
};
