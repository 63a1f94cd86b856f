#include "complugins/tavikui/settingsapi/apistaplingwalk.h"

#include <array>
#include <cstring>
#include <memory>

#include "complugins/tavikui/settingsapi/apioptionsettings.h"
#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/featureref/featureref.h"

namespace {

// The stapling features, in the order every walk visits them.
constexpr std::array<const char*, 6> kApiStaplingFeatures = {
    "tkdv-ui-finshing-simple-staple", "tkdv-ui-finshing-1-staple",  "tkdv-ui-finshing-center-staple",
    "tkdv-ui-finshing-2-staples",     "tkdv-ui-finshing-4-staples", "tkdv-ui-finshing-multi-staple"};

struct ApiStaple {
    const char* helper;
    int feature;  // the index of the feature that has the value
    const char* value;
};
// "multi-staple-left" is the quilln family's name of "multi-staple"; both
// write it.
constexpr std::array<ApiStaple, 22> kApiStaples = {{
    {"one-staple", 0, "tkdv-20"},
    {"two-staple", 0, "tkdv-28"},
    {"four-staple", 0, "tkdv-2000"},
    {"multi-staple", 0, "tkdv-2001"},
    {"multi-staple-left", 0, "tkdv-2001"},
    {"one-staple-left-corner", 1, "tkdv-20"},
    {"one-staple-bottom-corner", 1, "tkdv-21"},
    {"one-staple-top-corner", 1, "tkdv-22"},
    {"one-staple-right-corner", 1, "tkdv-23"},
    {"one-staple-left-center", 2, "tkdv-32"},
    {"one-staple-top-center", 2, "tkdv-33"},
    {"one-staple-right-center", 2, "tkdv-34"},
    {"one-staple-bottom-center", 2, "tkdv-35"},
    {"two-staple-left", 3, "tkdv-28"},
    {"two-staple-top", 3, "tkdv-29"},
    {"two-staple-right", 3, "tkdv-30"},
    {"two-staple-bottom", 3, "tkdv-31"},
    {"four-staple-left", 4, "tkdv-40"},
    {"four-staple-top", 4, "tkdv-41"},
    {"four-staple-right", 4, "tkdv-42"},
    {"four-staple-bottom", 4, "tkdv-43"},
    {"no-staple", -1, "unspecified"},
}};

}  // namespace

const char* ApiStaplingWalk::HelperKeyword(int feature, const CXString& value) const
{
    for (const ApiStaple& staple : kApiStaples) {
        if (staple.feature == feature && value == CXString(staple.value)) {
            // The multi-staple value reads by the family's name of it.
            if (std::strcmp(staple.value, "tkdv-2001") == 0) {
                return m_quillnNames ? "multi-staple-left" : "multi-staple";
            }
            return staple.helper;
        }
    }
    return nullptr;
}

HRESULT ApiStaplingWalk::Read(CXString& keyword, bool& specified) const
{
    HRESULT result = S_OK;
    for (int i = 0; i < static_cast<int>(kApiStaplingFeatures.size()); ++i) {
        ValueId value;
        bool isSpecified = false;
        const SettingIdentifier setting = ApiHelperSetting(kApiStaplingFeatures[i]);
        result = TavikPrintDriverApiHandler::GetOptionValueIfSupported(m_services, setting, value, isSpecified);
        if (FAILED(result)) {
            continue;
        }
        specified = isSpecified;
        if (const char* helper = isSpecified ? HelperKeyword(i, value.GetAsCpssString()) : nullptr) {
            keyword = CXString(helper);
            return S_OK;
        }
    }
    if (FAILED(result)) {
        specified = true;
    }
    // No stapling value is set: never an empty answer.
    keyword = CXString("no-staple");
    return S_OK;
}

HRESULT ApiStaplingWalk::Write(const CXString& keyword) const
{
    const ApiStaple* chosen = nullptr;
    for (const ApiStaple& staple : kApiStaples) {
        if (keyword == CXString(staple.helper)) {
            chosen = &staple;
        }
    }
    if (chosen == nullptr) {
        return TAVIK_SETTINGS_E_UNKNOWN_VALUE;
    }
    if (chosen->feature < 0) {
        return WriteNoStaple();
    }
    // Another keyword goes to the first feature that offers its value.
    HRESULT result = TAVIK_SETTINGS_E_NOT_SUPPORTED;
    for (const char* feature : kApiStaplingFeatures) {
        result = TavikPrintDriverApiHandler::SetOptionValueIfSupported(m_services, ApiHelperSetting(feature),
                                                                       CXString(chosen->value));
        if (result == S_OK) {
            break;
        }
    }
    return result;
}

HRESULT ApiStaplingWalk::WriteNoStaple() const
{
    // The stapling features offer staple positions only, never "no staple"
    // as a value of their own: a feature that holds none is one without a
    // value, and clearing the one that holds the staple takes it out of the
    // finishings. So "no-staple" clears every supported feature, and no
    // product offers all six: it is refused only where none is offered.
    HRESULT result = TAVIK_SETTINGS_E_NOT_SUPPORTED;
    for (const char* feature : kApiStaplingFeatures) {
        const SettingIdentifier setting = ApiHelperSetting(feature);
        if (!m_services.IsFeatureSupported(setting, true)) {
            continue;
        }
        const std::unique_ptr<FeatureRef> held = m_services.GetFeature(setting);
        if (held->IsSpecified()) {
            held->SetIsSpecified(false, false);
        }
        result = S_OK;
    }
    return result;
}

void ApiStaplingWalk::Values(std::vector<CXString>& values) const
{
    values.clear();
    for (int i = 0; i < static_cast<int>(kApiStaplingFeatures.size()); ++i) {
        const SettingIdentifier setting = ApiHelperSetting(kApiStaplingFeatures[i]);
        if (!m_services.IsFeatureSupported(setting, true) || !ApiIsOption(setting)) {
            continue;
        }
        values.emplace_back("no-staple");
        for (const ValueId& value : ApiOfferedValues(m_services, setting)) {
            if (const char* helper = HelperKeyword(i, value.GetAsCpssString())) {
                values.emplace_back(helper);
            }
        }
    }
}

HRESULT ApiStaplingWalk::IsSupported(bool& supported) const
{
    supported = false;
    ValueId ability;
    bool specified = false;
    if (FAILED(TavikPrintDriverApiHandler::GetOptionValueIfSupported(m_services, ApiHelperSetting("tkdv-device-staple"),
                                                                     ability, specified))) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    if (ability.GetAsCpssString() == CXString("stapling-capable")) {
        std::vector<CXString> values;
        Values(values);
        supported = !values.empty();
    }
    return S_OK;
}
