/*
 * Dispatches on the value syntax recorded for a body and wraps the matching condition in a handle.
 * The test word is resolved on the way, and that step can itself add a value or an option, so it
 * has to run before the values are counted or the options are read. Bodies without a value syntax
 * are tried as presence tests, media-size ranges, media-size types and tray types, in that order.
 * An empty handle means nothing was built; the stored reason tells a missing handler from a body
 * that asks for nothing.
 */
#include "constraintengine/conditionbuilder.h"

#include <utility>

#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintxmlvocabulary.h"
#include "constraintengine/contextset.h"
#include "constraintengine/disablecondition.h"
#include "constraintengine/iconditionmkii.h"
#include "constraintengine/mediasizerangecondition.h"
#include "constraintengine/mediasizetypecondition.h"
#include "constraintengine/traytypecondition.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/translators/cpsssyntax.h"

using namespace DataModelIds;

namespace {

// The wildcard feature (a body without an "attribute") has no syntax.
std::int32_t ConditionBuilderFeatureSyntax(const FeatureId& feature)
{
    // The wildcard is tested first so that its syntax is never asked for. With kNoValueSyntax it
    // counts neither as a length feature nor as a set-of feature.
    return feature.IsWildcard() ? ConditionBuilder::kNoValueSyntax : feature.GetCpssSyntax().GetSyntaxEnum();
}

}  // namespace

const char* const ConditionBuilder::kLacksMediaSizeHandlers =
    "its media-size condition needs the data model's rule handlers, which it has not";
const char* const ConditionBuilder::kLacksTrayHandler =
    "its tray-type condition needs the data model's tray handler, which it has not";

ConditionBuilder::ConditionBuilder(const XmlConstraintServices& services, CXString relationshipId)
    : m_services(services), m_relationshipId(std::move(relationshipId))
{
}

// m_feature must be filled in before this call, because its syntax decides how the bounds are
// read. Just one of the two range members is written, and m_valueSyntax records which one
// CreateCondition has to use.
void ConditionBuilder::SetRange(std::int32_t lower, std::int32_t upper)
{
    if (ConditionBuilderFeatureSyntax(m_feature) == CpssSyntax::ECPSS_DIMENSION) {
        m_lengthRange = RangeOfDimension(Dimension(lower, 7), Dimension(upper, 7));
        m_valueSyntax = CpssSyntax::ECPSS_RANGEOFDIMENSION;
    } else {
        m_integerRange = RangeOfInteger(lower, upper);
        m_valueSyntax = CpssSyntax::ECPSS_RANGE;
    }
}

// Call this once per build: with a keyword value and one of the two "unspecified" tests, each call
// appends another VALUE_ENUM_UNSPECIFIED to m_values.
tagComparisonEnum ConditionBuilder::GetComparison()
{
    const bool orUnspecified = ConstraintXmlVocabulary::IsWord(m_test, "absent-or-equal-to");
    if (orUnspecified || ConstraintXmlVocabulary::IsWord(m_test, "present-and-not-equal-to")) {
        if (m_valueSyntax == CpssSyntax::ECPSS_KEYWORD) {
            m_values.push_back(VALUE_ENUM_UNSPECIFIED);
        } else {
            // m_options is the left operand, so a treatment of unspecified that it already carries
            // wins over the one derived from the test.
            m_options = m_options | ConditionOptions(orUnspecified ? ConditionOptions::OR_VALUE_IS_UNSPECIFIED
                                                                   : ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED);
        }
    }
    return ConstraintXmlVocabulary::ComparisonForTest(m_test);
}

ConstrainableFeature ConditionBuilder::MakeConstrainableFeature(const FeatureId& feature,
                                                                const std::vector<SettingIdentifier>& contexts) const
{
    // Without contexts the feature stands alone; an empty ContextSet is not attached to it.
    if (contexts.empty()) {
        return ConstrainableFeature(feature);
    }
    const TvkSharedPtr<ContextSet> set = MakeTvkShared<ContextSet>();
    for (const SettingIdentifier& context : contexts) {
        set->Add(SettingIdentifier(context));
    }
    return ConstrainableFeature(feature, set, SET_INCLUDE);
}

// True for features that hold several keywords or enums at once. These are compared with a ValSet
// even when there is just one value.
bool ConditionBuilder::IsSetOfFeature() const
{
    const std::int32_t syntax = ConditionBuilderFeatureSyntax(m_feature);
    return syntax == CpssSyntax::ECPSS_1SETOF_KEYWORD || syntax == CpssSyntax::ECPSS_1SETOF_ENUM;
}

Condition ConditionBuilder::CreateCondition()
{
    // Cleared first so that LacksConditionHandler speaks for this build and not for an earlier
    // one.
    m_lackingHandlerReason = nullptr;
    const ConstrainableFeature feature = MakeConstrainableFeature(m_feature, m_contexts);
    switch (m_valueSyntax) {
        case CpssSyntax::ECPSS_INTEGER:
            // The options are passed by reference, so the constructor sees what GetComparison adds
            // to m_options, whatever order the arguments are evaluated in. The other cases that
            // call it inside the argument list depend on this too.
            return Condition(feature, GetComparison(), static_cast<int>(m_integerValue), m_options);
        case CpssSyntax::ECPSS_BOOLEAN:
            return Condition(feature, GetComparison(), m_booleanValue, m_options);
        case CpssSyntax::ECPSS_KEYWORD:
            return CreateKeywordCondition(feature);
        case CpssSyntax::ECPSS_TEXT:
            return Condition(feature, GetComparison(), m_textValue, m_options);
        case CpssSyntax::ECPSS_RANGE:
            return Condition(feature, GetComparison(), m_integerRange, m_options);
        case CpssSyntax::ECPSS_DIMENSION:
            return Condition(feature, GetComparison(), m_lengthValue, m_options);
        case CpssSyntax::ECPSS_RANGEOFDIMENSION:
            return Condition(feature, GetComparison(), m_lengthRange, m_options);
        case CpssSyntax::ECPSS_COLLECTION: {
            const tagComparisonEnum comparison = GetComparison();
            return Condition(feature, comparison, MakeConstrainableFeature(m_secondFeature, m_secondContexts),
                             m_options);
        }
        case kNoValueSyntax:
            return CreateSpecialCondition(feature);
        default:
            // Other syntaxes give an empty handle with no reason stored, so they do not count as
            // lacking a handler.
            return Condition();
    }
}

Condition ConditionBuilder::CreateKeywordCondition(const ConstrainableFeature& feature)
{
    // Must come before the size test. One keyword with "absent-or-equal-to" becomes two values
    // here, so the condition is built over a set and not over the single keyword.
    const tagComparisonEnum comparison = GetComparison();
    if (m_values.size() == 1 && !IsSetOfFeature()) {
        // The cast selects the constructor for option values; the bare std::int32_t would be taken
        // as an integer value.
        return Condition(feature, comparison, static_cast<tagValueEnum>(m_values.front()), m_options);
    }
    ValSet values;
    for (const std::int32_t value : m_values) {
        values.Add(ValueId(static_cast<tagValueEnum>(value)));
    }
    return Condition(feature, comparison, values, m_options);
}

Condition ConditionBuilder::CreateSpecialCondition(const ConstrainableFeature& feature)
{
    // The syntax is kNoValueSyntax on this path, so the two "unspecified" tests change m_options
    // and leave m_values alone.
    const tagComparisonEnum comparison = GetComparison();
    if (ConstraintXmlVocabulary::IsWord(m_test, "absent") || ConstraintXmlVocabulary::IsWord(m_test, "present")) {
        if (!IsSetOfFeature()) {
            return Condition(feature, comparison, VALUE_ENUM_UNSPECIFIED, m_options);
        }
        return Condition(feature, comparison, ValSet(VALUE_ENUM_UNSPECIFIED), m_options);
    }
    // Four zeros mean that no range was given. One bound other than zero is enough: {0, 21000, 0,
    // 0} counts as a range.
    const bool hasRange = m_mediaSizeRange[0] != 0 || m_mediaSizeRange[1] != 0 || m_mediaSizeRange[2] != 0 ||
                          m_mediaSizeRange[3] != 0;
    if (hasRange) {
        if (m_services.m_pMediaSizeRangeConditionHandler == nullptr) {
            return LackHandler(kLacksMediaSizeHandlers);
        }
        const MediaSizeRangeCondition range(
            feature, comparison, Dimension(m_mediaSizeRange[0], 7), Dimension(m_mediaSizeRange[1], 7),
            Dimension(m_mediaSizeRange[2], 7), Dimension(m_mediaSizeRange[3], 7),
            *m_services.m_pMediaSizeRangeConditionHandler, m_options, IConditionMkII::DCE_MEDIA_SIZE_RANGE);
        // The handle clones the local condition, which is destroyed on return.
        return Condition(range);
    }
    // A tray type is considered only when the body names no page-size types. Values other than the
    // two tested here, kNoTrayType among them, build nothing.
    if (m_pageSizeTypes.empty()) {
        if (m_trayType == TRAY_TYPE_MEDIA_TYPE || m_trayType == TRAY_TYPE_TRAY) {
            if (m_services.m_pTrayMediaTypeHandler == nullptr) {
                return LackHandler(kLacksTrayHandler);
            }
            const TrayTypeCondition tray(feature, comparison, static_cast<TrayTypeEnum>(m_trayType),
                                         *m_services.m_pTrayMediaTypeHandler, m_options);
            return Condition(tray);
        }
        return Condition();
    }
    if (m_services.m_pMediaSizeTypeConditionHandler == nullptr) {
        return LackHandler(kLacksMediaSizeHandlers);
    }
    std::vector<PageSizeTypeEnum> types;
    for (const std::int32_t type : m_pageSizeTypes) {
        types.push_back(static_cast<PageSizeTypeEnum>(type));
    }
    const MediaSizeTypeCondition typed(feature, comparison, types, *m_services.m_pMediaSizeTypeConditionHandler,
                                       m_options, IConditionMkII::DCE_MEDIA_SIZE_TYPE);
    return Condition(typed);
}

Condition ConditionBuilder::LackHandler(const char* reason)
{
    // Only the pointer is kept, so the reason must be text that outlives the builder, as the two
    // static constants do.
    m_lackingHandlerReason = reason;
    return Condition();
}

// Uses just the feature and its contexts, with an empty value set. The test, values and options of
// the body have no influence.
TvkSharedPtr<IConditionMkII> ConditionBuilder::CreateDisableCondition()
{
    return TvkSharedPtr<IConditionMkII>(
        new DisableCondition(MakeConstrainableFeature(m_feature, m_contexts), SET_INCLUDE, ValSet()));
}

void ConditionBuilder::ApplyUiStateRestrictions(ConstraintMkIIOptions& options) const
{
    for (const CXString& state : m_uiStates) {
        ConstraintMkIIOptions::DisableBehaviorEnum behavior;
        // The behaviour has no value until the lookup succeeds, so it is read only inside this
        // branch. Words that are not recognised are skipped.
        if (ConstraintXmlVocabulary::DisableBehaviorForUiState(state, behavior)) {
            options = options | ConstraintMkIIOptions(behavior);
        }
    }
}
