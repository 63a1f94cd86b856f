/*
 * Holds a condition on media size as four bounds, a minimum and a maximum for each of the process
 * and cross-process directions. The bounds live beside the inherited value set, which starts out
 * empty. Specialize runs the inherited step and then hands the condition to its handler. Equality
 * and order take the shared key first and the bounds after it, while IsEqual compares the
 * inherited parts as well.
 */
#include "constraintengine/mediasizerangecondition.h"

#include "constraintengine/mediaconditionkey.h"
#include "datamodel/handlers/mediasizerangeconditionhandler.h"

namespace {

// Together with the option below this forms the fallback setting of an unbound condition. Both
// operators and GetMediaSizeOptionFeature must use the same pair, or an unbound condition would
// compare under one setting and report another.
constexpr auto kRangeConditionMediaCol = DataModelIds::FEATURE_ENUM_MEDIA_COL;
constexpr auto kRangeConditionSizeOption = static_cast<DataModelIds::tagFeatureEnum>(168);
// Lengths from constraint files are whole hundredths of a millimetre.
constexpr int kRangeConditionKeyUnit = 7;
constexpr double kRangeConditionRounding = 0.499999;

}  // namespace

// Only the handler's address is kept, and copies share it, so the handler must outlive every
// condition that is still to be specialized or cloned to its earlier state.
MediaSizeRangeCondition::MediaSizeRangeCondition(const ConstrainableFeature& feature,
                                                 DataModelIds::tagComparisonEnum comparison,
                                                 const Dimension& minProcess, const Dimension& maxProcess,
                                                 const Dimension& minCrossProcess, const Dimension& maxCrossProcess,
                                                 MediaSizeRangeConditionHandler& handler,
                                                 const ConditionOptions& options, DerivedClassEnum kind)
    : MultiValueCondition(feature, comparison, ValSet(), options, kind),
      m_minProcess(minProcess),
      m_maxProcess(maxProcess),
      m_minCrossProcess(minCrossProcess),
      m_maxCrossProcess(maxCrossProcess),
      m_pHandler(&handler)
{
}

MediaSizeRangeCondition::MediaSizeRangeCondition(const MediaSizeRangeCondition& other) = default;

MediaSizeRangeCondition::~MediaSizeRangeCondition() = default;

TvkSharedPtr<SettingIdentifier> MediaSizeRangeCondition::GetMediaSizeOptionFeature() const
{
    return MakeTvkShared<SettingIdentifier>(MediaConditionKey::BoundSetting(
        *this, SettingIdentifier(kRangeConditionMediaCol, kRangeConditionSizeOption)));
}

bool MediaSizeRangeCondition::operator==(const MediaSizeRangeCondition& other) const
{
    if (this == &other) {
        return true;
    }
    const SettingIdentifier unbound(kRangeConditionMediaCol, kRangeConditionSizeOption);
    return MediaConditionKey::CompareSharedKey(*this, other, unbound) == MediaConditionKey::KEY_SAME &&
           m_minProcess == other.m_minProcess && m_maxProcess == other.m_maxProcess &&
           m_minCrossProcess == other.m_minCrossProcess && m_maxCrossProcess == other.m_maxCrossProcess;
}

// Lexicographic order: with equal keys and equal minProcess, a maxProcess of 100 sorts before one
// of 200 whatever the cross-process bounds are.
bool MediaSizeRangeCondition::operator<(const MediaSizeRangeCondition& other) const
{
    const SettingIdentifier unbound(kRangeConditionMediaCol, kRangeConditionSizeOption);
    const MediaConditionKey::KeyOrderEnum shared = MediaConditionKey::CompareSharedKey(*this, other, unbound);
    if (shared != MediaConditionKey::KEY_SAME) {
        return shared == MediaConditionKey::KEY_LESS;
    }
    const Dimension* const mine[] = {&m_minProcess, &m_maxProcess, &m_minCrossProcess};
    const Dimension* const theirs[] = {&other.m_minProcess, &other.m_maxProcess, &other.m_minCrossProcess};
    for (int i = 0; i < 3; ++i) {
        if (*mine[i] < *theirs[i]) {
            return true;
        }
        // Not smaller and not equivalent means larger, which settles the order. Equivalent bounds
        // pass the decision to the next one; without this test a later bound could overrule an
        // earlier one.
        if (!mine[i]->IsEquivalent(*theirs[i], kRangeConditionKeyUnit, 0, kRangeConditionRounding)) {
            return false;
        }
    }
    // The last bound needs no equivalence test, since nothing follows it to break a tie.
    return m_maxCrossProcess < other.m_maxCrossProcess;
}

void MediaSizeRangeCondition::Specialize(ConstraintMkII* constraint,
                                         const std::vector<TvkSharedPtr<FeatureInfo>>& infos, unsigned int& index,
                                         bool isTrigger)
{
    // The inherited step goes first because the key reads the bound state object: a condition
    // registered while unbound would compare under the fallback setting.
    MultiValueCondition::Specialize(constraint, infos, index, isTrigger);
    m_pHandler->RegisterMediaSizeRangeCondition(*this);
}

TvkSharedPtr<IConditionMkII> MediaSizeRangeCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new MediaSizeRangeCondition(*this));
}

TvkSharedPtr<IConditionMkII> MediaSizeRangeCondition::CloneToPreSpecializeState() const
{
    // Goes through the constructor instead of copying, so only the constructor's arguments carry
    // over and the value set starts empty again. Clone keeps the whole current state.
    return TvkSharedPtr<IConditionMkII>(new MediaSizeRangeCondition(
        GetConstrainableFeature(), GetComparisonEnum(), m_minProcess, m_maxProcess, m_minCrossProcess,
        m_maxCrossProcess, *m_pHandler, GetConditionOptions(), DCE_MEDIA_SIZE_RANGE));
}

bool MediaSizeRangeCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* range = dynamic_cast<const MediaSizeRangeCondition*>(&other);
    // The kind is checked besides the cast, because a derived object would pass the cast too.
    return range != nullptr && other.GetDerivedClassEnum() == GetDerivedClassEnum() &&
           SimpleCondition::IsEqual(other) && *GetValSet() == *range->GetValSet() &&
           m_minProcess == range->m_minProcess && m_maxProcess == range->m_maxProcess &&
           m_minCrossProcess == range->m_minCrossProcess && m_maxCrossProcess == range->m_maxCrossProcess;
}

void MediaSizeRangeCondition::Dump(bool, std::uint64_t) const {}
