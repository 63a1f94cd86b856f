// The settings API's helper families: "stapling.helper" over the six
// stapling features, the lists and support tests of "output-color.helper"
// and "accounting-system-selection.helper", "banner-page.helper" over
// "job-sheets" and "n-up.helper" over the page layout and its outlines.
// Each helper speaks a small vocabulary of its own that the keyword
// entries (tavikprintdriverapihandlerkeywords.cpp) dispatch to.
#include <utility>

#include "complugins/tavikui/settingsapi/apientryboundary.h"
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
#include "toolbelt/productdata.h"
#include "win/hresult.h"

namespace {

constexpr const char* kApiHelperSource = "tavikui/settingsapi/helpers";
constexpr std::int32_t kApiQuillnFamily = 8432;  // "tkdv-quilln"

// A helper family's entry behind the settings API's exception boundary:
// an exception is answered with the failure code.
template <typename Work>
HRESULT ApiHelperBoundary(int line, const char* entry, HRESULT failure, Work&& work)
{
    return ApiEntryBoundary(kApiHelperSource, line, entry, failure, std::forward<Work>(work));
}

// The same on the session's data model, bound first: the binding's failure
// is the answer.
template <typename Work>
HRESULT ApiHelperEntry(TavikPrintDriverApiHandler& handler, int line, const char* entry, HRESULT failure, Work&& work)
{
    return ApiHelperBoundary(line, entry, failure, [&]() -> HRESULT {
        FeatureServices* services = nullptr;
        if (const HRESULT bound = handler.GetFeatureServices(&services); FAILED(bound)) {
            return bound;
        }
        return work(*services);
    });
}

// A helper family's support test as an entry: E_POINTER without the
// answer, which is FALSE until the test has said otherwise; an exception
// is answered with 0x80580004.
template <typename Test>
HRESULT ApiHelperSupport(TavikPrintDriverApiHandler& handler, int line, const char* entry, BOOL* supported, Test&& test)
{
    if (supported == nullptr) {
        return E_POINTER;
    }
    *supported = FALSE;
    return ApiHelperEntry(handler, line, entry, TAVIK_SETTINGS_E_EXCEPTION, [&](FeatureServices& services) {
        bool isSupported = false;
        const HRESULT tested = test(services, isSupported);
        *supported = isSupported ? TRUE : FALSE;
        return tested;
    });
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
    const auto list = [&](FeatureServices& services) {
        ApiStaplingWalk(services, ApiQuillnProduct(m_workflowObject->GetProductDataObj())).Values(values);
        return S_OK;
    };
    return ApiHelperEntry(*this, __LINE__, "GetSupportedStaplingHelperValues", TAVIK_SETTINGS_E_EXCEPTION, list);
}

HRESULT TavikPrintDriverApiHandler::IsStaplingHelperSupported(BOOL* supported)
{
    const auto test = [&](FeatureServices& services, bool& stapling) {
        return ApiStaplingWalk(services, ApiQuillnProduct(m_workflowObject->GetProductDataObj())).IsSupported(stapling);
    };
    return ApiHelperSupport(*this, __LINE__, "IsStaplingHelperSupported", supported, test);
}

// ---- Output colour ----

HRESULT TavikPrintDriverApiHandler::GetSuportedOutputColorHelperValues(std::vector<CXString>& values)
{
    values.clear();
    const auto list = [&](FeatureServices& services) -> HRESULT {
        SettingIdentifier setting;
        bool effects = false;
        if (!ApiOutputColorSetting(services, setting, effects)) {
            return TAVIK_SETTINGS_E_NOT_SUPPORTED;
        }
        if (!ApiIsOption(setting)) {
            return TAVIK_SETTINGS_E_WRONG_TYPE;
        }
        bool custom = false;
        for (const ValueId& value : ApiOfferedValues(services, setting)) {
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
    };
    return ApiHelperEntry(*this, __LINE__, "GetSuportedOutputColorHelperValues", TAVIK_SETTINGS_E_EXCEPTION, list);
}

HRESULT TavikPrintDriverApiHandler::IsOutputColorHelperSupported(BOOL* supported)
{
    const auto test = [](FeatureServices& services, bool& colour) {
        SettingIdentifier setting;
        bool effects = false;
        colour = ApiOutputColorSetting(services, setting, effects);
        return colour ? S_OK : TAVIK_SETTINGS_E_NOT_SUPPORTED;
    };
    return ApiHelperSupport(*this, __LINE__, "IsOutputColorHelperSupported", supported, test);
}

// ---- Accounting system ----

HRESULT TavikPrintDriverApiHandler::GetSupportedAccountingSystemSelectionValues(std::vector<CXString>& values)
{
    values.clear();
    const auto list = [&](FeatureServices& services) {
        std::vector<ValueId> offered;
        const HRESULT listed = ApiOfferedOptionValues(
            services, ApiHelperSetting("installable-options-actual-col/tkdv-dev-job-accounting-system-selection"),
            offered);
        for (const ValueId& value : offered) {
            const CXString name = value.GetAsCpssString();
            values.push_back(ApiIsAccountingSystem(name) ? name : CXString("none"));
        }
        return listed;
    };
    return ApiHelperEntry(*this, __LINE__, "GetSupportedAccountingSystemSelectionValues", TAVIK_SETTINGS_E_EXCEPTION,
                          list);
}

// ---- Banner page ----

HRESULT TavikPrintDriverApiHandler::GetBannerPageSupportedValuesHelper(std::vector<CXString>& values)
{
    values.clear();
    const auto list = [&](FeatureServices& services) {
        std::vector<ValueId> offered;
        const HRESULT listed = ApiOfferedOptionValues(services, ApiHelperSetting("job-sheets"), offered);
        bool on = false;
        bool off = false;
        for (const ValueId& value : offered) {
            const CXString name = value.GetAsCpssString();
            if (name == CXString("job-start-sheet") && !on) {
                on = true;
                values.emplace_back("on");
            } else if (name == CXString("none") && !off) {
                off = true;
                values.emplace_back("off");
            }
        }
        return listed;
    };
    return ApiHelperEntry(*this, __LINE__, "GetBannerPageSupportedValuesHelper", TAVIK_SETTINGS_E_NOT_SUPPORTED, list);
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

HRESULT TavikPrintDriverApiHandler::GetBannerPageServices(FeatureServices*& services)
{
    BOOL supported = FALSE;
    if (const HRESULT offered = IsBannerPageSupportedHelper(&supported); FAILED(offered)) {
        return offered;
    }
    return GetFeatureServices(&services);
}

HRESULT TavikPrintDriverApiHandler::GetBannerPageHelper(CXString& keyword, bool& specified)
{
    const auto work = [&](FeatureServices& services) -> HRESULT {
        keyword = CXString("off");
        BOOL supported = FALSE;
        if (const HRESULT offered = IsBannerPageSupportedHelper(&supported); FAILED(offered)) {
            return offered;
        }
        ValueId value;
        bool isSpecified = false;
        if (const HRESULT read = GetOptionValueIfSupported(services, ApiHelperSetting("job-sheets"), value, isSpecified);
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
    };
    return ApiHelperEntry(*this, __LINE__, "GetBannerPageHelper", TAVIK_SETTINGS_E_NOT_SUPPORTED, work);
}

HRESULT TavikPrintDriverApiHandler::SetBannerPageHelper(const CXString& keyword)
{
    return ApiHelperBoundary(__LINE__, "SetBannerPageHelper", TAVIK_SETTINGS_E_NOT_SUPPORTED, [&]() -> HRESULT {
        FeatureServices* services = nullptr;
        if (const HRESULT ready = GetBannerPageServices(services); FAILED(ready)) {
            return ready;
        }
        const char* value = keyword == CXString("on") ? "job-start-sheet" : keyword == CXString("off") ? "none" : nullptr;
        if (value == nullptr) {
            return TAVIK_SETTINGS_E_UNKNOWN_VALUE;
        }
        return SetOptionValueIfSupported(*services, ApiHelperSetting("job-sheets"), CXString(value));
    });
}

HRESULT TavikPrintDriverApiHandler::UnspecifyBannerPageHelper()
{
    return ApiHelperBoundary(__LINE__, "UnspecifyBannerPageHelper", TAVIK_SETTINGS_E_NOT_SUPPORTED, [&]() -> HRESULT {
        FeatureServices* services = nullptr;
        if (const HRESULT ready = GetBannerPageServices(services); FAILED(ready)) {
            return ready;
        }
        services->GetFeature(ApiHelperSetting("job-sheets"))->SetIsSpecified(false, false);
        return S_OK;
    });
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
    const auto test = [](FeatureServices& services, bool& nup) {
        nup = ApiNUpWalk(services).IsSupported();
        return nup ? S_OK : TAVIK_SETTINGS_E_NOT_SUPPORTED;
    };
    return ApiHelperSupport(*this, __LINE__, "IsNUpHelperSupported", supported, test);
}

HRESULT TavikPrintDriverApiHandler::GetSupportedNUpHelperValues(std::vector<CXString>& values)
{
    values.clear();
    const auto list = [&](FeatureServices& services) {
        ApiNUpWalk(services).Values(values);
        return S_OK;
    };
    return ApiHelperEntry(*this, __LINE__, "GetSupportedNUpHelperValues", TAVIK_SETTINGS_E_EXCEPTION, list);
}
