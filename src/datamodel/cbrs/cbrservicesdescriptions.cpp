// The texts of the restriction services: the engine's message for a
// restricted setting and the job monitor's report of all restrictions.
#include <algorithm>
#include <set>

#include "datamodel/cbrs/cbrfeaturegroup.h"
#include "datamodel/cbrs/cbrservices.h"
#include "datamodel/cbrs/cbrtimewindowdescription.h"
#include "toolbelt/productstringloader.h"

using namespace DataModelIds;

namespace {

constexpr std::uint32_t kCbrTextRestrictedValues = 2959;
constexpr std::uint32_t kCbrTextPublic = 4173;
constexpr std::uint32_t kCbrTextPrivate = 564;
constexpr std::uint32_t kCbrTextTimes = 3878;
constexpr std::uint32_t kCbrTextApplications = 2842;
constexpr std::uint32_t kCbrTextAllButApplications = 1721;
constexpr std::int32_t kCbrValuePublic = 8785;   // "save-context" "public"
constexpr std::int32_t kCbrValuePrivate = 8786;  // "save-context" "private"

CXString CbrTextHeaded(const ProductStringLoader& strings, std::uint32_t heading, const std::u16string& list)
{
    return CXString(std::u16string(strings.LoadStringW(heading).GetString()) + u" " + list);
}

std::set<tagValueEnum> CbrTextWithoutUnspecified(std::set<tagValueEnum> values)
{
    values.erase(VALUE_ENUM_UNSPECIFIED);
    return values;
}

CXString CbrTextFeatureName(const ProductStringLoader& strings, const FeatureId& feature)
{
    return strings.GetStringForFeature(static_cast<std::int32_t>(feature.GetFeatureEnum()));
}

}  // namespace

void CbrServices::GetCbrReportForUi(Report& report) const
{
    report.clear();
    report.reserve(m_list.GetCount());
    if (m_list.GetCount() == 0) {
        return;
    }
    std::vector<CbrFeatureGroup> groups;
    m_list.GroupByRestrictedFeature(m_strings, groups);
    for (const CbrFeatureGroup& group : groups) {
        report.emplace_back(CbrTextFeatureName(m_strings, group.feature),
                            GetCbrDescriptionForSingleFeature(group.feature, group.restrictions, false));
    }
}

CXString CbrServices::GetCbrDescriptionForSingleFeature(const FeatureId& /*feature*/, const CbrList& restrictions,
                                                        bool forMessage) const
{
    const CXString values = GetRestrictedValuesDescription(restrictions);
    bool showTime = true;
    bool showApplications = true;
    if (forMessage) {
        showTime = false;
        showApplications = false;
        for (const TvkSharedPtr<CbrInstance>& instance : restrictions.GetInstances()) {
            if (instance->IsActive()) {
                showTime = showTime || instance->GetContexts().IsTimeMatched();
                showApplications = showApplications || instance->GetContexts().IsApplicationMatched();
            }
        }
    }
    if (values.IsEmpty()) {
        return values;
    }
    std::u16string result = values.GetString();
    const CXString time = GetDateTimeContextDescription(restrictions);
    const CXString applications = GetApplicationContextDescription(restrictions);
    const bool timeShown = showTime && !time.IsEmpty();
    if (timeShown) {
        result += u"\r\n";
        result += time.GetString();
    }
    if (showApplications && !applications.IsEmpty()) {
        result += forMessage || !timeShown ? u"\r\n" : u"\r\r\n";
        result += applications.GetString();
    }
    return CXString(result);
}

CXString CbrServices::GetRestrictedValuesDescription(const CbrList& restrictions) const
{
    std::set<tagValueEnum> values;
    for (const TvkSharedPtr<CbrInstance>& instance : restrictions.GetInstances()) {
        for (const auto& attribute : instance->GetRestricted().GetAttributes()) {
            if (attribute->IsRestricted()) {
                for (const ValueId& value : attribute->GetValues()) {
                    values.insert(value.GetValueEnum());
                }
            }
        }
    }
    std::u16string list;
    std::set<std::u16string> listed;
    for (const tagValueEnum value : CbrTextWithoutUnspecified(values)) {
        const std::int32_t number = static_cast<std::int32_t>(value);
        const CXString text = number == kCbrValuePublic    ? m_strings.LoadStringW(kCbrTextPublic)
                              : number == kCbrValuePrivate ? m_strings.LoadStringW(kCbrTextPrivate)
                                                           : m_strings.GetStringForValue(number);
        if (!listed.insert(text.GetString()).second) {
            continue;
        }
        if (!list.empty()) {
            list += u", ";
        }
        list += text.GetString();
    }
    return CbrTextHeaded(m_strings, kCbrTextRestrictedValues, list);
}

CXString CbrServices::GetDateTimeContextDescription(const CbrList& restrictions) const
{
    CbrTimeWindowList merged;
    for (const TvkSharedPtr<CbrInstance>& instance : restrictions.GetInstances()) {
        if (instance->GetContexts().HasTimeWindows()) {
            MergeTimeWindows(merged, instance->GetContexts().GetTimeWindows());
        }
    }
    std::u16string text;
    for (const TvkSharedPtr<CbrTimeWindow>& window : merged) {
        const CXString description = GetTimeWindowDescription(*window, m_strings);
        if (!text.empty()) {
            text += u", ";
        }
        text += description.GetString();
    }
    if (text.empty()) {
        return CXString();
    }
    return CbrTextHeaded(m_strings, kCbrTextTimes, text);
}

CXString CbrServices::GetApplicationContextDescription(const CbrList& restrictions) const
{
    std::set<tagValueEnum> applications;
    std::set<tagValueEnum> allBut;
    for (const TvkSharedPtr<CbrInstance>& instance : restrictions.GetInstances()) {
        for (const ValueId& value : instance->GetContexts().GetApplications()) {
            applications.insert(value.GetValueEnum());
        }
        for (const ValueId& value : instance->GetContexts().GetApplicationsAllBut()) {
            allBut.insert(value.GetValueEnum());
        }
    }
    applications = CbrTextWithoutUnspecified(applications);
    allBut = CbrTextWithoutUnspecified(allBut);
    const auto listing = [this](std::uint32_t heading, const std::set<tagValueEnum>& values) {
        std::u16string list;
        for (const tagValueEnum value : values) {
            if (!list.empty()) {
                list += u", ";
            }
            list += ValueId(value).GetValueName().GetString();
        }
        return CbrTextHeaded(m_strings, heading, list);
    };
    if (!allBut.empty()) {
        for (const tagValueEnum value : applications) {
            allBut.erase(value);
        }
        return allBut.empty() ? CXString() : listing(kCbrTextAllButApplications, allBut);
    }
    return applications.empty() ? CXString() : listing(kCbrTextApplications, applications);
}

CXString CbrServices::GenerateMessage(const std::vector<TvkSharedPtr<IConstraintMsgRequest>>& requests)
{
    CbrList shown(&m_integrator);
    FeatureId key;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto* instance = dynamic_cast<const CbrInstance*>(requests[i].get());
        if (instance == nullptr || instance->GetConstraintMsgTypeEnum() != GetConstraintMsgTypeEnum()) {
            continue;
        }
        if (i == 0) {
            key = instance->GetFirstRestrictedFeature();
        }
        shown.Append(MakeTvkShared<CbrInstance>(*instance));
    }
    // The other contexts in which the same values are restricted.
    for (std::size_t i = 0; i < shown.GetCount(); ++i) {
        const CXString name = CbrTextFeatureName(m_strings, shown.GetCbrInstance(i)->GetFirstRestrictedFeature());
        for (const TvkSharedPtr<CbrInstance>& candidate : m_list.GetInstances()) {
            if (CbrTextFeatureName(m_strings, candidate->GetFirstRestrictedFeature()) != name) {
                continue;
            }
            bool sameValues = false;
            bool sameContexts = false;
            for (const TvkSharedPtr<CbrInstance>& member : shown.GetInstances()) {
                if (member->GetRestricted().IsEqual(candidate->GetRestricted())) {
                    sameValues = true;
                    sameContexts = sameContexts || member->GetContexts().IsEqual(candidate->GetContexts());
                }
            }
            if (sameValues && !sameContexts) {
                shown.Append(candidate);
            }
        }
    }
    return GetCbrDescriptionForSingleFeature(key, shown, true);
}
