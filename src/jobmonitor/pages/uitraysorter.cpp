#include "jobmonitor/pages/uitraysorter.h"

#include <algorithm>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optionfeatureref.h"

namespace {

// The tray's number ("tray-7": 7); 0 for a tray without one.
int TrayNumber(const CXString& keyword)
{
    const std::string text = keyword.ToUtf8();
    const std::string prefix = "tray-";
    if (text.size() <= prefix.size() || text.size() > prefix.size() + 4 || text.compare(0, prefix.size(), prefix) != 0 ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(prefix.size()), text.end(),
                     [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    return std::stoi(text.substr(prefix.size()));
}

// Numbered trays, then the bypass tray, then the others.
int TrayGroup(const CXString& keyword)
{
    if (TrayNumber(keyword) > 0) {
        return 0;
    }
    return keyword == CXString("bypass-tray") ? 1 : 2;
}

}  // namespace

bool UITraySorter::ShowsBefore(const CXString& a, const CXString& b)
{
    const int groupA = TrayGroup(a);
    const int groupB = TrayGroup(b);
    if (groupA != groupB) {
        return groupA < groupB;
    }
    if (groupA == 0) {
        return TrayNumber(a) < TrayNumber(b);
    }
    return a.ToUtf8() < b.ToUtf8();
}

std::vector<ValueId> UITraySorter::getSortedTrayList(bool readyOnly)
{
    std::vector<std::pair<CXString, ValueId>> trays;
    const SettingIdentifier list{FeatureId("input-trays-col")};
    if (!m_services.IsFeatureSupported(list, true)) {
        return {};
    }
    const ListOfValuesRef items = m_services.GetListOfValues(list);
    for (unsigned int i = 0; i < items.GetNumItems(); ++i) {
        const ListOfFeaturesRef item = items.GetListOfFeatures(i);
        const OptionFeatureRef nameRef = item.GetOptionFeature(FeatureId("tray-name"));
        if (!nameRef.IsSpecified()) {
            continue;
        }
        const ValueId name = nameRef.GetValue();
        if (name.GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED) {
            continue;
        }
        if (readyOnly) {
            const OptionFeatureRef statusRef = item.GetOptionFeature(FeatureId("tray-status"));
            const ValueId status = statusRef.IsSpecified() ? statusRef.GetValue() : ValueId();
            const CXString state =
                status.GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED ? CXString() : status.GetAsCpssString();
            if (state != CXString("ready") && state != CXString("low")) {
                continue;
            }
        }
        trays.emplace_back(name.GetAsCpssString(), name);
    }
    std::stable_sort(trays.begin(), trays.end(),
                     [](const auto& a, const auto& b) { return ShowsBefore(a.first, b.first); });
    std::vector<ValueId> sorted;
    for (const auto& [keyword, value] : trays) {
        sorted.push_back(value);
    }
    return sorted;
}
