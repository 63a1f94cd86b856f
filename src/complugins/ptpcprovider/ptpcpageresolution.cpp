/*
 * Trims the resolution options already in the capabilities document to those the device reports
 * and gives the remaining ones the device's own names. The device's records are read first, then
 * the option nodes are collected, and each is matched to a record by its two numbers. An option
 * with a match is renamed and one without is deleted. No option is ever added, so a resolution
 * known only to the device does not appear.
 */
#include "complugins/ptpcprovider/ptpcpageresolution.h"

#include <vector>

#include "complugins/devicecapabilities/devicecapabilitiesrecords.h"
#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/ptpcprovider/tavikptprovider.h"

namespace {

const char* const kResolutionSource = "complugins\\ptpcprovider\\ptpcpageresolution";

}  // namespace

HRESULT PtPcPageResolution::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities,
                                                    PrintTicketXmlDocument&, DEVMODEW* devmode)
{
    return ReturningComFailures([&]() -> HRESULT {
        std::vector<DevCapsResolutionRec> resolutions;
        WithCachedDeviceCapabilities(devmode, [&](MsCachedDeviceCapabilities& cached) {
            cached.GetResolutionAnswersForDevmode(resolutions, GetProvider()->GetPrinterHandle());
        });
        // Checked before the document is touched: with no records to compare against, every option
        // would count as not offered and be deleted.
        if (resolutions.empty()) {
            return E_FAIL;
        }
        CComPtr<IXMLDOMNode> feature;
        // Without the feature there is nothing to rename or trim, which counts as success.
        if (capabilities.GetFeatureNodeIfExists(capabilities.GetKeywordsNsPrefix(), u"PageResolution", &feature) !=
            S_OK) {
            return S_OK;
        }
        const CComBSTR featureName = LoadDisplayName(533);
        // An empty string leaves the display name already in the document.
        if (!featureName.IsEmpty()) {
            capabilities.ReplaceDisplayNamePropertyValue(feature, featureName);
        }
        CComPtr<IXMLDOMNodeList> options = capabilities.GetChildOptionNodes(feature);
        LONG count = 0;
        if (options == nullptr || FAILED(options->get_length(&count))) {
            return S_OK;
        }
        // Nodes are collected first: deleting changes nothing of a list
        // already taken, whatever kind of list the document hands out.
        std::vector<CComPtr<IXMLDOMNode>> nodes;
        for (LONG i = 0; i < count; ++i) {
            CComPtr<IXMLDOMNode> option;
            const HRESULT hr = options->get_item(i, &option);
            if (FAILED(hr) || option == nullptr) {
                ThrowTavikComException(FAILED(hr) ? hr : E_FAIL, kResolutionSource, __LINE__,
                                       "PtPcPageResolution::UpdatePrintCapabilities");
            }
            nodes.push_back(option);
        }
        HRESULT result = S_OK;
        for (const CComPtr<IXMLDOMNode>& option : nodes) {
            int x = 0;
            int y = 0;
            // Caught per option, so one incomplete option does not end the whole update. Its 0 x 0
            // pair goes through the same search and the option is deleted unless a record has
            // exactly these numbers.
            try {
                x = capabilities.GetChildScoredPropertyValueAsInteger(option, u"ResolutionX");
                y = capabilities.GetChildScoredPropertyValueAsInteger(option, u"ResolutionY");
            } catch (const TavikComException&) {
                // An option without both numbers is no resolution the device lists.
                x = y = 0;
            }
            const DevCapsResolutionRec* match = nullptr;
            // Both axes must agree: an option of 600 x 1200 does not match a record of 600 x 600.
            // The first matching record gives the name.
            for (const DevCapsResolutionRec& record : resolutions) {
                if (record.x == x && record.y == y) {
                    match = &record;
                    break;
                }
            }
            if (match == nullptr) {
                result = capabilities.DeleteNode(option);
                continue;
            }
            // The scan is bounded by the size of the text field, because a name that fills it
            // completely has no terminator to stop at.
            std::size_t length = 0;
            while (length < std::size(match->text) && match->text[length] != u'\0') {
                ++length;
            }
            const CComBSTR name(static_cast<UINT>(length), match->text);
            // A record without text keeps its option, and the option keeps its present name.
            result = length == 0 ? S_OK : capabilities.ReplaceDisplayNamePropertyValue(option, name);
        }
        // kNotFound is no reason to fail the update, so it is turned into S_OK.
        return FAILED(result) && result != PrintSchema::kNotFound ? result : S_OK;
    });
}
