/*
 * Finds which supported media sizes satisfy a condition on page size and keeps those answers
 * current. A change of the supported sizes arrives in ProcessNotification and goes to the derived
 * class, whose registry recomputes the affected value sets through CollectSupportedMediaSizes.
 * That walk resolves each value with GetPageSize and lets a predicate of the derived class decide.
 * The sets are refilled in place, so each condition that shares one sees the new content without
 * registering again.
 */
#include "datamodel/handlers/mediasizeconditionhandlerbase.h"

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"

using namespace DataModelIds;

namespace {

constexpr auto kMediaSizeHandlersSizeOption = static_cast<tagFeatureEnum>(168);

}  // namespace

MediaSizeConditionHandlerBase::MediaSizeConditionHandlerBase(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

MediaSizeConditionHandlerBase::~MediaSizeConditionHandlerBase() = default;

void MediaSizeConditionHandlerBase::RegisterForIntegrateSourceDataChanges(
    DataModelObserverInterfaces& observerInterfaces)
{
    // Observes the capabilities, not the current settings: choosing another medium does not
    // recompute anything, a new list of supported sizes does.
    observerInterfaces.RegisterObserver(
        *this, SettingsInstanceId(SETTINGS_CAPABILITIES),
        SettingIdentifier(FEATURE_ENUM_ANY, FEATURE_ENUM_MEDIA_COL, kMediaSizeHandlersSizeOption),
        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_VALUES_SUPPORTED_SYNC);
}

void MediaSizeConditionHandlerBase::ProcessNotification(const INotification& notification,
                                                        std::uint32_t /*deliveryNumber*/)
{
    // Changes come bundled or singly and both are handled; notifications of other types are
    // ignored. A setting that occurs twice in a bundle is recomputed twice, with the same result.
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext())) {
                RefreshRegisteredConditions(change->GetSettingIdWithContext());
            }
        }
    } else if (const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification)) {
        RefreshRegisteredConditions(change->GetSettingIdWithContext());
    }
}

PageSize MediaSizeConditionHandlerBase::GetPageSize(const ValueId& value)
{
    // Only a size the application offers: its table, like ours, answers a
    // stand-in size for a value it lacks.
    if (m_pApplicationServices != nullptr && m_pApplicationServices->IsPageSizeAvailable(value)) {
        const PageSize size = m_pApplicationServices->GetPageSize(value);
        // An empty size from the application counts as no answer, and the search goes on in the
        // size table.
        if (size != PageSize()) {
            return size;
        }
    }
    if (!m_pPageSizes) {
        m_pPageSizes = std::make_unique<PageSizeDictionary>(nullptr, true);
    }
    // The table answers "na-letter" for a value it lacks: such a value has
    // no page size here.
    if (!m_pPageSizes->Exists(value)) {
        return PageSize();
    }
    return PageSize(*m_pPageSizes, m_pPageSizes->GetPageSizeEntryRef(value));
}

bool MediaSizeConditionHandlerBase::AddsUnspecified(tagComparisonEnum comparison,
                                                    ConditionOptions::TreatmentOfUnspecifiedEnum treatment)
{
    // The remaining pairs give false, for example EQUAL_TO with AND_VALUE_IS_NOT_UNSPECIFIED.
    return (comparison == EQUAL_TO && treatment == ConditionOptions::OR_VALUE_IS_UNSPECIFIED) ||
           (comparison == NOT_EQUAL_TO && treatment == ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED);
}

// Has to run after the condition's values are computed, because CollectSupportedMediaSizes clears
// the set first. That walk skips both values, so whether they are in the set depends on
// AddsUnspecified alone.
void MediaSizeConditionHandlerBase::AddUnspecifiedValues(ValSet& values)
{
    values.Add(ValueId(VALUE_ENUM_UNSPECIFIED));
    values.Add(ValueId(static_cast<tagValueEnum>(DataModelValues::VAL_MIXED_SIZES)));
}

void MediaSizeConditionHandlerBase::CollectSupportedMediaSizes(const SettingIdentifier& setting, ValSet& values,
                                                               const std::function<bool(const PageSize&)>& matches)
{
    // Cleared before the check for the integrator, so that without one the set ends up empty and
    // does not keep sizes from an earlier run.
    values.Clear();
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    if (capabilities == nullptr) {
        return;
    }
    const ListOfValuesSettingsReference supported = capabilities->GetSupportedValuesReference(setting, nullptr);
    for (auto it = supported.GetIterator(); supported.IsValid(*it); supported.Increment(*it)) {
        const ValueId& value = supported.GetValue(*it);
        if (value.GetValueEnum() == VALUE_ENUM_UNSPECIFIED ||
            value.GetValueEnum() == DataModelValues::VAL_MIXED_SIZES) {
            continue;
        }
        const PageSize size = GetPageSize(value);
        // The test for an empty size comes first, so the predicate is not asked about a size
        // without dimensions or type.
        if (size != PageSize() && matches(size)) {
            // The identifier added is the one the page size itself reports, not the one read from
            // the list.
            values.Add(size.GetValueId());
        }
    }
}
