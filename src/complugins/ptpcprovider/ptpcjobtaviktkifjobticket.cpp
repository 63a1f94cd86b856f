/*
 * Defines a base64 string parameter in the capabilities of an XPS driver and strips its value from
 * a ticket that is being rebuilt from a DEVMODE. Both methods test the XPS bit of the provider's
 * PDL type first and return S_OK without touching the document when it is clear.
 */
#include "complugins/ptpcprovider/ptpcjobtaviktkifjobticket.h"

#include "complugins/ptpcprovider/tavikptprovider.h"

HRESULT PtPcJobTavikTkifJobTicket::UpdatePrintCapabilities(PrintCapabilitiesXmlDocument& capabilities,
                                                           PrintTicketXmlDocument&, DEVMODEW*)
{
    if ((GetProvider()->GetPdlType() & TavikPtProvider::kPdlXps) == 0) {
        return S_OK;
    }
    return ReturningComFailures([&]() -> HRESULT {
        const CComBSTR prefix = capabilities.GetUserKeywordsNsPrefix();
        // The old definition goes first, so a capabilities document that passes here twice still
        // holds one definition.
        capabilities.DeleteParameterDefNodeIfExists(prefix, kParameterName);
        CComPtr<IXMLDOMElement> definition;
        const HRESULT hr = capabilities.CreateStringParameterDef(prefix, kParameterName, u"Optional", nullptr, u"", 0,
                                                                 3500000, u"base64", &definition);
        if (FAILED(hr)) {
            return hr;
        }
        InsertFirstUnderRoot(capabilities, definition, "PtPcJobTavikTkifJobTicket::UpdatePrintCapabilities");
        return hr;
    });
}

HRESULT PtPcJobTavikTkifJobTicket::ConvertDevmodeToPrintTicket(PrintTicketXmlDocument& ticket, XDevmode&)
{
    if ((GetProvider()->GetPdlType() & TavikPtProvider::kPdlXps) == 0) {
        return S_OK;
    }
    return ReturningComFailures([&]() -> HRESULT {
        ticket.DeleteParameterInitNodeIfExists(ticket.GetUserKeywordsNsPrefix(), CComBSTR(kParameterName));
        return S_OK;
    });
}
