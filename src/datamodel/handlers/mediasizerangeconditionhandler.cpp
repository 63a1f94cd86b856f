/*
 * Works out which supported media sizes fit a pair of length ranges and feeds the result to the
 * shared registry. Registration and refresh both pass ComputeRangeValues as the computation, so a
 * new entry and a recomputed one follow the same rule. That method unpacks the condition's four
 * limits and hands them to GetSupportedMediaSizesInRange, which filters the base class's walk over
 * the supported sizes.
 */
#include "datamodel/handlers/mediasizerangeconditionhandler.h"

namespace {

constexpr int kRangeHandlerMillimetres = 5;
constexpr double kRangeHandlerRounding = 0.499999;

// Both limits belong to the range. A length just outside still passes if it is equivalent to the
// limit under the rounding, so the tolerance widens the range slightly at both ends.
bool IsWithinMillimetres(const Dimension& length, const Dimension& minimum, const Dimension& maximum)
{
    const auto same = [](const Dimension& a, const Dimension& b) {
        return a.IsEquivalent(b, kRangeHandlerMillimetres, 0, kRangeHandlerRounding);
    };
    return (length > minimum || same(length, minimum)) && (length < maximum || same(length, maximum));
}

}  // namespace

MediaSizeRangeConditionHandler::MediaSizeRangeConditionHandler(ApplicationFeatureServicesBase* applicationServices)
    : MediaSizeConditionHandlerBase(applicationServices)
{
}

MediaSizeRangeConditionHandler::~MediaSizeRangeConditionHandler() = default;

void MediaSizeRangeConditionHandler::ComputeRangeValues(const SettingIdentifier& setting, ValSet& values,
                                                        const MediaSizeRangeCondition& condition)
{
    // Because both orientations are tried, swapping the process and cross-process pairs would give
    // the same set.
    GetSupportedMediaSizesInRange(setting, values, condition.GetMinProcessDimension(),
                                  condition.GetMaxProcessDimension(), condition.GetMinCrossProcessDimension(),
                                  condition.GetMaxCrossProcessDimension());
}

void MediaSizeRangeConditionHandler::RegisterMediaSizeRangeCondition(MediaSizeRangeCondition& condition)
{
    // The computation runs during this call and only for a new key. It receives the registry's
    // copy of the condition, not the caller's object.
    m_registry.Register(condition, [this](const SettingIdentifier& setting, ValSet& values,
                                          const MediaSizeRangeCondition& entry) {
        ComputeRangeValues(setting, values, entry);
    });
}

void MediaSizeRangeConditionHandler::GetSupportedMediaSizesInRange(const SettingIdentifier& setting, ValSet& values,
                                                                   const Dimension& firstMinimum,
                                                                   const Dimension& firstMaximum,
                                                                   const Dimension& secondMinimum,
                                                                   const Dimension& secondMaximum)
{
    // Both sides have to fit in the same orientation. With ranges of 200 to 220 mm and 290 to 300
    // mm, a 210 by 297 page matches the first way and a 297 by 210 page the second, while a 210 by
    // 210 page fails both. Capturing by reference is sound since the walk ends before this method
    // returns.
    CollectSupportedMediaSizes(setting, values, [&](const PageSize& size) {
        const Dimension& width = size.GetWidth();
        const Dimension& length = size.GetLength();
        return (IsWithinMillimetres(width, firstMinimum, firstMaximum) &&
                IsWithinMillimetres(length, secondMinimum, secondMaximum)) ||
               (IsWithinMillimetres(width, secondMinimum, secondMaximum) &&
                IsWithinMillimetres(length, firstMinimum, firstMaximum));
    });
}

void MediaSizeRangeConditionHandler::UpdateRegisteredMediaSizeRangeConditions(const SettingIdentifier& changed)
{
    m_registry.Refresh(changed, [this](const SettingIdentifier& setting, ValSet& values,
                                       const MediaSizeRangeCondition& entry) {
        ComputeRangeValues(setting, values, entry);
    });
}
