// Holds for the watermarks of one kind: bitmap watermarks, text watermarks
// or all of them. The watermark values are made at run time from the user's
// watermark file, so the condition starts with an empty value set; when the
// engine binds it, the watermark feature gives it the set of its kind and
// keeps that set current whenever it reloads the watermark list.
// Otherwise it evaluates and puts right exactly like a MultiValueCondition.
#pragma once

#include <cstdint>
#include <vector>

#include "constraintengine/multivaluecondition.h"
#include "toolbelt/tvksharedptr.h"

class WatermarkVerticalFeature;

class WatermarkTypeCondition : public MultiValueCondition {
public:
    // Which watermarks form the value set; any other number selects the
    // values of type 0 (the no-watermark value).
    enum KindSelectorEnum : std::int32_t {
        WM_KIND_TEXT = 0,
        WM_KIND_BITMAP = 1,
        WM_KIND_ALL = 2,
    };

    // An empty value set; the owner is not owned and must outlive the
    // condition and its copies.
    WatermarkTypeCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                           std::int32_t kindSelector, WatermarkVerticalFeature& owner, const ConditionOptions& options);
    // Shares what MultiValueCondition's copy shares, the value set included.
    WatermarkTypeCondition(const WatermarkTypeCondition& other);
    ~WatermarkTypeCondition() override;

    std::int32_t GetKindSelector() const { return m_iKindSelector; }
    WatermarkVerticalFeature& GetOwner() const { return *m_pOwner; }

    // Whether a watermark of the type (0 none, 1 bitmap, 2 text) belongs to
    // the kind.
    static bool SelectsType(std::int32_t kindSelector, std::int32_t type);

    // MultiValueCondition's binding, then the owner's registration, which
    // gives this condition its shared value set.
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index, bool isTrigger) override;
    TvkSharedPtr<IConditionMkII> Clone() const override;
    // Starts again with an empty value set.
    TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const override;
    bool IsEqual(const IConditionMkII& other) const override;
    void Dump(bool detailed, std::uint64_t flags) const override;

private:
    WatermarkTypeCondition& operator=(const WatermarkTypeCondition&) = delete;

    std::int32_t m_iKindSelector;
    WatermarkVerticalFeature* m_pOwner;
};
