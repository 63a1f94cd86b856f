/*
 * Keeps the orientation feature unique in both documents and copies the ticket's orientation into
 * the DEVMODE. The capabilities and ticket updates do nothing but drop a duplicate node; the
 * DEVMODE passed to them is not read. The ticket-to-DEVMODE direction depends on the provider's
 * base capability bits and otherwise leaves the structure alone.
 */
#include "complugins/ptpcprovider/ptpcpageorientation.h"

#include "complugins/ptpcprovider/tavikptprovider.h"
#include "win/oleauto.h"
#include "win/winnls.h"

namespace {

const char* const kOrientationSource = "complugins\\ptpcprovider\\ptpcpageorientation";
const WCHAR* const kOrientation = u"PageOrientation";
constexpr SHORT kPortrait = 1;
constexpr SHORT kLandscape = 2;

}  // namespace

HRESULT PtPcPageOrientation::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities,
                                                     PrintTicketXmlDocument&, DEVMODEW*)
{
    return ReturningComFailures([&]() {
        return capabilities.DeleteFeatureNodeIfADuplicateExists(capabilities.GetKeywordsNsPrefix(), kOrientation);
    });
}

HRESULT PtPcPageOrientation::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode&)
{
    return ReturningComFailures(
        [&]() { return ticket.DeleteFeatureNodeIfADuplicateExists(ticket.GetKeywordsNsPrefix(), kOrientation); });
}

HRESULT PtPcPageOrientation::ConvertPrintTicketToDevmode(PrintTicketXmlDocument& ticket, DEVMODEW* devmode)
{
    // Without this bit the ticket is not even read, and dmOrientation keeps whatever the caller
    // had in it.
    if ((GetProvider()->GetBaseDriverCapabilities() & TavikPtProvider::kBaseOrientation) == 0) {
        return S_OK;
    }
    return ReturningComFailures([&]() -> HRESULT {
        CComBSTR option;
        CComBSTR prefix;
        const HRESULT hr = ReadTicketOption(ticket, kOrientation, option, prefix);
        // Tested before FAILED so that a missing feature goes back to the caller as kNotFound
        // instead of being thrown; dmOrientation stays unchanged.
        if (hr == PrintSchema::kNotFound) {
            return hr;
        }
        if (FAILED(hr)) {
            ThrowTavikComException(hr, kOrientationSource, __LINE__, "PtPcPageOrientation::ConvertPrintTicketToDevmode");
        }
        const auto named = [&](const WCHAR* name) {
            return VarBstrCmp(option, CComBSTR(name), LOCALE_USER_DEFAULT, 0) == VARCMP_EQ;
        };
        // Whatever is not one of the two landscape names becomes portrait: "ReverseLandscape"
        // gives 2, while "ReversePortrait" or an unknown name gives 1.
        devmode->dmOrientation = named(u"Landscape") || named(u"ReverseLandscape") ? kLandscape : kPortrait;
        return S_OK;
    });
}
