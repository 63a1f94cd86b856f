#include "complugins/tavikui/settingsapi/apinupwalk.h"

#include <array>
#include <cstring>

#include "complugins/tavikui/settingsapi/apioptionsettings.h"
#include "complugins/tavikui/settingsapi/tavikprintdriverapihandler.h"
#include "datamodel/datamodeldll/featureservices.h"

namespace {

constexpr const char* kApiPageLayout = "tkdv-page-layout";
constexpr const char* kApiPageOutlines = "tkdv-page-layout-outlines";

struct ApiNUp {
    const char* helper;
    const char* pages;
    const char* outlines;
};
constexpr std::array<ApiNUp, 11> kApiNUps = {{
    {"1-up", "1-up", "off"},
    {"2-up", "2-up", "off"},
    {"4-up", "4-up", "off"},
    {"6-up", "6-up", "off"},
    {"9-up", "9-up", "off"},
    {"16-up", "16-up", "off"},
    {"2-up-border", "2-up", "on"},
    {"4-up-border", "4-up", "on"},
    {"6-up-border", "6-up", "on"},
    {"9-up-border", "9-up", "on"},
    {"16-up-border", "16-up", "on"},
}};

// The helper keyword of a page count and outlines value: the border
// keyword with outlines on (one page has none: "1-up"), else the plain one;
// nullptr for a page count that is none of the six.
const char* ApiNUpKeyword(const CXString& pages, bool outlines)
{
    const char* plain = nullptr;
    for (const ApiNUp& row : kApiNUps) {
        if (pages == CXString(row.pages)) {
            if (std::strcmp(row.outlines, "off") == 0) {
                plain = row.helper;
            } else if (outlines) {
                return row.helper;
            }
        }
    }
    return plain;
}

}  // namespace

HRESULT ApiNUpWalk::Read(CXString& keyword, bool& specified) const
{
    ValueId pages;
    bool pagesSpecified = false;
    if (const HRESULT read = TavikPrintDriverApiHandler::GetOptionValueIfSupported(
            m_services, ApiHelperSetting(kApiPageLayout), pages, pagesSpecified);
        FAILED(read)) {
        return read;
    }
    // The page count is always named: the border keyword only where the
    // outlines are on (an unspecified outline reads as its default).
    bool outlinesOn = false;
    bool outlinesSpecified = false;
    ValueId outlines;
    if (SUCCEEDED(TavikPrintDriverApiHandler::GetOptionValueIfSupported(m_services, ApiHelperSetting(kApiPageOutlines),
                                                                        outlines, outlinesSpecified))) {
        outlinesOn = outlines.GetAsCpssString() == CXString("on");
    }
    const char* helper = ApiNUpKeyword(pages.GetAsCpssString(), outlinesOn);
    keyword = CXString(helper != nullptr ? helper : "1-up");
    specified = pagesSpecified || outlinesSpecified;
    return S_OK;
}

HRESULT ApiNUpWalk::Write(const CXString& keyword) const
{
    for (const ApiNUp& row : kApiNUps) {
        if (keyword == CXString(row.helper)) {
            if (const HRESULT written = TavikPrintDriverApiHandler::SetOptionValueIfSupported(
                    m_services, ApiHelperSetting(kApiPageLayout), CXString(row.pages));
                FAILED(written)) {
                return written;
            }
            return TavikPrintDriverApiHandler::SetOptionValueIfSupported(m_services, ApiHelperSetting(kApiPageOutlines),
                                                                         CXString(row.outlines));
        }
    }
    return TAVIK_SETTINGS_E_UNKNOWN_VALUE;
}

void ApiNUpWalk::Values(std::vector<CXString>& values) const
{
    values.clear();
    const SettingIdentifier pages = ApiHelperSetting(kApiPageLayout);
    const SettingIdentifier outlines = ApiHelperSetting(kApiPageOutlines);
    if (!m_services.IsFeatureSupported(pages, true) || !m_services.IsFeatureSupported(outlines, true) ||
        !ApiIsOption(pages) || !ApiIsOption(outlines)) {
        return;
    }
    const std::vector<ValueId> counts = ApiOfferedValues(m_services, pages);
    for (const ValueId& outline : ApiOfferedValues(m_services, outlines)) {
        const CXString state = outline.GetAsCpssString();
        if (state != CXString("on") && state != CXString("off")) {
            continue;
        }
        const bool on = state == CXString("on");
        for (const ValueId& count : counts) {
            const char* helper = ApiNUpKeyword(count.GetAsCpssString(), on);
            // One page has no border keyword.
            if (helper != nullptr && (!on || std::strstr(helper, "-border") != nullptr)) {
                values.emplace_back(helper);
            }
        }
    }
}

bool ApiNUpWalk::IsSupported() const
{
    return m_services.IsFeatureSupported(ApiHelperSetting(kApiPageLayout), true) ||
           m_services.IsFeatureSupported(ApiHelperSetting(kApiPageOutlines), true);
}
