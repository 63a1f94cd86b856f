#include "datamodel/cbrs/cbrcontexts.h"

#include <algorithm>
#include <set>

#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/valset.h"
#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/settings.h"

using namespace DataModelIds;

namespace {

const auto kCbrContextsContext = static_cast<tagFeatureEnum>(610);         // "context"
const auto kCbrContextsUserName = static_cast<tagFeatureEnum>(611);        // "user-name"
const auto kCbrContextsApplications = static_cast<tagFeatureEnum>(612);    // "applications"
const auto kCbrContextsAllBut = static_cast<tagFeatureEnum>(613);          // "applications-all-but"
const auto kCbrContextsUserDomain = static_cast<tagFeatureEnum>(916);      // "user-domain"
const auto kCbrContextsUserSwitch = static_cast<tagFeatureEnum>(625);      // "tkdv-cbr-user-restricted"
const auto kCbrContextsTimeSwitch = static_cast<tagFeatureEnum>(626);      // "tkdv-cbr-time-restricted"
const auto kCbrContextsCreatorName = static_cast<tagFeatureEnum>(628);     // "creator-name-pdl"

// A list counts as given when it is specified and not empty.
bool CbrContextsReadApplications(const Settings& settings, const SettingIdentifier& path, std::vector<ValueId>& values)
{
    ListOfValuesSettingsReference list;
    values.clear();
    if (settings.GetListOfValuesReference(path, list) != SETTING_SPECIFIED || list.GetSize() == 0) {
        return false;
    }
    list.GetVectorOfValues(values);
    return !values.empty();
}

bool CbrContextsLists(const std::vector<ValueId>& values, const ValueId& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

Condition CbrContextsAnd(const Condition& first, const Condition& second)
{
    return first.GetICondition() ? first | second : second;
}

}  // namespace

bool CbrContexts::ReadFromSettings(const SettingIdentifier& item, const Settings& settings, std::int32_t delta,
                                   const ValueId& callingApplication, const std::tm& now)
{
    const SettingIdentifier context(item, kCbrContextsContext);
    m_bHasUserName = settings.GetStringValue(SettingIdentifier(context, kCbrContextsUserName), m_userName) ==
                     SETTING_SPECIFIED;
    settings.GetStringValue(SettingIdentifier(context, kCbrContextsUserDomain), m_userDomain);
    m_callingApplication = callingApplication;
    m_bHasApplications = CbrContextsReadApplications(settings, SettingIdentifier(context, kCbrContextsApplications),
                                          m_applications);
    m_bHasApplicationsAllBut =
        CbrContextsReadApplications(settings, SettingIdentifier(context, kCbrContextsAllBut), m_applicationsAllBut);
    if (m_bHasApplications || m_bHasApplicationsAllBut) {
        m_bApplicationMatched = (m_bHasApplicationsAllBut && !CbrContextsLists(m_applicationsAllBut, callingApplication)) ||
                                (m_bHasApplications && CbrContextsLists(m_applications, callingApplication));
        if (!m_bApplicationMatched) {
            m_bApplies = false;
        }
    }
    if (!CollectTimeWindows(context, settings, delta, m_timeWindows)) {
        m_bHasTimeWindows = false;
        m_bTimeMatched = false;
    } else {
        m_bHasTimeWindows = true;
        const std::int32_t second = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec;
        m_bTimeMatched = std::any_of(m_timeWindows.begin(), m_timeWindows.end(),
                                     [&](const TvkSharedPtr<CbrTimeWindow>& window) {
                                         return window->Matches(now.tm_wday, second);
                                     });
        if (!m_bTimeMatched) {
            m_bApplies = false;
        }
    }
    return m_bHasUserName || m_bHasApplications || m_bHasApplicationsAllBut || m_bHasTimeWindows;
}

bool CbrContexts::IsEqual(const CbrContexts& other) const
{
    const auto sameSet = [](const std::vector<ValueId>& a, const std::vector<ValueId>& b) {
        return std::set<ValueId>(a.begin(), a.end()) == std::set<ValueId>(b.begin(), b.end());
    };
    if (m_bApplies != other.m_bApplies || m_bHasUserName != other.m_bHasUserName ||
        m_userName != other.m_userName || m_userDomain != other.m_userDomain ||
        m_callingApplication != other.m_callingApplication ||
        m_bApplicationMatched != other.m_bApplicationMatched || m_bHasApplications != other.m_bHasApplications ||
        m_bHasApplicationsAllBut != other.m_bHasApplicationsAllBut ||
        m_bHasTimeWindows != other.m_bHasTimeWindows || m_bTimeMatched != other.m_bTimeMatched) {
        return false;
    }
    if (m_bHasApplications && !sameSet(m_applications, other.m_applications)) {
        return false;
    }
    if (m_bHasApplicationsAllBut && !sameSet(m_applicationsAllBut, other.m_applicationsAllBut)) {
        return false;
    }
    return !m_bHasTimeWindows || AreTimeWindowListsEqual(m_timeWindows, other.m_timeWindows);
}

Condition CbrContexts::BuildTriggerCondition() const
{
    Condition trigger;
    if (!m_bApplies) {
        return trigger;
    }
    if (m_bHasUserName) {
        trigger = CbrContextsAnd(trigger, Condition(ConstrainableFeature(kCbrContextsUserSwitch), EQUAL_TO, true,
                                         ConditionOptions()));
    }
    if (m_bHasApplications) {
        trigger = CbrContextsAnd(trigger, Condition(ConstrainableFeature(kCbrContextsCreatorName), EQUAL_TO,
                                         ValSet(m_applications), ConditionOptions()));
    }
    if (m_bHasApplicationsAllBut) {
        trigger = CbrContextsAnd(trigger, Condition(ConstrainableFeature(kCbrContextsCreatorName), NOT_EQUAL_TO,
                                         ValSet(m_applicationsAllBut), ConditionOptions()));
    }
    if (m_bTimeMatched && !m_timeWindows.empty()) {
        trigger = CbrContextsAnd(trigger, Condition(ConstrainableFeature(kCbrContextsTimeSwitch), EQUAL_TO, true,
                                         ConditionOptions()));
    }
    return trigger;
}
