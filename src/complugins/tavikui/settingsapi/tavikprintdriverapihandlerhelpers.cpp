// The settings API's helper families: "stapling.helper" over the six
// stapling features, the lists and support tests of "output-color.helper"
// and "accounting-system-selection.helper", "banner-page.helper" over
// "job-sheets" and "n-up.helper" over the page layout and its outlines.
// Each helper speaks a small vocabulary of its own that the keyword
// entries (tavikprintdriverapihandlerkeywords.cpp) dispatch to.
#include <array>

#include "complugins/tavikui/settingsapi/apinupwalk.h"
#include "complugins/tavikui/settingsapi/apioptionsettings.h"
#include "complugins/tavikui/settingsapi/apistaplingwalk.h"
#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/featureref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "toolbelt/exceptionboundary.h"
#include "toolbelt/productdata.h"
#include "win/hresult.h"

namespace {

constexpr const char* kApiHelperSource = "tavikui/settingsapi/helpers";
constexpr std::int32_t kApiQuillnFamily = 8432;  // "tkdv-quilln"

HRESULT ApiHelperException(int line, const char* member, HRESULT result)
{
    ReportCurrentException(false, kApiHelperSource, line, CXString("TavikPrintDriverApiHandler::") + CXString(member));
    return result;
}

// Whether the installed product is of the quilln family, which names the
// multi-staple value "multi-staple-left".
bool ApiQuillnProduct(const ProductData* product)
{
    return product != nullptr && product->GetControllerFamily(true) == kApiQuillnFamily;
}

}  // namespace

// ---- Stapling ----

HRESULT TavikPrintDriverApiHandler::GetStaplingHelper(CXString& keyword, bool& specified)
{
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    return ApiStaplingWalk(*services, ApiQuillnProduct(m_workflowObject->GetProductDataObj())).Read(keyword, specified);
}

HRESULT TavikPrintDriverApiHandler::SetStaplingHelper(const CXString& keyword)
{
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    return ApiStaplingWalk(*services, ApiQuillnProduct(m_workflowObject->GetProductDataObj())).Write(keyword);
}

HRESULT TavikPrintDriverApiHandler::GetSupportedStaplingHelperValues(std::vector<CXString>& values)
{
    values.clear();
    try {
        FeatureServices* services = nullptr;
        if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
            return bound;
        }
        ApiStaplingWalk(*services, ApiQuillnProduct(m_workflowObject->GetProductDataObj())).Values(values);
        return S_OK;
    } catch (...) {
        return ApiHelperException(__LINE__, "GetSupportedStaplingHelperValues", TAVIK_SETTINGS_E_EXCEPTION);
    }
}

HRESULT TavikPrintDriverApiHandler::IsStaplingHelperSupported(BOOL* supported)
{
    if (supported == nullptr) {
        return E_POINTER;
    }
    *supported = FALSE;
    try {
        FeatureServices* services = nullptr;
        if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
            return bound;
        }
        bool stapling = false;
        const HRESULT tested =
            ApiStaplingWalk(*services, ApiQuillnProduct(m_workflowObject->GetProductDataObj())).IsSupported(stapling);
        *supported = stapling ? TRUE : FALSE;
        return tested;
    } catch (...) {
        return ApiHelperException(__LINE__, "IsStaplingHelperSupported", TAVIK_SETTINGS_E_EXCEPTION);
    }
}

// ---- Output colour ----

namespace {

// "color-adjustment-set" where the model has it, else "color-effects-type".
bool ApiColourSource(FeatureServices& services, SettingIdentifier& setting)
{
    for (const char* name : {"color-adjustment-set", "color-effects-type"}) {
        setting = ApiHelperSetting(name);
        if (services.IsFeatureSupported(setting, true)) {
            return true;
        }
    }
    return false;
}

}  // namespace

HRESULT TavikPrintDriverApiHandler::GetSuportedOutputColorHelperValues(std::vector<CXString>& values)
{
    values.clear();
    try {
        FeatureServices* services = nullptr;
        if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
            return bound;
        }
        SettingIdentifier setting;
        if (!ApiColourSource(*services, setting)) {
            return TAVIK_SETTINGS_E_NOT_SUPPORTED;
        }
        if (!ApiIsOption(setting)) {
            return TAVIK_SETTINGS_E_WRONG_TYPE;
        }
        bool custom = false;
        for (const ValueId& value : ApiOfferedValues(*services, setting)) {
            const CXString name = value.GetAsCpssString();
            if (name == CXString("unspecified") || name == CXString("color") || name == CXString("automatic")) {
                values.emplace_back("automatic-color-output");
            } else if (name == CXString("monochrome-grayscale")) {
                values.emplace_back("force-mono-output");
            } else if (!custom) {
                custom = true;
                values.emplace_back("custom-color-output");
            }
        }
        return S_OK;
    } catch (...) {
        return ApiHelperException(__LINE__, "GetSuportedOutputColorHelperValues", TAVIK_SETTINGS_E_EXCEPTION);
    }
}

HRESULT TavikPrintDriverApiHandler::IsOutputColorHelperSupported(BOOL* supported)
{
    if (supported == nullptr) {
        return E_POINTER;
    }
    *supported = FALSE;
    try {
        FeatureServices* services = nullptr;
        if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
            return bound;
        }
        SettingIdentifier setting;
        if (!ApiColourSource(*services, setting)) {
            return TAVIK_SETTINGS_E_NOT_SUPPORTED;
        }
        *supported = TRUE;
        return S_OK;
    } catch (...) {
        return ApiHelperException(__LINE__, "IsOutputColorHelperSupported", TAVIK_SETTINGS_E_EXCEPTION);
    }
}

// ---- Accounting system ----

HRESULT TavikPrintDriverApiHandler::GetSupportedAccountingSystemSelectionValues(std::vector<CXString>& values)
{
    static constexpr std::array<const char*, 12> kSystems = {
        "none", "standard", "network", "accounting-basalt-user-only", "accounting-basalt-account-only",
        "accounting-basalt-billing-only", "accounting-basalt-user-and-account", "accounting-basalt-all",
        "local-billing-secure", "network-billing", "internal-tallimar", "billing"};
    values.clear();
    try {
        FeatureServices* services = nullptr;
        if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
            return bound;
        }
        const SettingIdentifier setting =
            ApiHelperSetting("installable-options-actual-col/tkdv-dev-job-accounting-system-selection");
        if (!services->IsFeatureSupported(setting, true)) {
            return TAVIK_SETTINGS_E_NOT_SUPPORTED;
        }
        if (!ApiIsOption(setting)) {
            return TAVIK_SETTINGS_E_WRONG_TYPE;
        }
        for (const ValueId& value : ApiOfferedValues(*services, setting)) {
            const CXString name = value.GetAsCpssString();
            const char* keyword = "none";
            for (const char* system : kSystems) {
                if (name == CXString(system)) {
                    keyword = system;
                }
            }
            values.emplace_back(keyword);
        }
        return S_OK;
    } catch (...) {
        return ApiHelperException(__LINE__, "GetSupportedAccountingSystemSelectionValues", TAVIK_SETTINGS_E_EXCEPTION);
    }
}

// ---- Banner page ----

HRESULT TavikPrintDriverApiHandler::GetBannerPageSupportedValuesHelper(std::vector<CXString>& values)
{
    values.clear();
    try {
        FeatureServices* services = nullptr;
        if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
            return bound;
        }
        const SettingIdentifier setting = ApiHelperSetting("job-sheets");
        if (!services->IsFeatureSupported(setting, true)) {
            return TAVIK_SETTINGS_E_NOT_SUPPORTED;
        }
        if (!ApiIsOption(setting)) {
            return TAVIK_SETTINGS_E_WRONG_TYPE;
        }
        bool on = false;
        bool off = false;
        for (const ValueId& value : ApiOfferedValues(*services, setting)) {
            const CXString name = value.GetAsCpssString();
            if (name == CXString("job-start-sheet") && !on) {
                on = true;
                values.emplace_back("on");
            } else if (name == CXString("none") && !off) {
                off = true;
                values.emplace_back("off");
            }
        }
        return S_OK;
    } catch (...) {
        return ApiHelperException(__LINE__, "GetBannerPageSupportedValuesHelper", TAVIK_SETTINGS_E_NOT_SUPPORTED);
    }
}

HRESULT TavikPrintDriverApiHandler::IsBannerPageSupportedHelper(BOOL* supported)
{
    if (supported == nullptr) {
        return E_POINTER;
    }
    *supported = FALSE;
    std::vector<CXString> values;
    GetBannerPageSupportedValuesHelper(values);
    if (values.empty()) {
        return TAVIK_SETTINGS_E_NOT_SUPPORTED;
    }
    *supported = TRUE;
    return S_OK;
}

HRESULT TavikPrintDriverApiHandler::GetBannerPageHelper(CXString& keyword, bool& specified)
{
    try {
        FeatureServices* services = nullptr;
        if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
            return bound;
        }
        keyword = CXString("off");
        BOOL supported = FALSE;
        if (const HRESULT offered = IsBannerPageSupportedHelper(&supported); FAILED(offered)) {
            return offered;
        }
        ValueId value;
        bool isSpecified = false;
        if (const HRESULT read = GetOptionValueIfSupported(*services, ApiHelperSetting("job-sheets"), value, isSpecified);
            FAILED(read)) {
            return read;
        }
        specified = isSpecified;
        if (isSpecified) {
            const CXString name = value.GetAsCpssString();
            if (name == CXString("job-start-sheet")) {
                keyword = CXString("on");
            } else if (name != CXString("none")) {
                return TAVIK_SETTINGS_E_VALUE_NOT_SUPPORTED;
            }
        }
        return S_OK;
    } catch (...) {
        return ApiHelperException(__LINE__, "GetBannerPageHelper", TAVIK_SETTINGS_E_NOT_SUPPORTED);
    }
}

HRESULT TavikPrintDriverApiHandler::SetBannerPageHelper(const CXString& keyword)
{
    try {
        BOOL supported = FALSE;
        if (const HRESULT offered = IsBannerPageSupportedHelper(&supported); FAILED(offered)) {
            return offered;
        }
        FeatureServices* services = nullptr;
        if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
            return bound;
        }
        const char* value = keyword == CXString("on") ? "job-start-sheet" : keyword == CXString("off") ? "none" : nullptr;
        if (value == nullptr) {
            return TAVIK_SETTINGS_E_UNKNOWN_VALUE;
        }
        return SetOptionValueIfSupported(*services, ApiHelperSetting("job-sheets"), CXString(value));
    } catch (...) {
        return ApiHelperException(__LINE__, "SetBannerPageHelper", TAVIK_SETTINGS_E_NOT_SUPPORTED);
    }
}

HRESULT TavikPrintDriverApiHandler::UnspecifyBannerPageHelper()
{
    try {
        BOOL supported = FALSE;
        if (const HRESULT offered = IsBannerPageSupportedHelper(&supported); FAILED(offered)) {
            return offered;
        }
        FeatureServices* services = nullptr;
        if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
            return bound;
        }
        services->GetFeature(ApiHelperSetting("job-sheets"))->SetIsSpecified(false, false);
        return S_OK;
    } catch (...) {
        return ApiHelperException(__LINE__, "UnspecifyBannerPageHelper", TAVIK_SETTINGS_E_NOT_SUPPORTED);
    }
}

// ---- N-up ----

HRESULT TavikPrintDriverApiHandler::GetNUpHelper(CXString& keyword, bool& specified)
{
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    return ApiNUpWalk(*services).Read(keyword, specified);
}

HRESULT TavikPrintDriverApiHandler::SetNUpHelper(const CXString& keyword)
{
    FeatureServices* services = nullptr;
    if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
        return bound;
    }
    return ApiNUpWalk(*services).Write(keyword);
}

HRESULT TavikPrintDriverApiHandler::IsNUpHelperSupported(BOOL* supported)
{
    if (supported == nullptr) {
        return E_POINTER;
    }
    *supported = FALSE;
    try {
        FeatureServices* services = nullptr;
        if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
            return bound;
        }
        if (!ApiNUpWalk(*services).IsSupported()) {
            return TAVIK_SETTINGS_E_NOT_SUPPORTED;
        }
        *supported = TRUE;
        return S_OK;
    } catch (...) {
        return ApiHelperException(__LINE__, "IsNUpHelperSupported", TAVIK_SETTINGS_E_EXCEPTION);
    }
}

HRESULT TavikPrintDriverApiHandler::GetSupportedNUpHelperValues(std::vector<CXString>& values)
{
    values.clear();
    try {
        FeatureServices* services = nullptr;
        if (const HRESULT bound = GetFeatureServices(&services); FAILED(bound)) {
            return bound;
        }
        ApiNUpWalk(*services).Values(values);
        return S_OK;
    } catch (...) {
        return ApiHelperException(__LINE__, "GetSupportedNUpHelperValues", TAVIK_SETTINGS_E_EXCEPTION);
    }
}
