// Holds for the media sizes whose two sides lie within a range of process
// and cross-process lengths, in either orientation. Which sizes those are
// depends on the device: when the engine binds the condition, it registers
// with the data model's range handler, which works the set out from the
// supported media sizes, shares it among conditions with equal keys and
// keeps it current.
#pragma once

#include "constraintengine/multivaluecondition.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tvksharedptr.h"

class MediaSizeRangeConditionHandler;

class MediaSizeRangeCondition : public MultiValueCondition {
public:
    // The lengths are kept as given; the handler is not owned.
    MediaSizeRangeCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                            const Dimension& minProcess, const Dimension& maxProcess, const Dimension& minCrossProcess,
                            const Dimension& maxCrossProcess, MediaSizeRangeConditionHandler& handler,
                            const ConditionOptions& options, DerivedClassEnum kind = DCE_MEDIA_SIZE_RANGE);
    // Shares what MultiValueCondition's copy shares, the value set included.
    MediaSizeRangeCondition(const MediaSizeRangeCondition& other);
    ~MediaSizeRangeCondition() override;

    const Dimension& GetMinProcessDimension() const { return m_minProcess; }
    const Dimension& GetMaxProcessDimension() const { return m_maxProcess; }
    const Dimension& GetMinCrossProcessDimension() const { return m_minCrossProcess; }
    const Dimension& GetMaxCrossProcessDimension() const { return m_maxCrossProcess; }
    MediaSizeRangeConditionHandler& GetHandler() const { return *m_pHandler; }

    // The bound setting; "media-col" / "tkdv-media-size-option" while unbound.
    TvkSharedPtr<SettingIdentifier> GetMediaSizeOptionFeature() const;

    // The registry key: bound setting, treatment of unspecified, then the
    // four lengths. The comparison is no part of it.
    bool operator==(const MediaSizeRangeCondition& other) const;
    bool operator<(const MediaSizeRangeCondition& other) const;

    // MultiValueCondition's binding, then the registration that installs
    // the handler's shared set.
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index, bool isTrigger) override;
    TvkSharedPtr<IConditionMkII> Clone() const override;
    TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const override;
    bool IsEqual(const IConditionMkII& other) const override;
    void Dump(bool detailed, std::uint64_t flags) const override;

private:
    MediaSizeRangeCondition& operator=(const MediaSizeRangeCondition&) = delete;

    Dimension m_minProcess;
    Dimension m_maxProcess;
    Dimension m_minCrossProcess;
    Dimension m_maxCrossProcess;
    MediaSizeRangeConditionHandler* m_pHandler;
};
