/*
 * Walks a settings tree depth first and compares each member with the capabilities, repairing it
 * if the mode asks for that. Each list first settles its feature references and required members,
 * then tests a member's support before its value, and descends into nested lists. Unsupported
 * members are gathered during the loop and deleted after it, while a wrong value is replaced on
 * the spot. A Run travels by reference through the whole recursion, carrying the mode and the sets
 * of changed settings that are reported once the root returns.
 */
#include "datamodel/translators/settingsvalidator.h"

#include <functional>
#include <limits>
#include <utility>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/attributevaluefactory.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"
#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/handlers/requiredfeaturehandler.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/statusfeaturemanager.h"

using namespace DataModelIds;

namespace {

const char* const kSettingsValidatorSource = "datamodel/translators/settingsvalidator";

// Media names a user may type keep their run-time value in these
// collections even when the capabilities do not list it.
bool IsUserNamedMedia(tagFeatureEnum feature, tagFeatureEnum context)
{
    const int f = static_cast<int>(feature);
    const int c = static_cast<int>(context);
    const bool media = f == 162 || f == 163 || f == 573;  // media, media-key, tkdv-media-or-media-key-name
    // Both halves must match: feature 162 in a context other than these three gives false, and its
    // value is then checked against the supported list like that of other options.
    return media && (c == FEATURE_ENUM_MEDIA_COL || c == FEATURE_ENUM_TKDV_JOB || c == 597);
}

// The replacement of a single value or a range (both ends) outside
// [lower, upper]: the initial value when that lies inside, else the minimum
// when zero lies outside the range, else zero; null when the value is inside.
template <class Bound, class SingleValue, class RangeValue>
std::unique_ptr<AttributeValue> ReplaceOutsideRange(const AttributeValue& value,
                                                    AttributeValue::AttributeValueEnum singleSyntax,
                                                    const Bound& lower, const Bound& upper,
                                                    const std::function<std::unique_ptr<AttributeValue>()>& initial)
{
    // Both bounds are inclusive, and only operator< is used, so Bound needs no other comparison.
    // With 10 to 50, both 10 and 50 are inside and 51 is not.
    const auto in = [&lower, &upper](const Bound& bound) { return !(bound < lower) && !(upper < bound); };
    const auto inside = [&](const AttributeValue& candidate) {
        if (candidate.GetAttributeValueType() == singleSyntax) {
            return in(static_cast<const SingleValue&>(candidate).GetValue());
        }
        // Whatever is not of the single syntax is cast to the range type without a check, so
        // callers must let only these two syntaxes through. A range with one end outside counts as
        // outside as a whole.
        const auto& range = static_cast<const RangeValue&>(candidate);
        return in(range.GetLowerBound()) && in(range.GetUpperBound());
    };
    if (inside(value)) {
        return nullptr;
    }
    // The initial value is built only once a replacement is needed. It must be non-null and of the
    // same syntax as the value, because it goes through the same unchecked casts; InitialValue
    // sees to the syntax.
    std::unique_ptr<AttributeValue> replacement = initial();
    if (!inside(*replacement)) {
        const Bound zero{};
        // For 10 to 50, a value of 70 with an initial value of 5 becomes 10, since zero is below
        // the range. For -5 to 5 with an initial value of 9 it becomes 0. For -50 to -10 it
        // becomes -50, the lower bound and not the end nearest to zero.
        const Bound fallback = zero < lower || upper < zero ? lower : zero;
        if (value.GetAttributeValueType() == singleSyntax) {
            replacement = std::make_unique<SingleValue>(fallback);
        } else {
            // Both ends collapse onto the fallback, so the new range covers a single point and
            // keeps nothing of the old one, not even an end that was inside.
            replacement = std::make_unique<RangeValue>(fallback, fallback);
        }
        replacement->SetIsSpecified(true);
    }
    return replacement;
}

bool IsRepairMode(SettingsValidator::SettingsValidatorModeEnum mode)
{
    // The enum declares no enumerators, so the modes are compared as plain numbers. A mode of 0 or
    // 3 therefore only inspects.
    return mode == 1 || mode == 2;
}

}  // namespace

SettingsValidator::SettingsValidator(CapabilitiesManager* capabilities,
                                     std::unique_ptr<SettingsValidationAttributeFilter> filter, Settings& settings)
    : m_pCapabilities(capabilities), m_pFilter(std::move(filter)), m_settings(settings)
{
}

SettingsValidator::~SettingsValidator() = default;

// Works out whether this tree is the one that carries status features, which changes how
// IsMemberSupported judges them. Current settings qualify only while the status manager uses
// current settings, and default settings only while it does not, so the two kinds never qualify
// together.
bool SettingsValidator::DoSettingsHoldStatusFeatures() const
{
    const StatusFeatureManager* status = m_settings.GetStatusFeatureManagerPtr();
    if (status == nullptr) {
        return false;
    }
    if (m_settings.GetSettingsKind() == SETTINGS_CURRENT) {
        return status->GetUseCurrentSettings();
    }
    if (m_settings.GetSettingsKind() != SETTINGS_DEFAULT || status->GetUseCurrentSettings()) {
        return false;
    }
    // The context value is read as a defaults kind only here, after the settings are known to be
    // default settings.
    const auto kind = static_cast<DefaultSettingsEnum>(m_settings.GetContextValue());
    if (kind == DEFAULT_SETTINGS_ACTIVE) {
        return true;
    }
    // A standard or overridden layer counts only while it is the active kind. If the active kind
    // is DEFAULT_SETTINGS_STANDARD, the standard layer gives true and the overridden layer gives
    // false.
    return (kind == DEFAULT_SETTINGS_STANDARD || kind == DEFAULT_SETTINGS_OVERRIDDEN) &&
           kind == m_pCapabilities->GetServices().GetDefaultSettingsRef().GetActiveDefaultsKind();
}

void SettingsValidator::ValidateSettings(SettingsValidatorModeEnum mode,
                                         FeatureServices::EnforceRequiredFeaturesEnum enforce)
{
    const ScopedExecutionContext context(31635, kSettingsValidatorSource, "SettingsValidator::ValidateSettings",
                                         __LINE__);
    ListValue& root = GetListOfAttributesFromSettings(m_settings);
    // An unspecified root ends the run before anything is looked up or reported, but only if the
    // filter wants specified values alone and not all features. The member loop applies the same
    // test at each level.
    if (!root.IsSpecified() && m_pFilter->m_valueScope == AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY &&
        !m_pFilter->m_allFeatures) {
        return;
    }
    // These answers are taken once and hold for the whole walk. The initializers follow the order
    // of the fields in Run, so a field added or moved there must be matched here.
    Run run{IsRepairMode(mode),
            !m_settings.AreNotificationsPermanentlyDisabled() && m_settings.HasObservers(),
            enforce,
            DoSettingsHoldStatusFeatures(),
            SetOfSettingIds(),
            SetOfSettingIds()};
    const SettingIdentifier rootIdentifier;
    // The root has an empty identifier under both names. The null references make the first list
    // fetch its own, and false says that nothing above it is unspecified.
    ValidateAttributeList(root, rootIdentifier, rootIdentifier, FeaturesReference(), FeaturesReference(), false, run);
    if (run.notify) {
        // Value changes go out in one set after the walk, when all repairs are done. In an
        // inspecting run this set is empty, but the set of specified collections below can still
        // have entries, because it is filled regardless of the mode.
        m_settings.ReportSettingsChanged(run.valueChanged, FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED));
        if (m_settings.AreNotificationsEnabled()) {
            m_settings.ReportSettingsChanged(run.parentSpecified,
                                             FeatureChangeId(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED));
        }
    }
}

void SettingsValidator::ValidateAttributeList(ListValue& list, const SettingIdentifier& reporting,
                                              const SettingIdentifier& capability, FeaturesReference supported,
                                              FeaturesReference userDefinable, bool unspecifiedAncestor, Run& run)
{
    // A collection has capabilities of its own; a list of values takes its
    // collection's.
    const bool isContext = list.GetAttributeValueType() == AttributeValue::AVTE_LISTOFATTRIBUTES;
    if (isContext || !supported) {
        bool foundByFallBack = false;
        bool copied = false;
        // The references are by-value parameters, so replacing them here affects this list and
        // those below it, not the caller's or a sibling's. A list of values keeps the inherited
        // ones and looks them up only if they are null.
        supported = FeaturesReference(new ListOfFeaturesSettingsReference(
            m_pCapabilities->GetSupportedFeaturesReference(capability, foundByFallBack, copied,
                                                           !run.settingsHoldStatus, false)));
    }
    if (isContext || !userDefinable) {
        userDefinable = FeaturesReference(
            new ListOfFeaturesSettingsReference(m_pCapabilities->GetUserDefinableFeatures(capability)));
    }
    // Once a list on the path is unspecified, the flag stays true for everything beneath it. A
    // specified value under an unspecified collection thus counts as not in effect.
    unspecifiedAncestor = unspecifiedAncestor || !list.IsSpecified();
    if (run.enforce != 1 && !unspecifiedAncestor && isContext) {
        // Enforcement comes before the iterator is created, so a member added to this collection
        // at this point is present when the loop starts. The cast to ListOfAttributes relies on
        // the isContext test above.
        if (run.enforce == 2) {
            RequiredFeatureHandler::RequiredFeaturesSettingsValidation(m_settings, *m_pCapabilities, reporting,
                                                                       capability, run.repairs,
                                                                       static_cast<const ListOfAttributes*>(&list));
        } else {
            run.parentSpecified.InsertSetting(reporting);
        }
    }

    // Deletion waits until the loop is over, so that the list does not lose members under its own
    // iterator.
    Problems problems;
    for (auto it = list.GetIterator(); list.IsValid(*it); list.Increment(*it)) {
        Attribute* attribute = list.GetAttribute(*it);
        AttributeValue* value = attribute != nullptr ? attribute->GetAttributeValue() : nullptr;
        if (value == nullptr) {
            continue;
        }
        if (!value->IsSpecified() && m_pFilter->m_valueScope == AttributeFilter::VALUE_SCOPE_SPECIFIED_ONLY &&
            !m_pFilter->m_allFeatures) {
            continue;
        }
        const AttributeId& id = attribute->GetAttributeId();
        // Each member gets two identifiers, built on the two names of its parent. They must be
        // passed on as a pair: messages and initial values go by the first, look-ups and filter
        // questions by the second.
        const SettingIdentifier memberReporting = m_settings.BuildSettingIdentifierInContext(reporting, id, false);
        const SettingIdentifier memberCapability = m_settings.BuildSettingIdentifierInContext(capability, id, true);
        if (!memberReporting.IsFeatureIdentifier() || !memberCapability.IsFeatureIdentifier() ||
            memberReporting.IsFeatJob()) {
            continue;
        }
        const bool supportChecked = m_pFilter->IsSupportValidationIncluded(memberCapability);
        const bool valuesChecked = m_pFilter->IsValueValidationIncluded(memberCapability);
        // With m_allFeatures set, a member passes here even if neither check applies, but the
        // tests below still follow the two flags, so it is then left as it is.
        if (!m_pFilter->m_allFeatures && !supportChecked && !valuesChecked) {
            continue;
        }
        // Support is judged only for features directly in a collection; the items of a list of
        // values skip this step. It precedes the value check because an unsupported member is
        // going to be removed, and checking its value or descending into it would be wasted.
        if (isContext && supportChecked && id.GetAttributeIdType() == AttributeId::ATTRID_FEATURE) {
            const auto& feature = static_cast<const FeatureId&>(id);
            if (!IsMemberSupported(feature, *value, memberCapability, supported, unspecifiedAncestor, run)) {
                // A specified member under an unspecified collection is recorded as not in effect,
                // just like an unspecified member under a specified one. Only the in-effect kind
                // adds to the value changes during removal.
                const std::int32_t kind = value->IsSpecified() && !unspecifiedAncestor
                                              ? UnsupportedFeatureProblem::UNSUPPORTED_AND_IN_EFFECT
                                              : UnsupportedFeatureProblem::UNSUPPORTED_AND_NOT_IN_EFFECT;
                problems.emplace_back(new UnsupportedFeatureProblem(
                    reporting, TvkSharedPtr<const FeatureId>(new FeatureId(feature)), memberReporting, kind));
                continue;
            }
        }
        if (!valuesChecked) {
            continue;
        }
        // Nested lists are finished, their own removals included, before this list removes
        // anything. The unspecified state goes down with the call, and the shared Run collects the
        // results of all levels.
        if (value->IsList()) {
            ValidateAttributeList(value->GetListValue(), memberReporting, memberCapability, supported, userDefinable,
                                  unspecifiedAncestor, run);
        } else {
            ValidateValueAgainstCapabilities(*value, memberReporting, memberCapability, userDefinable,
                                             unspecifiedAncestor, run);
        }
    }
    // An inspecting run drops the gathered problems here, so they have no effect outside this
    // call.
    if (run.repairs) {
        RemoveUnsupportedMembers(list, capability, problems, run);
    }
}

bool SettingsValidator::IsMemberSupported(const FeatureId& feature, const AttributeValue& value,
                                          const SettingIdentifier& memberCapability,
                                          const FeaturesReference& supported, bool unspecifiedAncestor,
                                          const Run& run)
{
    bool isSupported = false;
    if (run.settingsHoldStatus && m_pCapabilities->IsStatusFeature(feature)) {
        // These settings hold what the device reports.
        isSupported = value.IsSpecified() && !unspecifiedAncestor;
    } else {
        isSupported = supported->GetAsSharedFeatureIdIndexedSets().IsFeatureIdInAnySet(feature);
    }
    // This second chance applies to both branches above. A feature missing from the supported sets
    // still passes if it has an is-supported capability that is found and answers true; a
    // capability that is not found counts as no.
    if (!isSupported && CapabilityId::DoesCapabilityIdExist(feature, CAPTYPE_IS_SUPPORTED)) {
        bool found = false;
        const bool answer =
            m_pCapabilities->GetIsSupportedCapabilityValue_ThisIsNotATestForIsSupported(memberCapability, &found);
        isSupported = found && answer;
    }
    return isSupported;
}

void SettingsValidator::RemoveUnsupportedMembers(ListValue& list, const SettingIdentifier& capability,
                                                 const Problems& problems, Run& run)
{
    for (const TvkSharedPtr<UnsupportedFeatureProblem>& problem : problems) {
        // The member is looked up again by feature, because the problem holds identifiers and no
        // pointer into the list. One that is no longer there is skipped.
        Attribute* member = list.GetAttribute(problem->GetFeature());
        if (member == nullptr) {
            continue;
        }
        if (run.notify && problem->GetKind() == UnsupportedFeatureProblem::UNSUPPORTED_AND_IN_EFFECT) {
            run.valueChanged.InsertSetting(capability);
        }
        SetOfSettingIds removed;
        // The identifiers of the member and of everything below it must be collected before the
        // deletion, since the subtree can't be read afterwards. The same set then serves both the
        // report and the revoking of notifications.
        removed.InsertSetting(problem->GetFeatureIdentifier());
        const AttributeValue* value = member->GetAttributeValue();
        if (value != nullptr && value->IsList()) {
            m_settings.CollectSettingIdsOfList(problem->GetFeatureIdentifier(), value->GetListValue(), removed);
        }
        list.DeleteAttribute(member);
        if (m_settings.AreNotificationsEnabled() && !list.IsEmpty()) {
            m_settings.ReportSettingsChanged(removed, FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED));
        }
        RevokeNotificationsForDeletedSettings(m_settings, removed);
    }
}

void SettingsValidator::ValidateValueAgainstCapabilities(AttributeValue& value, const SettingIdentifier& reporting,
                                                         const SettingIdentifier& capability,
                                                         const FeaturesReference& userDefinable,
                                                         bool unspecifiedAncestor, Run& run)
{
    // A feature can have several capability types, and they are applied in turn. A repair is
    // assigned before the next type is tried, so later checks see the repaired value; an
    // inspecting run tests the original each time.
    for (const CapabilityTypeEnum type : CapabilityId::GetCapabilityTypeList(capability.GetLeafFeatureEnum())) {
        std::unique_ptr<AttributeValue> replacement;
        bool keepUnspecified = false;
        switch (type) {
        case CAPTYPE_INT_RANGE:
            replacement = ReplaceOutOfIntegerRange(value, reporting, capability);
            break;
        case CAPTYPE_DIMENSION_RANGE:
            replacement = ReplaceOutOfDimensionRange(value, reporting, capability);
            break;
        case CAPTYPE_SUPPORTED_VALUES:
            replacement = ReplaceUnsupportedOption(value, reporting, capability, userDefinable, keepUnspecified);
            break;
        default:
            break;
        }
        if (!replacement) {
            continue;
        }
        // The old state is saved before Assign, because the decision to report a change further
        // down depends on it.
        const bool wasSpecified = value.IsSpecified();
        if (!wasSpecified) {
            // A repair does not turn an unspecified value into a specified one, even though the
            // range fallback arrives marked as specified. In the other direction, a specified
            // value that is required and in effect stays specified, unless keepUnspecified forbids
            // it.
            replacement->SetIsSpecified(false);
        } else if (!replacement->IsSpecified() && !keepUnspecified && !unspecifiedAncestor &&
                   m_pCapabilities->IsRequired(capability, false)) {
            replacement->SetIsSpecified(true);
        }
        if (run.repairs) {
            value.Assign(*replacement);
            // Only a value that was specified and in effect is noted as changed. Repairs of other
            // values are made without a notice.
            if (run.notify && !unspecifiedAncestor && wasSpecified) {
                run.valueChanged.InsertSetting(reporting);
            }
        }
    }
}

// Asks the settings for the initial value and falls back on a newly made value of the same type if
// there is none or its type differs. The matching type is what lets the callers cast the result
// without a check.
std::unique_ptr<AttributeValue> SettingsValidator::InitialValue(const AttributeValue& value,
                                                                const SettingIdentifier& reporting) const
{
    // The item id is handed over as a raw pointer, so its owner has to live until the initial
    // value has been created.
    TvkUniquePtr<ListOfValuesItemId> item;
    const SettingId& setting = reporting.GetSetting(item);
    std::unique_ptr<AttributeValue> initial = m_settings.CreateInitialAttributeValue(reporting, setting, item.get(),
                                                                                     false);
    if (!initial || initial->GetAttributeValueType() != value.GetAttributeValueType()) {
        initial = AttributeValueFactory::CreateAttributeValue(value.GetAttributeValueType());
    }
    return initial;
}

std::unique_ptr<AttributeValue> SettingsValidator::ReplaceOutOfIntegerRange(const AttributeValue& value,
                                                                            const SettingIdentifier& reporting,
                                                                            const SettingIdentifier& capability)
{
    // Other syntaxes are left alone, which also guards the casts in ReplaceOutsideRange. A setting
    // for which no range is found keeps its value.
    if (value.GetAttributeValueType() != AttributeValue::AVTE_INTEGER &&
        value.GetAttributeValueType() != AttributeValue::AVTE_RANGEOFINTEGER) {
        return nullptr;
    }
    std::int32_t lower = std::numeric_limits<std::int32_t>::min();
    std::int32_t upper = std::numeric_limits<std::int32_t>::max();
    if (!m_pCapabilities->GetIntegerRange(capability, lower, upper)) {
        return nullptr;
    }
    return ReplaceOutsideRange<std::int32_t, IntegerValue, RangeOfIntegerValue>(
        value, AttributeValue::AVTE_INTEGER, lower, upper, [&] { return InitialValue(value, reporting); });
}

std::unique_ptr<AttributeValue> SettingsValidator::ReplaceOutOfDimensionRange(const AttributeValue& value,
                                                                              const SettingIdentifier& reporting,
                                                                              const SettingIdentifier& capability)
{
    if (value.GetAttributeValueType() != AttributeValue::AVTE_DIMENSION &&
        value.GetAttributeValueType() != AttributeValue::AVTE_RANGEOFDIMENSION) {
        return nullptr;
    }
    Dimension lower;
    Dimension upper;
    if (!m_pCapabilities->GetDimensionRange(capability, lower, upper, false)) {
        return nullptr;
    }
    // The same rule as for integers, with a default-constructed Dimension as zero. The lambda
    // captures by reference, which holds because it is called only before this return completes.
    return ReplaceOutsideRange<Dimension, DimensionValue, RangeOfDimensionValue>(
        value, AttributeValue::AVTE_DIMENSION, lower, upper, [&] { return InitialValue(value, reporting); });
}

std::unique_ptr<AttributeValue> SettingsValidator::ReplaceUnsupportedOption(const AttributeValue& value,
                                                                            const SettingIdentifier& reporting,
                                                                            const SettingIdentifier& capability,
                                                                            const FeaturesReference& userDefinable,
                                                                            bool& keepUnspecified)
{
    keepUnspecified = false;
    if (value.GetAttributeValueType() != AttributeValue::AVTE_OPTION ||
        static_cast<const OptionValue&>(value).GetValue().GetAttributeIdType() != AttributeId::ATTRID_VALUEID) {
        return nullptr;
    }
    const ValueId& current = static_cast<const OptionValue&>(value).GetValueIdValueStaticCast();
    const FeatureId feature(capability.GetLeafFeatureEnum());
    // A user-definable feature keeps a dynamically generated value or a user-named medium, so this
    // test must come before the look-up of supported values, where such a value may be missing.
    if (userDefinable && userDefinable->IsFeatureIdInList(feature) &&
        (current.IsDynamicallyGeneratedAttributeId() ||
         IsUserNamedMedia(feature.GetFeatureEnum(), capability.GetContextFeatureEnum()))) {
        return nullptr;
    }
    bool found = false;
    const ListOfValuesSettingsReference supported = m_pCapabilities->GetSupportedValuesReference(capability, &found);
    // The unspecified value is accepted without being listed, so this method does not replace it
    // even for a required feature.
    if (current.GetValueEnum() == VALUE_ENUM_UNSPECIFIED || supported.IsValueIdInList(current)) {
        return nullptr;
    }
    std::unique_ptr<AttributeValue> initial = InitialValue(value, reporting);
    const auto& initialOption = static_cast<const OptionValue&>(*initial);
    const bool initialHoldsValue = initialOption.GetValue().GetAttributeIdType() == AttributeId::ATTRID_VALUEID;
    // The candidates are tried in order: a supported initial value, then an unspecified initial
    // value if the feature is not required, then the first supported value if it is. With A and B
    // supported, C set and an unsupported initial value D, a required feature becomes A and an
    // optional one becomes unspecified.
    if (initialHoldsValue && supported.IsValueIdInList(initialOption.GetValueIdValueStaticCast())) {
        return initial;
    }
    const bool initialUnspecified =
        !initialHoldsValue || initialOption.GetValueIdValueStaticCast().GetValueEnum() == VALUE_ENUM_UNSPECIFIED;
    const bool required = m_pCapabilities->IsRequired(capability, false);
    if (initialUnspecified && !required) {
        return initial;
    }
    if (required && supported.GetSize() != 0) {
        const auto first = supported.GetIterator();
        return std::make_unique<OptionValue>(supported.GetValue(*first));
    }
    // Reached by an optional feature whose initial value is unsupported, or by a required one with
    // no supported values. The flag matters in the second case: without it the caller would mark
    // the unspecified value as specified because the feature is required.
    keepUnspecified = true;
    auto unspecified = std::make_unique<OptionValue>(ValueId(VALUE_ENUM_UNSPECIFIED));
    unspecified->SetIsSpecified(false);
    return unspecified;
}
