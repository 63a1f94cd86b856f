/*
 * Puts the driver's own display names on the collate feature and its two options where the
 * capabilities already hold that feature; it adds no feature itself.
 */
#include "complugins/ptpcprovider/ptpccollate.h"

namespace {

constexpr std::uint32_t kCollateFeatureName = 3252;
constexpr std::uint32_t kCollatedName = 1161;
constexpr std::uint32_t kUncollatedName = 4332;

}  // namespace

HRESULT PtPcCollate::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities, PrintTicketXmlDocument&,
                                             DEVMODEW*)
{
    return ReturningComFailures([&]() -> HRESULT {
        CComPtr<IXMLDOMNode> feature;
        // Any result but S_OK ends the work with success: capabilities without this feature are a
        // normal case and stay as they are.
        if (capabilities.GetFeatureNodeIfExists(capabilities.GetKeywordsNsPrefix(), u"DocumentCollate", &feature) !=
            S_OK) {
            return S_OK;
        }
        const CComBSTR featureName = LoadDisplayName(kCollateFeatureName);
        // An empty string means no name was loaded, and the display name already present is kept
        // rather than blanked.
        if (!featureName.IsEmpty()) {
            capabilities.ReplaceDisplayNamePropertyValue(feature, featureName);
        }
        HRESULT result = S_OK;
        const struct {
            const WCHAR* option;
            std::uint32_t displayName;
        } options[] = {{u"Collated", kCollatedName}, {u"Uncollated", kUncollatedName}};
        // An option whose name comes back empty is passed over in the same way, and the other is
        // still handled.
        for (const auto& option : options) {
            const CComBSTR name = LoadDisplayName(option.displayName);
            if (!name.IsEmpty()) {
                result = capabilities.ReplaceOptionDisplayNamePropertyValue(
                    feature, capabilities.GetKeywordsNsPrefix(), CComBSTR(option.option), name);
            }
        }
        return result;
    });
}
